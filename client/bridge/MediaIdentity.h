#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quor::bridge {

// The longest key sent, in bytes (so in UTF-16 units too, what the settings
// manager keeps of a text): a longer one keeps its beginning and ends with
// "\n#" and a 64-bit hash of the whole key in hex.
inline constexpr std::size_t kMaxKeyBytes = 1000;

// The keys and the name a plug-in reports for a loaded movie
// (SetMediaIdentity, SetFileName). The keys are opaque to the settings
// manager, which keeps only their hashes. Every function below answers valid
// UTF-8 (U+FFFD for bad bytes) and keys of at most kMaxKeyBytes.
struct MediaIdentity {
    std::string movie;    // a file: its canonical absolute path, "\n", its size
    std::string series;   // a file: its folder's canonical path; empty for a stream
    std::string fileName; // the path's last component (a URL's, decoded); may be empty
};

// A file, a `file://` URL or a stream (any other `scheme://`). A file's path
// is made absolute against the process's working folder and canonical as far
// as it exists, so that `movie.mkv`, `./movie.mkv` and a link to it are one
// movie; its size, when known, is part of the movie key. A stream's URL is
// its own movie key and belongs to no series; its file name is the last
// component of the URL's path, `%XX` decoded, without query and fragment.
MediaIdentity locationIdentity(const std::string& location, std::optional<std::int64_t> size);

// A title of a disc (a DVD's folder, image or drive): the disc's canonical
// path is the series, that path, "\n", "title " and `title` the movie, the
// path's last component the file name.
MediaIdentity discIdentity(const std::string& disc, std::string_view title);

// The scheme's length when `location` begins with `scheme://`, else 0.
std::size_t schemeLength(std::string_view location);

// `%XX` sequences as their bytes; a `%` without two hex digits stays.
std::string percentDecoded(std::string_view text);

} // namespace quor::bridge
