#include "bridge/DecoderSettings.h"

#include <algorithm>
#include <cmath>

namespace quor::bridge {

namespace {

// The settings' picture sliders run from -127 to 128 around 0; each side is
// scaled on its own, so that 0 stays 0 and both ends meet -100 and 100.
int equaliserValue(std::int32_t value)
{
    const double setting = std::clamp(value, -127, 128);
    const double scaled = setting < 0 ? setting * 100.0 / 127.0 : setting * 100.0 / 128.0;
    return static_cast<int>(std::lround(scaled));
}

Planes planesAt(std::int32_t level, int luma, int chroma)
{
    return level >= chroma ? Planes::LumaAndChroma : level >= luma ? Planes::Luma : Planes::None;
}

// Automatic post-processing: the dialog writes 40 for deblocking and 60 for
// deblocking and deringing; 0 (the stored value before the dialog first
// saved) asks for nothing. Custom: the level sum (0 to 6) switches the steps
// on as libpostproc's quality levels do: horizontal deblocking from 1
// (chroma from 3), vertical from 2 (chroma from 4), deringing from 5
// (chroma from 6).
void choosePostProcessing(const DecoderValues& values, Picture& picture)
{
    if (values[DisablePP] != 0) {
        return;
    }
    if (values[AutoPP] != 0) {
        const std::int32_t level = values[AutoPPLevel];
        if (level > 0) {
            picture.horizontalDeblocking = Planes::LumaAndChroma;
            picture.verticalDeblocking = Planes::LumaAndChroma;
            picture.deringing = level < 50 ? Planes::None : Planes::LumaAndChroma;
        }
        return;
    }
    const std::int32_t level = std::clamp(values[PPLevelSum], 0, 6);
    picture.horizontalDeblocking = planesAt(level, 1, 3);
    picture.verticalDeblocking = planesAt(level, 2, 4);
    picture.deringing = planesAt(level, 5, 6);
}

} // namespace

Picture pictureOf(const DecoderValues& values)
{
    Picture picture;
    picture.brightness = equaliserValue(values[Brightness]);
    picture.contrast = equaliserValue(values[Contrast]);
    picture.saturation = equaliserValue(values[Saturation]);
    if (values[AspectRatioX] > 0 && values[AspectRatioY] > 0) {
        picture.aspect = std::array<int, 2>{values[AspectRatioX], values[AspectRatioY]};
    }
    choosePostProcessing(values, picture);
    // Switched on, the film effect shows at every position of the dialog's
    // slider: its lowest (0, also the strength of a record that never had
    // one) gives the weakest effect.
    if (values[WarmthFilter] != 0) {
        picture.filmEffect = std::clamp(values[WarmthStrength], 1, 5);
    }
    return picture;
}

} // namespace quor::bridge
