#include "vlc/VlcPicture.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quor::vlc {

using namespace mpv;

namespace {

// The settings' sliders run from -127 to 128 around 0; 0 is VLC's 1 (the
// picture as it is), the ends VLC's `low` and `high`. Each side is scaled on
// its own, so that 0 stays 1 and both ends meet.
float equaliserValue(std::int32_t value, float low, float high)
{
    const double setting = std::clamp(value, -127, 128);
    const double scaled = setting < 0 ? 1.0 + setting * (1.0 - low) / 127.0 : 1.0 + setting * (high - 1.0) / 128.0;
    // Rounded to thousandths, so that a value reads back as it was written.
    return static_cast<float>(std::round(scaled * 1000.0) / 1000.0);
}

// VLC takes any "X:Y" and, like the film's own ratio, keeps it within what a
// window can show; a pair with a part ≤ 0 ("Original" is 0/0) is the film's
// own. A ratio beyond 0.1 … 10 is taken at the nearer end.
std::string aspectValue(std::int32_t x, std::int32_t y)
{
    if (x <= 0 || y <= 0) {
        return {};
    }
    const double ratio = static_cast<double>(x) / y;
    if (ratio > 10.0) {
        return "10:1";
    }
    if (ratio < 0.1) {
        return "1:10";
    }
    return std::to_string(x) + ":" + std::to_string(y);
}

// libpostproc's quality levels switch its sub-filters on as the settings'
// levels do (horizontal deblocking from 1, vertical from 2, deringing from
// 5, chroma two levels later), so a custom level is VLC's quality. The
// automatic modes ask for deblocking (4: both directions, chroma too) or
// deblocking and deringing (6).
std::optional<int> postProcessing(const DecoderValues& values)
{
    if (values[DisablePP] == 1) {
        return std::nullopt;
    }
    if (values[AutoPP] == 1) {
        const std::int32_t level = values[AutoPPLevel];
        if (level <= 0) {
            return std::nullopt;
        }
        return level < 50 ? 4 : 6;
    }
    const int quality = std::clamp(values[PPLevelSum], 0, 6);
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

VlcPicture vlcPicture(const DecoderValues& values)
{
    VlcPicture picture;
    picture.brightness = equaliserValue(values[Brightness], 0.0F, 2.0F);
    picture.contrast = equaliserValue(values[Contrast], 0.0F, 2.0F);
    picture.saturation = equaliserValue(values[Saturation], 0.0F, 3.0F);
    picture.adjust = picture.brightness != 1.0F || picture.contrast != 1.0F || picture.saturation != 1.0F;
    picture.aspectRatio = aspectValue(values[AspectRatioX], values[AspectRatioY]);
    picture.postProcessing = postProcessing(values);
    if (values[WarmthFilter] == 1) {
        // A strength of 0 or below (the slider's lowest position) is 1.
        const int strength = std::clamp(values[WarmthStrength], 1, 5);
        picture.sepiaIntensity = 24 * strength;
        picture.grainVariance = 1.0 + strength;
    }
    return picture;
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
