#include "mpv/PictureSettings.h"

namespace quor::mpv {

namespace {

// mpv refuses an aspect override above 10; a pair is kept between 0.1 and 10
// (-1 is the file's own aspect).
std::string aspectValue(const bridge::Picture& picture)
{
    if (!picture.aspect) {
        return "-1";
    }
    const auto [x, y] = *picture.aspect;
    const double ratio = static_cast<double>(x) / y;
    if (ratio > 10.0) {
        return "10";
    }
    if (ratio < 0.1) {
        return "0.1";
    }
    return std::to_string(x) + ":" + std::to_string(y);
}

// libpostproc's sub-filters: horizontal deblocking `hb`, vertical deblocking
// `vb`, deringing `dr`; "|y" keeps a sub-filter to luma.
std::string postProcessingGraph(const bridge::Picture& picture)
{
    const std::pair<const char*, bridge::Planes> subFilters[] = {
        {"hb", picture.horizontalDeblocking}, {"vb", picture.verticalDeblocking}, {"dr", picture.deringing}};
    std::string graph;
    for (const auto& [name, planes] : subFilters) {
        if (planes == bridge::Planes::None) {
            continue;
        }
        graph += graph.empty() ? "pp=" : "/";
        graph += name;
        if (planes == bridge::Planes::Luma) {
            graph += "|y";
        }
    }
    return graph;
}

// The film effect: a warmer tint (chroma moved towards red, away from blue)
// and moving grain, both growing with the strength (1 to 5).
std::string filmEffectGraph(const bridge::Picture& picture)
{
    if (picture.filmEffect == 0) {
        return {};
    }
    const int strength = picture.filmEffect;
    const std::string tint = std::to_string(2 * strength);
    return "lutyuv=u=val-" + tint + ":v=val+" + tint + ",noise=alls=" + std::to_string(3 * strength) + ":allf=t";
}

} // namespace

std::vector<MpvSetting> mpvSettings(const DecoderValues& values)
{
    using Kind = MpvSetting::Kind;
    const bridge::Picture picture = bridge::pictureOf(values);
    return {
        {Kind::Property, "brightness", std::to_string(picture.brightness)},
        {Kind::Property, "contrast", std::to_string(picture.contrast)},
        {Kind::Property, "saturation", std::to_string(picture.saturation)},
        {Kind::Property, "video-aspect-override", aspectValue(picture)},
        {Kind::Filter, kPostProcessingLabel, postProcessingGraph(picture)},
        {Kind::Filter, kFilmEffectLabel, filmEffectGraph(picture)},
    };
}

} // namespace quor::mpv
