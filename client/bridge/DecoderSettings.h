#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace quor::bridge {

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

// How far one post-processing step reaches: not at all, the luma plane, or
// luma and chroma.
enum class Planes { None, Luma, LumaAndChroma };

// What the decoder settings ask of a player's picture, in player-neutral
// terms; each plug-in maps it onto its player (its README has the table).
struct Picture {
    // -100 to 100, 0 the picture as it is: the dialog's -127 … 128 scaled on
    // each side of 0 on its own (negative × 100/127, positive × 100/128, rounded).
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    // The forced aspect ratio X:Y (both > 0); none: the movie's own.
    std::optional<std::array<int, 2>> aspect;
    // Deblocking across rows (horizontal), across columns (vertical), and
    // deringing, as the post-processing choice asks.
    Planes horizontalDeblocking = Planes::None;
    Planes verticalDeblocking = Planes::None;
    Planes deringing = Planes::None;
    // The film effect's strength, 1 to 5; 0 when it is off.
    int filmEffect = 0;

    bool operator==(const Picture&) const = default;
};

// Values out of range are taken at the nearer end of their range; the
// settings without a picture counterpart are not looked at.
Picture pictureOf(const DecoderValues& values);

} // namespace quor::bridge
