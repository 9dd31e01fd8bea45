#include "vlc/VlcPicture.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quor::vlc {

using bridge::Planes;

namespace {

// The bridge's -100 … 100 around 0 is VLC's `low` … `high` around 1 (the
// picture as it is); each side is scaled on its own, so that 0 stays 1.
float equaliserValue(int value, float low, float high)
{
    const double setting = std::clamp(value, -100, 100);
    const double scaled = setting < 0 ? 1.0 + setting * (1.0 - low) / 100.0 : 1.0 + setting * (high - 1.0) / 100.0;
    // Thousandths, so that a value reads back as it was written.
    return static_cast<float>(std::round(scaled * 1000.0) / 1000.0);
}

// VLC's postproc quality switches libpostproc's sub-filters on by level:
// horizontal deblocking from 1 (chroma from 3), vertical from 2 (chroma
// from 4), deringing from 5 (chroma from 6). The quality is the lowest that
// gives every step the picture asks for.
std::optional<int> postProcessing(const bridge::Picture& picture)
{
    const auto level = [](Planes planes, int luma, int chroma) {
        return planes == Planes::LumaAndChroma ? chroma : planes == Planes::Luma ? luma : 0;
    };
    const int quality = std::max({level(picture.horizontalDeblocking, 1, 3), level(picture.verticalDeblocking, 2, 4),
                                  level(picture.deringing, 5, 6)});
    return quality > 0 ? std::optional<int>(quality) : std::nullopt;
}

} // namespace

std::vector<std::string> VlcPicture::filters() const
{
    std::vector<std::string> wanted;
    if (adjust) {
        wanted.emplace_back("adjust");
    }
    if (postProcessing) {
        wanted.emplace_back("postproc");
    }
    if (sepiaIntensity) {
        wanted.emplace_back("sepia");
    }
    if (grainVariance) {
        wanted.emplace_back("grain");
    }
    return wanted;
}

VlcPicture vlcPicture(const bridge::Picture& picture)
{
    VlcPicture vlc;
    vlc.brightness = equaliserValue(picture.brightness, 0.0F, 2.0F);
    vlc.contrast = equaliserValue(picture.contrast, 0.0F, 2.0F);
    vlc.saturation = equaliserValue(picture.saturation, 0.0F, 3.0F);
    vlc.adjust = vlc.brightness != 1.0F || vlc.contrast != 1.0F || vlc.saturation != 1.0F;
    if (picture.aspect) {
        // VLC takes any "X:Y" as it is.
        vlc.aspectRatio = std::to_string((*picture.aspect)[0]) + ":" + std::to_string((*picture.aspect)[1]);
    }
    vlc.postProcessing = postProcessing(picture);
    if (picture.filmEffect > 0) {
        const int strength = std::clamp(picture.filmEffect, 1, 5);
        vlc.sepiaIntensity = 24 * strength;
        vlc.grainVariance = 1.0 + strength;
    }
    return vlc;
}

std::string filterChain(const std::string& current, const std::vector<std::string>& wanted)
{
    std::vector<std::string> modules;
    std::size_t start = 0;
    while (start <= current.size()) {
        const std::size_t end = std::min(current.find(':', start), current.size());
        std::string module = current.substr(start, end - start);
        // A module may carry its options: "adjust{brightness=1.5}".
        const std::string name = module.substr(0, module.find('{'));
        const bool managed =
            std::find(std::begin(kManagedFilters), std::end(kManagedFilters), name) != std::end(kManagedFilters);
        if (!module.empty() && !managed) {
            modules.push_back(std::move(module));
        }
        start = end + 1;
    }
    modules.insert(modules.end(), wanted.begin(), wanted.end());
    std::string chain;
    for (const std::string& module : modules) {
        chain += (chain.empty() ? "" : ":") + module;
    }
    return chain;
}

} // namespace quor::vlc
