#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quor::mpv {

// The longest key sent, in bytes (so in UTF-16 units too, what the settings
// manager keeps of a text): a longer one keeps its beginning and ends with
// "\n#" and a 64-bit hash of the whole key in hex.
inline constexpr std::size_t kMaxKeyBytes = 1000;

// What mpv plays, as far as the keys below need it.
struct MediaSource {
    std::string path;                 // mpv's `path`: a file, a URL, `dvd://…`
    std::optional<std::int64_t> size; // mpv's `file-size`, when known
    std::optional<std::string> disc;  // the folder, image or drive of a DVD played
};

// The keys and the name the plug-in reports for a loaded file
// (SetMediaIdentity, SetFileName). The keys are opaque to the settings
// manager, which keeps only their hashes.
struct MediaIdentity {
    std::string movie;    // a file: its canonical absolute path, "\n", its size
    std::string series;   // a file: its folder's canonical path; empty for a stream
    std::string fileName; // the path's last component (a URL's, decoded); may be empty
};

// A file's path is made absolute against the process's working folder (mpv's
// own) and canonical as far as it exists, so that `movie.mkv`, `./movie.mkv`
// and a link to it are one movie. A URL (`scheme://…` other than `file://`)
// is its own movie key and belongs to no series. A DVD: the disc's canonical
// path is the series, the disc and the title played (the text between `dvd://`
// and the next `/`) the movie.
MediaIdentity mediaIdentity(const MediaSource& source);

} // namespace quor::mpv
