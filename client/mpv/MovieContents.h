#pragma once

#include "mpv/DiscTitles.h"
#include "mpv/MediaIdentity.h"
#include "bridge/MovieMetadata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct mpv_handle;

namespace quor::mpv {

using bridge::MovieMetadata;

struct TrackEntry {
    std::int64_t id = 0; // mpv's track id (the `aid`/`sid` value)
    std::string name;
    std::string language;    // two-letter code, empty when unknown
    std::uint32_t flags = 0; // trackFlags(): mpv's default and forced, the title's words
};

// The longest title and names sent, in characters: what the settings manager
// keeps of them (1024 and 256 UTF-16 units), so a huge tag costs no more.
inline constexpr std::size_t kMaxTitleLength = 1024;
inline constexpr std::size_t kMaxNameLength = 256;

// What the settings manager is told about a loaded file. Chapters are listed
// in mpv's order; the chapter at index i is reported with the id i + 1.
struct MovieContents {
    std::string title;
    std::vector<TrackEntry> audioTracks;
    std::vector<TrackEntry> subtitleTracks;
    std::vector<std::string> chapters;
    // A DVD and its titles, which the tray offers as the disc's menus.
    std::optional<DiscSource> disc;
    std::vector<DiscTitle> discTitles;
    std::optional<double> duration;
    std::optional<std::int64_t> fileSize;
    MovieMetadata metadata;
    // The keys and the file name reported with the second interface.
    MediaIdentity identity;
};

// Reads the loaded file's `media-title`, `track-list`, `chapter-list`,
// `duration`, `file-size`, `metadata` and `current-tracks/video`, and a DVD's
// titles (`path`, `dvd-device`), and the file's identity (`path`,
// `file-size`). All text but the tags is valid UTF-8; the
// title and the names are bounded as above.
MovieContents readMovieContents(mpv_handle* mpv);

// The loaded file's audio and subtitle tracks alone, as `track-list` has them
// now (the other members stay empty).
MovieContents readMovieTracks(mpv_handle* mpv);

// A track's readable name: its title, else the language's name, the codec
// and the channel count ("German, ac3, 6 channels"), else "Track <id>" with
// what is known.
std::string trackName(const std::string& title, const std::string& language, const std::string& codec,
                      std::int64_t channels, std::int64_t id);

// The chapter id reported for mpv's chapter index and back.
inline std::int32_t chapterId(std::size_t index)
{
    return static_cast<std::int32_t>(index + 1);
}
inline std::int64_t chapterIndex(std::int32_t id)
{
    return static_cast<std::int64_t>(id) - 1;
}

} // namespace quor::mpv
