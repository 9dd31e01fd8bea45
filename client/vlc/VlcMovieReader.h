#pragma once

#include "vlc/VlcMovie.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct input_thread_t input_thread_t;

namespace quor::vlc {

// Reads what the input plays: the item's title (else its name, which VLC
// makes the file name), the `audio-es` / `spu-es` choices with the
// languages and titles of the input item's streams, the played title's
// chapters, a DVD's titles, the length, the file's size, the item's meta
// and the video stream's codec, size and frame rate. Holds the item's lock
// only while it copies from it; never waits for the input's thread.
VlcMovie readVlcMovie(input_thread_t* input);

// The input's audio and subtitle tracks alone, as VLC lists them now.
VlcMovie readVlcTracks(input_thread_t* input);

// The track VLC plays (`audio-es` or `spu-es`), -1 for none.
std::int64_t currentTrack(input_thread_t* input, const char* variable);

// "Title 2 (1:05, 3 chapters)" for VLC's title `number`, as the mpv
// plug-in names a disc's titles.
std::string discTitleName(std::int64_t number, int chapters, std::int64_t microseconds);

} // namespace quor::vlc
