#include "mpv/PictureSettings.h"

#include <algorithm>
#include <cmath>

namespace quor::mpv {

namespace {

// The settings' picture sliders run from -127 to 128 around 0; mpv's
// equaliser runs from -100 to 100. Each side is scaled on its own, so that
// 0 stays 0 and both ends meet.
std::string equaliserValue(std::int32_t value)
{
    const double setting = std::clamp(value, -127, 128);
    const double scaled = setting < 0 ? setting * 100.0 / 127.0 : setting * 100.0 / 128.0;
    return std::to_string(static_cast<int>(std::lround(scaled)));
}

// mpv refuses an aspect override above 10; a pair is kept between 0.1 and 10
// (-1 is the file's own aspect).
std::string aspectValue(std::int32_t x, std::int32_t y)
{
    if (x <= 0 || y <= 0) {
        return "-1";
    }
    const double ratio = static_cast<double>(x) / y;
    if (ratio > 10.0) {
        return "10";
    }
    if (ratio < 0.1) {
        return "0.1";
    }
    return std::to_string(x) + ":" + std::to_string(y);
}

// libpostproc's sub-filters by level, as its own quality levels switch them
// on: horizontal deblocking from 1 (chroma from 3), vertical deblocking from 2
// (chroma from 4), deringing from 5 (chroma from 6). "|y" keeps a sub-filter
// to luma.
std::string levelGraph(std::int32_t level)
{
    struct SubFilter {
        const char* name;
        int luma;
        int chroma;
    };
    constexpr SubFilter subFilters[] = {{"hb", 1, 3}, {"vb", 2, 4}, {"dr", 5, 6}};
    std::string graph;
    for (const SubFilter& filter : subFilters) {
        if (level < filter.luma) {
            continue;
        }
        graph += graph.empty() ? "pp=" : "/";
        graph += filter.name;
        if (level < filter.chroma) {
            graph += "|y";
        }
    }
    return graph;
}

// Automatic post-processing: the dialog writes 40 for deblocking and 60 for
// deblocking and deringing; 0 (the stored value before the dialog first
// saved) asks for nothing.
std::string postProcessingGraph(const DecoderValues& values)
{
    if (values[DisablePP] != 0) {
        return {};
    }
    if (values[AutoPP] != 0) {
        const std::int32_t level = values[AutoPPLevel];
        return level <= 0 ? std::string() : level < 50 ? std::string("pp=hb/vb") : std::string("pp=hb/vb/dr");
    }
    return levelGraph(std::clamp(values[PPLevelSum], 0, 6));
}

// The film effect: a warmer tint (chroma moved towards red, away from blue)
// and moving grain, both growing with the strength (1 to 5). Switched on, it
// shows at every position of the dialog's slider: its lowest (0, also the
// strength of a record that never had one) gives the weakest effect.
std::string filmEffectGraph(const DecoderValues& values)
{
    if (values[WarmthFilter] == 0) {
        return {};
    }
    const int strength = std::clamp(values[WarmthStrength], 1, 5);
    const std::string tint = std::to_string(2 * strength);
    return "lutyuv=u=val-" + tint + ":v=val+" + tint + ",noise=alls=" + std::to_string(3 * strength) + ":allf=t";
}

} // namespace

std::vector<MpvSetting> mpvSettings(const DecoderValues& values)
{
    using Kind = MpvSetting::Kind;
    return {
        {Kind::Property, "brightness", equaliserValue(values[Brightness])},
        {Kind::Property, "contrast", equaliserValue(values[Contrast])},
        {Kind::Property, "saturation", equaliserValue(values[Saturation])},
        {Kind::Property, "video-aspect-override", aspectValue(values[AspectRatioX], values[AspectRatioY])},
        {Kind::Filter, kPostProcessingLabel, postProcessingGraph(values)},
        {Kind::Filter, kFilmEffectLabel, filmEffectGraph(values)},
    };
}

} // namespace quor::mpv
