#pragma once

#include "bridge/MediaIdentity.h"
#include "bridge/MovieMetadata.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quor::bridge {

// The longest title and names sent, in characters: what the settings manager
// keeps of them (1024 and 256 UTF-16 units). A plug-in reads its player's
// texts with boundedUtf8() to these bounds, so a huge tag costs no more.
inline constexpr std::size_t kMaxTitleLength = 1024;
inline constexpr std::size_t kMaxNameLength = 256;

// The track flags of the second interface (SetTrackFlags), as bits.
enum TrackFlag : std::uint32_t {
    DefaultTrack = 1,
    ForcedTrack = 2,
    HearingImpairedTrack = 4,
    AudioDescriptionTrack = 8,
    CommentaryTrack = 16,
};

enum class TrackKind : std::int32_t { Audio = 0, Subtitle = 1 };

// An audio or subtitle track as the player has it.
struct Track {
    // The player's own id of the track: what a SET_AUDIO_TRACK or
    // SET_SUBTITLE_TRACK command names it by (mpv's `aid`, VLC's es id). It is
    // sent as a 32-bit id.
    std::int64_t id = 0;
    std::string name;        // readable, valid UTF-8, at most kMaxNameLength characters
    std::string language;    // two-letter code of twoLetterLanguage(), empty when unknown
    std::uint32_t flags = 0; // TrackFlag bits; trackFlags() makes them from the player's fields and the title
};

// A chapter or a menu entry: the id its command (SET_CHAPTER, SET_MENU)
// carries back, and its name.
struct Entry {
    std::int32_t id = 0;
    std::string name;
};

// The tracks the player has now and the ones it plays. A current track is
// named by its Track::id; none is "Off" (and so is an id not among the
// tracks).
struct MovieTracks {
    std::vector<Track> audio;
    std::vector<Track> subtitles;
    std::optional<std::int64_t> currentAudio;
    std::optional<std::int64_t> currentSubtitle;
};

// What the settings manager is told about the movie a player has loaded,
// independent of the player. PlayerBridge::reportMovie() sends it in the order
// the settings manager relies on.
struct Movie {
    std::string title; // the title tag, else the file name; at most kMaxTitleLength characters
    // The keys and the file name of the second interface (SetMediaIdentity,
    // SetFileName); each empty part is not sent.
    MediaIdentity identity;
    MovieTracks tracks;
    std::vector<Entry> chapters;
    // A disc's menus (DVD titles or menus the navigator steers); none for a file.
    std::vector<Entry> menus;
    std::optional<double> duration; // seconds
    std::optional<std::int64_t> fileSize;
    // The metadata blob is written from this (metadataBlob()).
    MovieMetadata metadata;
};

} // namespace quor::bridge
