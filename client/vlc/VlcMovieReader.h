#pragma once

#include "bridge/Movie.h"

#include <cstdint>
#include <string>

typedef struct input_thread_t input_thread_t;

namespace quor::vlc {

// What an input of VLC plays, as the bridge reports it, and what the module
// keeps of it to steer VLC.
struct VlcInput {
    bridge::Movie movie;
    // A DVD (its titles are the menus; never title 0, the disc's own menu)
    // and the title played (0 while the disc's menu shows).
    bool disc = false;
    std::int64_t playedTitle = 0;
};

// Reads what the input plays: the item's title (else its name, which VLC
// makes the file name), the `audio-es` / `spu-es` choices with the
// languages and titles of the input item's streams, the played title's
// chapters, a DVD's titles, the length, the file's size, the item's meta
// and the video stream's codec, size and frame rate. Holds the item's lock
// only while it copies from it; never waits for the input's thread.
VlcInput readVlcInput(input_thread_t* input);

// The input's audio and subtitle tracks and those VLC plays, as now.
bridge::MovieTracks readVlcTracks(input_thread_t* input);

// The track VLC plays of `variable` (`audio-es` or `spu-es`); none when off.
std::optional<std::int64_t> currentTrack(input_thread_t* input, const char* variable);

// "Title 2 (1:05, 3 chapters)" for VLC's title `number`, as the mpv
// plug-in names a disc's titles.
std::string discTitleName(std::int64_t number, int chapters, std::int64_t microseconds);

} // namespace quor::vlc
