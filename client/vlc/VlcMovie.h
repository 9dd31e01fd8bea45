#pragma once

#include "mpv/MediaIdentity.h"
#include "mpv/MovieMetadata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quor::vlc {

struct VlcTrack {
    std::int64_t id = 0; // VLC's track id: the `audio-es` / `spu-es` value
    std::string name;
    std::string language;    // two-letter code, empty when unknown
    std::uint32_t flags = 0; // default and forced as VLC knows them, the title's words
};

struct VlcMenu {
    std::int32_t id = 0; // the title's VLC number (1 for the disc's first title)
    std::string name;    // "Title 2 (1:05, 3 chapters)"
};

// What VLC plays, as the settings manager is told it: the input's title,
// tracks, the chapters of the title played, a DVD's titles as its menus,
// running time, file size, metadata and identity.
struct VlcMovie {
    std::string title;
    std::vector<VlcTrack> audioTracks;
    std::vector<VlcTrack> subtitleTracks;
    std::vector<std::string> chapters;
    // A DVD: its titles (never title 0, the disc's own menu) and the title
    // played (0 while the disc's menu shows).
    bool disc = false;
    std::int64_t playedTitle = 0;
    std::vector<VlcMenu> menus;
    std::optional<double> duration;
    std::optional<std::int64_t> fileSize;
    mpv::MovieMetadata metadata;
    mpv::MediaIdentity identity;
};

} // namespace quor::vlc
