#pragma once

#include "bridge/DecoderSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace quor::vlc {

// What the decoder settings ask of VLC's picture. Each filter is one of
// VLC's video filter modules, switched on by naming it in `video-filter`
// and set through its variables; a filter not wanted is left out of the
// list. The picture as it is (all settings 0) wants no filter and the
// file's own aspect.
struct VlcPicture {
    // `adjust`: brightness 0 … 2, contrast 0 … 2, saturation 0 … 3 (1 each:
    // the picture as it is). Wanted when one of them is not 1.
    bool adjust = false;
    float brightness = 1;
    float contrast = 1;
    float saturation = 1;
    // `aspect-ratio`: "4:3"; empty for the file's own.
    std::string aspectRatio;
    // `postproc`: libpostproc's quality 1 … 6 (`postproc-q`); none: no filter.
    std::optional<int> postProcessing;
    // The film effect: `sepia` (`sepia-intensity` 0 … 255) for the warmer
    // tint and `grain` (`grain-variance` 0 … 10) for moving grain.
    std::optional<int> sepiaIntensity;
    std::optional<double> grainVariance;

    bool operator==(const VlcPicture&) const = default;

    // The filter modules wanted, in the order VLC chains them.
    std::vector<std::string> filters() const;
};

// The filter modules this plug-in manages in `video-filter`; the user's
// others are left alone.
inline constexpr const char* kManagedFilters[] = {"adjust", "postproc", "sepia", "grain"};

// The bridge's picture in VLC's terms.
VlcPicture vlcPicture(const bridge::Picture& picture);

// `current` (a `video-filter` value, modules parted by ':') with this
// plug-in's filters replaced by `wanted`, the user's own kept in their order.
std::string filterChain(const std::string& current, const std::vector<std::string>& wanted);

} // namespace quor::vlc
