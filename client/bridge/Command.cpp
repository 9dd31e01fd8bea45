/*
 * Translates a queue word and its argument into a Command by two exact, case-sensitive table
 * lookups, first the kinds, then the navigation words. The argument and the word are stored before
 * either lookup, so the result carries them whichever way the search ends.
 */
#include "bridge/Command.h"

#include <array>
#include <utility>

namespace quor::bridge {

Command commandOf(std::string_view word, std::int32_t argument)
{
    using Kind = Command::Kind;
    using Navigation = Command::Navigation;
    static constexpr std::array<std::pair<std::string_view, Kind>, 6> kinds{{
        {"SET_AUDIO_TRACK", Kind::AudioTrack},
        {"SET_SUBTITLE_TRACK", Kind::SubtitleTrack},
        {"SET_AUDIO_OFF", Kind::AudioOff},
        {"SET_SUBTITLE_OFF", Kind::SubtitleOff},
        {"SET_CHAPTER", Kind::Chapter},
        {"SET_MENU", Kind::Menu},
    }};
    // The menu navigator's buttons: its OK button sends SELECT.
    static constexpr std::array<std::pair<std::string_view, Navigation>, 5> words{{
        {"UP", Navigation::Up},
        {"DOWN", Navigation::Down},
        {"LEFT", Navigation::Left},
        {"RIGHT", Navigation::Right},
        {"SELECT", Navigation::Select},
    }};
    Command command;
    command.argument = argument;
    command.word = std::string(word);
    for (const auto& [name, kind] : kinds) {
        if (word == name) {
            command.kind = kind;
            return command;
        }
    }
    for (const auto& [name, navigation] : words) {
        if (word == name) {
            command.kind = Kind::Navigate;
            command.navigation = navigation;
            return command;
        }
    }
    // Neither table has the word: `kind` keeps its default, Unknown, and `word` still holds the
    // text for the log.
    return command;
}

} // namespace quor::bridge
