#pragma once

#include "model/SelectionReason.h"
#include "model/SubtitleRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace quor::model {

struct SessionContents;
struct ToolbarPreferences;

// One track as the choice sees it: its language (the table index, -1 for
// none or a text that is no code; and the text as reported, which
// remembered choices compare in any case) and its TrackFlag bits.
struct ChoiceTrack {
    int language = -1;
    QByteArray languageText;
    std::uint32_t flags = 0;

    // From a reported language (as SessionContents keeps it) and flags.
    static ChoiceTrack of(const std::optional<QByteArray>& language, std::uint32_t flags = 0);
};

// A movie's tracks in report order; positions are those of the session's lists.
struct MovieTracks {
    QList<ChoiceTrack> audio;
    QList<ChoiceTrack> subtitles;

    // The session's tracks with the flags reported for them (by position;
    // a track beyond a flags list has none).
    static MovieTracks of(const SessionContents& contents, const QList<std::uint32_t>& audioFlags = {},
                          const QList<std::uint32_t>& subtitleFlags = {});
};

// The values beside the preferences record that steer the choice, as the
// registry holds them (a text that is absent is no text).
struct StoredChoiceValues {
    std::optional<QString> audioLanguages;    // "AudioLanguages"
    std::optional<QString> subtitleLanguages; // "SubtitleLanguages"
    std::optional<QString> subtitleRules;     // "SubtitleRules"
    std::int32_t subtitlesFollowAudio = 0;    // "SubtitlesFollowAudio"
    std::int32_t rememberTracks = 3;          // "RememberTracks"
};

// What the choice follows, parsed once when the preferences are read.
struct TrackPreferences {
    static constexpr std::uint32_t rememberPerMovie = 1;
    static constexpr std::uint32_t rememberPerSeries = 2;

    bool automatic = false; // "UseAudioDefaults": off, the lists and rules choose nothing
    QList<int> audioLanguages;
    QList<int> subtitleLanguages;
    QList<SubtitleRule> rules;
    bool subtitlesFollowAudio = false;
    std::uint32_t rememberTracks = rememberPerMovie | rememberPerSeries;

    // The lists reconciled with the record's indexes, the rules parsed (see
    // LanguagePreferences and SubtitleRules; what they skip is logged).
    static TrackPreferences of(const ToolbarPreferences& record, const StoredChoiceValues& stored);
};

// A choice the user made for a movie: the track by its position, language
// and flags (a series keeps no position), or subtitles off.
struct RememberedTrack {
    int position = -1;
    QByteArray language; // as reported, upper-cased
    std::uint32_t flags = 0;
    bool off = false;

    bool operator==(const RememberedTrack&) const = default;
};

struct RememberedTracks {
    std::optional<RememberedTrack> audio;
    std::optional<RememberedTrack> subtitle;

    bool operator==(const RememberedTracks&) const = default;
};

struct ChoiceMemory {
    RememberedTracks movie;
    RememberedTracks series;
};

// The choice for one kind of track: what to ask the player for (a track,
// off, or nothing), the track that plays as far as the settings manager
// knows (the one chosen, or the one the player is expected to play when
// nothing is asked; -1 for none or off), and why.
struct TrackChoice {
    enum class Action { None, Track, Off };

    Action action = Action::None;
    int position = -1;
    SelectionReason reason;

    bool operator==(const TrackChoice&) const = default;
};

struct TracksChosen {
    TrackChoice audio;
    TrackChoice subtitle;
};

// Chooses the tracks of a movie when its contents are complete. Pure: the
// same tracks, preferences and memory give the same choice.
//
// Audio, the first that applies: the movie's remembered track, the series'
// remembered language and flags, then the first language of the list that
// has a track. Subtitles: the movie's, the series', then the first rule whose
// audio part matches the audio that plays and that finds a track or says OFF.
// UseAudioDefaults off leaves out the lists and the rules; the memory has its
// own switch (rememberTracks). Among several tracks of the chosen language
// the best ranked plays, the last of equal ones (so without flags the last
// match, as the tray always chose):
// - audio: commentary and audio description below the others, default above;
// - subtitles, after the rule's flags: forced below full tracks unless the
//   rule asked for forced ones, hearing-impaired below plain unless asked.
// When nothing chose the audio, the track flagged default plays, else the
// first; that is the audio the rules look at.
class TrackChooser {
public:
    static TracksChosen choose(const MovieTracks& tracks, const TrackPreferences& preferences,
                               const ChoiceMemory& memory = {});

    // The subtitle rules applied again for the audio track that plays now
    // (the user switched it): Action::None unless the automatic choice and
    // "SubtitlesFollowAudio" are on and a rule decides.
    static TrackChoice subtitlesForAudio(const MovieTracks& tracks, const TrackPreferences& preferences,
                                         int audioPosition);
};

} // namespace quor::model
