/*
 * Picks the audio and the subtitle track for one movie out of plain lists, without keeping state.
 * The two `of` converters and TrackPreferences::of turn session contents and stored values into
 * those lists first. choose() then settles the audio and hands its position on, because the
 * subtitle rules test the language of that audio. Each source of a choice either yields a result
 * or lets the next one try, and best() breaks the tie wherever several tracks fit.
 */
#include "model/TrackChooser.h"

#include "model/LanguagePreferences.h"
#include "model/PlayerState.h"
#include "model/SettingsRecords.h"
#include "model/TrackFlags.h"

namespace quor::model {
namespace {

using Reason = SelectionReason;

// The best of the tracks `accept` lets through by `rank` (higher is better),
// the last of equal ones; -1 when none is let through.
template <typename Accept, typename Rank> int best(const QList<ChoiceTrack>& tracks, Accept accept, Rank rank)
{
    int chosen = -1;
    int chosenRank = 0;
    for (int position = 0; position < tracks.size(); ++position) {
        const ChoiceTrack& track = tracks.at(position);
        if (!accept(track)) {
            continue;
        }
        const int trackRank = rank(track);
        // The test for a negative `chosen` lets the first accepted track in whatever its rank, as
        // chosenRank means nothing before that. With `>=` a later equal replaces an earlier one:
        // ranks 2, 3, 3 at positions 0, 1, 2 give 2.
        if (chosen < 0 || trackRank >= chosenRank) {
            chosen = position;
            chosenRank = trackRank;
        }
    }
    return chosen;
}

// Gives 3 for an ordinary default track, 2 for an ordinary one, 1 for a default commentary or
// description, 0 for the rest. The weight of 2 keeps the default flag from lifting a commentary
// over an ordinary track.
int audioRank(const ChoiceTrack& track)
{
    const bool aside = (track.flags & (TrackFlag::Commentary | TrackFlag::AudioDescription)) != 0;
    return (aside ? 0 : 2) + ((track.flags & TrackFlag::Default) != 0 ? 1 : 0);
}

// A rule that asks for forced or hearing-impaired tracks leaves only such
// tracks to rank, so they rank evenly among themselves.
int subtitleRank(const ChoiceTrack& track)
{
    // Being full counts 2 and being plain counts 1, so a full hearing-impaired track (2) still
    // beats a plain forced one (1).
    return ((track.flags & TrackFlag::Forced) != 0 ? 0 : 2) + ((track.flags & TrackFlag::HearingImpaired) != 0 ? 0 : 1);
}

TrackChoice chosenTrack(int position, Reason reason)
{
    return TrackChoice{TrackChoice::Action::Track, position, std::move(reason)};
}

// Fills in what all reasons share; callers add the rule text, or the list position and language,
// where they have them.
Reason reason(Reason::Code code, Reason::Kind kind)
{
    Reason made;
    made.code = code;
    made.kind = kind;
    return made;
}

// A remembered choice for the tracks of one kind. For the movie the track
// at its position when it is still the same, else one of the same language
// and flags; for a series one of the same language and flags, the default
// flag aside (it belongs to a file).
std::optional<TrackChoice> remembered(const QList<ChoiceTrack>& tracks, const std::optional<RememberedTrack>& memory,
                                      bool series, Reason::Kind kind)
{
    if (!memory) {
        return std::nullopt;
    }
    const Reason why = reason(series ? Reason::Code::RememberedForSeries : Reason::Code::RememberedForMovie, kind);
    // Only subtitles can be switched off. An audio memory marked off counts as no memory, so the
    // next source is tried.
    if (memory->off) {
        if (kind == Reason::Kind::Audio) {
            return std::nullopt;
        }
        return TrackChoice{TrackChoice::Action::Off, -1, why};
    }
    // For a series the mask is 31 without 1, which is 30: a track with flags 1 fits a memory with
    // flags 0, while one with flags 2 (forced) does not.
    const std::uint32_t compared = series ? TrackFlag::All & ~TrackFlag::Default : TrackFlag::All;
    const auto same = [&](const ChoiceTrack& track) {
        return track.languageText.compare(memory->language, Qt::CaseInsensitive) == 0 &&
               (track.flags & compared) == (memory->flags & compared);
    };
    // The range is checked before at() is reached, since the list may be shorter than when the
    // choice was made. Trying the position first also keeps twins apart: with two equal tracks at
    // 1 and 2 and a memory of 1, best() alone would answer 2.
    if (!series && memory->position >= 0 && memory->position < tracks.size() && same(tracks.at(memory->position))) {
        return chosenTrack(memory->position, why);
    }
    const int position = best(tracks, same, kind == Reason::Kind::Audio ? audioRank : subtitleRank);
    if (position < 0) {
        return std::nullopt;
    }
    return chosenTrack(position, why);
}

std::optional<TrackChoice> rememberedChoice(const QList<ChoiceTrack>& tracks, const RememberedTracks& movie,
                                            const RememberedTracks& series, const TrackPreferences& preferences,
                                            Reason::Kind kind)
{
    const auto pick = [kind](const RememberedTracks& memory) {
        return kind == Reason::Kind::Audio ? memory.audio : memory.subtitle;
    };
    if ((preferences.rememberTracks & TrackPreferences::rememberPerMovie) != 0) {
        // A movie memory that fits no track does not end the search; the series memory is still
        // tried.
        if (auto choice = remembered(tracks, pick(movie), false, kind)) {
            return choice;
        }
    }
    if ((preferences.rememberTracks & TrackPreferences::rememberPerSeries) != 0) {
        if (auto choice = remembered(tracks, pick(series), true, kind)) {
            return choice;
        }
    }
    return std::nullopt;
}

TrackChoice chooseAudio(const MovieTracks& tracks, const TrackPreferences& preferences, const ChoiceMemory& memory)
{
    if (tracks.audio.isEmpty()) {
        return {};
    }
    if (auto choice = rememberedChoice(tracks.audio, memory.movie, memory.series, preferences, Reason::Kind::Audio)) {
        return *choice;
    }
    // The position stays -1 because nothing here tells which track the player will take.
    if (!preferences.automatic) {
        return TrackChoice{TrackChoice::Action::None, -1, reason(Reason::Code::ChosenInPlayer, Reason::Kind::Audio)};
    }
    // The order of the list outweighs the rank, which only decides within one language: a
    // commentary in the first language is taken before a default track in the second.
    for (int listPosition = 0; listPosition < preferences.audioLanguages.size(); ++listPosition) {
        const int language = preferences.audioLanguages.at(listPosition);
        const int position = best(
            tracks.audio, [language](const ChoiceTrack& track) { return track.language == language; }, audioRank);
        if (position >= 0) {
            Reason why = reason(Reason::Code::PreferredLanguage, Reason::Kind::Audio);
            why.listPosition = listPosition;
            why.language = language;
            return chosenTrack(position, why);
        }
    }
    // Nothing asked for: the player plays the file's default, else the first.
    for (int position = 0; position < tracks.audio.size(); ++position) {
        // The first flagged track counts here, unlike in best(), where the last of equals wins.
        // The action is None, so the position only informs the subtitle rules and the caller.
        if ((tracks.audio.at(position).flags & TrackFlag::Default) != 0) {
            return TrackChoice{TrackChoice::Action::None, position,
                               reason(Reason::Code::FileDefault, Reason::Kind::Audio)};
        }
    }
    // Position 0 exists, as an empty list returned at the top.
    return TrackChoice{TrackChoice::Action::None, 0, reason(Reason::Code::FirstTrack, Reason::Kind::Audio)};
}

bool audioMatches(const SubtitleRule& rule, int audioLanguage, const TrackPreferences& preferences)
{
    switch (rule.audio) {
    case SubtitleRule::Audio::Any:
        return true;
    case SubtitleRule::Audio::NotPreferred:
        // Audio without a known language (-1) counts as not preferred.
        return audioLanguage < 0 || !preferences.audioLanguages.contains(audioLanguage);
    case SubtitleRule::Audio::Language:
        // The check for a negative value keeps unknown audio from matching a rule whose own
        // language is -1.
        return audioLanguage >= 0 && audioLanguage == rule.audioLanguage;
    }
    return false;
}

// The track a rule finds, or -1. `*` looks through the subtitle languages of
// the list in order, then takes the best of any language.
int ruleTrack(const QList<ChoiceTrack>& subtitles, const SubtitleRule& rule, const TrackPreferences& preferences)
{
    const auto flagsFit = [&rule](const ChoiceTrack& track) {
        // All required bits must be there, and a single forbidden one rules the track out: with
        // required 6, a track with flags 2 fails because 2 & 6 is not 6.
        return (track.flags & rule.required) == rule.required && (track.flags & rule.forbidden) == 0;
    };
    const auto ofLanguage = [&](int language) {
        return best(
            subtitles, [&](const ChoiceTrack& track) { return track.language == language && flagsFit(track); },
            subtitleRank);
    };
    // A rule that names a language never falls back to another one.
    if (rule.subtitle == SubtitleRule::Subtitle::Language) {
        return ofLanguage(rule.subtitleLanguage);
    }
    for (const int language : preferences.subtitleLanguages) {
        if (const int position = ofLanguage(language); position >= 0) {
            return position;
        }
    }
    // Reached when no listed language has a fitting track; tracks of unknown language take part
    // here too.
    return best(subtitles, flagsFit, subtitleRank);
}

TrackChoice applyRules(const MovieTracks& tracks, const TrackPreferences& preferences, int audioPosition)
{
    // A position outside the list, such as the -1 of an unknown audio track, becomes language -1,
    // which audioMatches() handles.
    const int audioLanguage =
        audioPosition >= 0 && audioPosition < tracks.audio.size() ? tracks.audio.at(audioPosition).language : -1;
    for (const SubtitleRule& rule : preferences.rules) {
        if (!audioMatches(rule, audioLanguage, preferences)) {
            continue;
        }
        Reason why = reason(Reason::Code::Rule, Reason::Kind::Subtitle);
        why.rule = rule.text;
        // A rule that carries a list position is reported as a preferred language, not by its
        // text.
        if (rule.listPosition >= 0) {
            why = reason(Reason::Code::PreferredLanguage, Reason::Kind::Subtitle);
            why.listPosition = rule.listPosition;
            why.language = rule.subtitleLanguage;
        }
        // Off ends the search at once, even if a later rule would find a track.
        if (rule.subtitle == SubtitleRule::Subtitle::Off) {
            return TrackChoice{TrackChoice::Action::Off, -1, why};
        }
        // A rule that fits the audio but finds no track gives way to the next rule.
        if (const int position = ruleTrack(tracks.subtitles, rule, preferences); position >= 0) {
            return chosenTrack(position, why);
        }
    }
    return TrackChoice{TrackChoice::Action::None, -1, reason(Reason::Code::ChosenInPlayer, Reason::Kind::Subtitle)};
}

} // namespace

ChoiceTrack ChoiceTrack::of(const std::optional<QByteArray>& language, std::uint32_t flags)
{
    ChoiceTrack track;
    // Bits outside the known flags are dropped, so they cannot disturb a later comparison.
    track.flags = flags & TrackFlag::All;
    if (language) {
        track.languageText = *language;
        track.language = LanguagePreferences::indexOfTrackLanguage(track.languageText);
    }
    return track;
}

MovieTracks MovieTracks::of(const SessionContents& contents, const QList<std::uint32_t>& audioFlags,
                            const QList<std::uint32_t>& subtitleFlags)
{
    const auto convert = [](const QList<TrackEntry>& entries, const QList<std::uint32_t>& flags) {
        QList<ChoiceTrack> tracks;
        tracks.reserve(entries.size());
        for (qsizetype position = 0; position < entries.size(); ++position) {
            tracks.append(ChoiceTrack::of(entries.at(position).language, flags.value(position, 0)));
        }
        return tracks;
    };
    return MovieTracks{convert(contents.audioTracks, audioFlags), convert(contents.subtitleTracks, subtitleFlags)};
}

TrackPreferences TrackPreferences::of(const ToolbarPreferences& record, const StoredChoiceValues& stored)
{
    TrackPreferences preferences;
    preferences.automatic = record.useAudioDefaults != 0;
    // A null pointer stands for an absent text, which keeps it distinct from a stored empty one.
    preferences.audioLanguages =
        LanguagePreferences::parse(stored.audioLanguages ? &*stored.audioLanguages : nullptr, record.audioDefaultId);
    preferences.subtitleLanguages = LanguagePreferences::parse(
        stored.subtitleLanguages ? &*stored.subtitleLanguages : nullptr, record.subtitleDefaultId);
    // Must follow the parsing of the subtitle languages, which the rules take as input.
    preferences.rules =
        SubtitleRules::parse(stored.subtitleRules ? &*stored.subtitleRules : nullptr, preferences.subtitleLanguages);
    preferences.subtitlesFollowAudio = stored.subtitlesFollowAudio != 0;
    preferences.rememberTracks = static_cast<std::uint32_t>(stored.rememberTracks);
    return preferences;
}

TracksChosen TrackChooser::choose(const MovieTracks& tracks, const TrackPreferences& preferences,
                                  const ChoiceMemory& memory)
{
    TracksChosen chosen;
    chosen.audio = chooseAudio(tracks, preferences, memory);
    if (tracks.subtitles.isEmpty()) {
        return chosen;
    }
    if (auto choice =
            rememberedChoice(tracks.subtitles, memory.movie, memory.series, preferences, Reason::Kind::Subtitle)) {
        chosen.subtitle = *choice;
    } else if (!preferences.automatic) {
        chosen.subtitle =
            TrackChoice{TrackChoice::Action::None, -1, reason(Reason::Code::ChosenInPlayer, Reason::Kind::Subtitle)};
    } else {
        // Passes on the expected audio even when nothing is asked of the player, so the rules also
        // work for a file's default track.
        chosen.subtitle = applyRules(tracks, preferences, chosen.audio.position);
    }
    return chosen;
}

TrackChoice TrackChooser::subtitlesForAudio(const MovieTracks& tracks, const TrackPreferences& preferences,
                                            int audioPosition)
{
    // The memory is not consulted here. This early result has a default reason, whereas
    // applyRules() without a deciding rule returns None with ChosenInPlayer.
    if (!preferences.automatic || !preferences.subtitlesFollowAudio || tracks.subtitles.isEmpty()) {
        return {};
    }
    return applyRules(tracks, preferences, audioPosition);
}

} // namespace quor::model
