#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quor::mpv {

// The decoder settings as GetDecoderSettings answers them, in its order.
enum DecoderValue : std::size_t {
    AspectRatioX,
    AspectRatioY,
    Brightness,
    Contrast,
    Saturation,
    WarmthFilter,
    WarmthStrength, // 0 while the warmth filter is off
    DisableLogo,
    DoubleBuffering,
    ExtendedOverlayMode,
    ExtendedYuvMode,
    AutoPP,
    AutoPPLevel,
    PPLevelSum, // deblocking level (0 to 4) + deringing level (0 to 2)
    DisablePP,
    SmoothPlayback,
    SupportGenericMpeg4,
    DecoderValueCount
};
using DecoderValues = std::array<std::int32_t, DecoderValueCount>;

// One change to mpv: a property given a value, or the filter of mpv's `vf`
// chain under the label `name`, a lavfi graph; an empty graph means that the
// labelled filter is not wanted.
struct MpvSetting {
    enum class Kind { Property, Filter };
    Kind kind = Kind::Property;
    std::string name;
    std::string value;

    bool operator==(const MpvSetting&) const = default;
};

inline constexpr const char* kPostProcessingLabel = "quorpp";
inline constexpr const char* kFilmEffectLabel = "quorfilm";

// What the decoder settings ask of mpv, always these six in this order:
// `brightness`, `contrast`, `saturation`, `video-aspect-override`, the
// post-processing filter and the film effect filter. Values out of range are
// taken at the nearer end of their range; the settings without a counterpart
// in mpv are not looked at.
std::vector<MpvSetting> mpvSettings(const DecoderValues& values);

} // namespace quor::mpv
