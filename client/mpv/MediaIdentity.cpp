/*
 * Picks the disc's keys when a disc is given, else the location's.
 */
#include "mpv/MediaIdentity.h"

#include <string_view>

namespace quor::mpv {

MediaIdentity mediaIdentity(const MediaSource& source)
{
    if (source.disc) {
        const std::size_t scheme = bridge::schemeLength(source.path);
        std::string_view title = scheme > 0 ? std::string_view(source.path).substr(scheme + 3) : std::string_view();
        return bridge::discIdentity(*source.disc, title.substr(0, title.find('/')));
    }
    return bridge::locationIdentity(source.path, source.size);
}

} // namespace quor::mpv
