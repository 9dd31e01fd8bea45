#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quor::bridge {

// A command of the settings manager's queue (GetCommand) in the player's
// terms. The plug-in turns each into its player's action.
struct Command {
    enum class Kind {
        AudioTrack,    // SET_AUDIO_TRACK: play the audio track whose Track::id is `argument`
        SubtitleTrack, // SET_SUBTITLE_TRACK: show the subtitle track whose Track::id is `argument`
        AudioOff,      // SET_AUDIO_OFF
        SubtitleOff,   // SET_SUBTITLE_OFF
        Chapter,       // SET_CHAPTER: the chapter whose Entry::id is `argument`
        Menu,          // SET_MENU: the menu whose Entry::id is `argument`
        Navigate,      // a word of the menu navigator: `navigation`
        Unknown,       // any other word: `word` says which
    };
    // The menu navigator's words, for a disc's interactive menu.
    enum class Navigation { None, Up, Down, Left, Right, Select };

    Kind kind = Kind::Unknown;
    std::int32_t argument = 0;
    Navigation navigation = Navigation::None;
    // The word as the server sent it ("SET_AUDIO_TRACK", "UP"), for a log line.
    std::string word;

    bool operator==(const Command&) const = default;
};

// The command of a word and its argument as GetCommand answers them.
Command commandOf(std::string_view word, std::int32_t argument);

} // namespace quor::bridge
