#pragma once

#include "mpv/DiscTitles.h"

#include "bridge/Movie.h"

#include <cstdint>
#include <optional>

struct mpv_handle;

namespace quor::mpv {

// What mpv has loaded, as the bridge describes a movie, and the DVD it plays
// (whose titles are the movie's menus). Chapters are listed in mpv's order;
// the chapter at index i is reported with the id i + 1.
struct MovieContents {
    bridge::Movie movie;
    std::optional<DiscSource> disc;
};

// Reads the loaded file's `media-title`, `track-list` (with `aid` and `sid`),
// `chapter-list`, `duration`, `file-size`, `metadata` and
// `current-tracks/video`, a DVD's titles (`path`, `dvd-device`), and the
// file's identity (`path`, `file-size`). All text but the tags is valid UTF-8;
// the title and the names are bounded as the bridge asks.
MovieContents readMovieContents(mpv_handle* mpv);

// The loaded file's audio and subtitle tracks as `track-list` has them now,
// and those mpv plays.
bridge::MovieTracks readMovieTracks(mpv_handle* mpv);

// The track mpv names by an `aid`/`sid` value: none for `no` and for
// anything that is not a number.
std::optional<std::int64_t> trackIdOf(const char* value);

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
