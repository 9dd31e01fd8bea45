#pragma once

#include "bridge/MediaIdentity.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::mpv {

using bridge::kMaxKeyBytes;
using bridge::MediaIdentity;

// What mpv plays, as far as the keys need it.
struct MediaSource {
    std::string path;                 // mpv's `path`: a file, a URL, `dvd://…`
    std::optional<std::int64_t> size; // mpv's `file-size`, when known
    std::optional<std::string> disc;  // the folder, image or drive of a DVD played
};

// The keys and the name the plug-in reports for a loaded file: a DVD's
// (bridge::discIdentity() with the text between `dvd://` and the next `/` as
// the title played), else those of the path (bridge::locationIdentity()).
MediaIdentity mediaIdentity(const MediaSource& source);

} // namespace quor::mpv
