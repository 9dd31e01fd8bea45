#pragma once

#include <cstdint>

namespace quor::model {

// The video decoder's settings, which the decoder client fetches. The two PP
// level fields are held as levels here and stored as bit masks (level n is the
// mask with the n lowest bits set).
struct DecoderSettings {
    std::int32_t postprocessing = 40;
    std::int32_t atiDisable = 0;
    std::int32_t brightness = 0;
    std::int32_t saturation = 0;
    std::int32_t contrast = 0;
    std::int32_t warmthStrength = 0;
    std::int32_t aspectRatioX = 0;
    std::int32_t aspectRatioY = 0;
    std::int32_t smoothPlayback = 1;
    std::int32_t warmthFilter = 0;
    std::int32_t extendedYuvMode = 0;
    std::int32_t doubleBuffering = 0;
    std::int32_t extendedOverlayMode = 0;
    std::int32_t disableLogo = 0;
    std::int32_t forceColorMode = 0;
    std::int32_t autoPPLevel = 0;
    std::int32_t autoPP = 1;
    std::int32_t disablePP = 0;
    std::int32_t deringPPLevel = 0;
    std::int32_t deblockPPLevel = 4; // stored as the mask 15
    std::int32_t supportGenericMpeg4 = 0;

    bool operator==(const DecoderSettings&) const = default;
};

// The settings manager's own preferences. The two language ids are positions
// in the LanguageTable; 24 is "EN".
struct ToolbarPreferences {
    std::int32_t useAudioDefaults = 0;
    std::int32_t audioDefaultId = 24;
    std::int32_t subtitleDefaultId = 24;
    std::int32_t menuAlwaysOnTop = 1;
    std::int32_t enableMenuNav = 1;
    std::int32_t notifyUser = 1;
    std::int32_t ppLevel = 1;

    bool operator==(const ToolbarPreferences&) const = default;
};

} // namespace quor::model
