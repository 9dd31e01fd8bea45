#pragma once

#include "model/TrackChooser.h"

namespace quor::platform {
class Registry;
}

namespace quor::model {

// The values that steer the choice of tracks, beside the preferences record
// under SettingsStore::preferencesKey: "AudioLanguages", "SubtitleLanguages"
// and "SubtitleRules" (REG_SZ), "SubtitlesFollowAudio" and "RememberTracks"
// (REG_DWORD). Each read is one state of the registry, each write one change.
class ChoiceValuesStore {
public:
    static constexpr const char* audioLanguagesName = "AudioLanguages";
    static constexpr const char* subtitleLanguagesName = "SubtitleLanguages";
    static constexpr const char* subtitleRulesName = "SubtitleRules";
    static constexpr const char* subtitlesFollowAudioName = "SubtitlesFollowAudio";
    static constexpr const char* rememberTracksName = "RememberTracks";
    // Texts longer than this (in bytes as stored) are not read.
    static constexpr std::size_t maxTextBytes = 64 * 1024;

    // Reads what is stored into `values`: a text only from a REG_SZ of UTF-16
    // text, a number only from a 4-byte REG_DWORD. Anything else (or nothing)
    // leaves the field as it was, and stays in the registry as it is. False
    // when the key cannot be reached.
    static bool load(platform::Registry& registry, StoredChoiceValues& values);

    // The values, as bits, for a save of some of them.
    enum Field : unsigned {
        audioLanguagesField = 1,
        subtitleLanguagesField = 2,
        subtitleRulesField = 4,
        subtitlesFollowAudioField = 8,
        rememberTracksField = 16,
        allFields = 31,
    };

    // Writes the fields named in `fields`: the texts that are present as
    // REG_SZ (a text that is absent leaves its value as it is), the numbers
    // as REG_DWORD. A field not named stays in the registry as it is.
    static bool save(platform::Registry& registry, const StoredChoiceValues& values, unsigned fields = allFields);
};

} // namespace quor::model
