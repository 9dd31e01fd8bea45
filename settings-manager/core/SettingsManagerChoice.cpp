// The choice of the tracks of the movie the tray shows: the preferences it
// follows (read when the preferences are read), the choice when the contents
// are complete, what the user and the player choose afterwards, what is
// remembered of it and why each track plays.

#include "core/SettingsManager.h"
#include "model/ChoiceValuesStore.h"
#include "model/TrackChooser.h"
#include "model/TrackMemory.h"
#include "tray/TrayMenus.h"

using namespace quor;
using namespace quor::model;

namespace {

// Sent with the chosen track's id as argument; the commands that switch a kind off go out with 0
// instead.
const QString audioTrackCommand = QStringLiteral("SET_AUDIO_TRACK");
const QString subtitleTrackCommand = QStringLiteral("SET_SUBTITLE_TRACK");

SelectionReason reasonOf(SelectionReason::Code code, SelectionReason::Kind kind)
{
    SelectionReason reason;
    reason.code = code;
    reason.kind = kind;
    return reason;
}

} // namespace

// Keeps the record the preferences were made from beside the result. trackPreferences() compares
// that copy with the store's current record, so both members must be replaced together or a change
// would be missed.
void SettingsManager::reloadTrackPreferences()
{
    StoredChoiceValues stored;
    ChoiceValuesStore::load(registry_, stored);
    trackRecord_ = settings_.toolbarPreferences();
    trackPreferences_ = TrackPreferences::of(trackRecord_, stored);
}

// The reference is to a member that a later reload overwrites in place, so a caller sees new
// values after a change of the record.
const TrackPreferences& SettingsManager::trackPreferences()
{
    // The record may have been set without a load (the alert's check box, a
    // caller of settings()); the values beside it are read with it.
    if (settings_.toolbarPreferences() != trackRecord_) {
        reloadTrackPreferences();
    }
    return trackPreferences_;
}

SettingsManager::ChoiceState& SettingsManager::choiceState(SelectionReason::Kind kind)
{
    return kind == SelectionReason::Kind::Audio ? audioChoice_ : subtitleChoice_;
}

// Takes flags, identity and remembered choices first, then lets the chooser decide both kinds in
// one call, since the subtitle choice can depend on the audio. The audio command is posted before
// the subtitle command.
void SettingsManager::chooseTracks(const SessionContents& contents)
{
    const auto [audioFlags, subtitleFlags] = session_.trackFlags();
    const auto [movie, series] = session_.mediaIdentity();
    const MovieTracks tracks = MovieTracks::of(contents, audioFlags, subtitleFlags);
    const TrackPreferences& preferences = trackPreferences();
    const ChoiceMemory memory = trackMemory_->recall(movie, series, preferences.rememberTracks);
    const TracksChosen chosen = TrackChooser::choose(tracks, preferences, memory);
    applyChoice(contents, SelectionReason::Kind::Audio, chosen.audio, true);
    applyChoice(contents, SelectionReason::Kind::Subtitle, chosen.subtitle, true);
    showForgetEntry();
}

void SettingsManager::applyChoice(const SessionContents& contents, SelectionReason::Kind kind,
                                  const TrackChoice& choice, bool building)
{
    const bool audio = kind == SelectionReason::Kind::Audio;
    ChoiceState& state = choiceState(kind);
    // Set for every action, as playerReportedTrack() measures the next report against it. With
    // None and position 2, track 2 is expected and marked in the menu but no command goes out, so
    // a first report of track 0 is accepted as the start.
    state.expected = choice.action == TrackChoice::Action::Off ? TrackMark::off() : TrackMark::track(choice.position);
    state.commanded = choice.action != TrackChoice::Action::None;
    state.settled = false;
    switch (choice.action) {
    case TrackChoice::Action::Track: {
        const QList<TrackEntry>& tracks = audio ? contents.audioTracks : contents.subtitleTracks;
        // The player is addressed by track id, the menus and marks by list position: for position
        // 1 with id 7, the command carries 7 and menu entry 1 is checked. The position must lie
        // inside the list here.
        session_.postCommand(audio ? audioTrackCommand : subtitleTrackCommand, tracks.at(choice.position).id);
        if (audio) {
            menus_->checkAudio(choice.position);
        } else if (building) {
            menus_->checkSubtitleAsBuilt(choice.position);
        } else {
            menus_->checkSubtitle(choice.position);
        }
        break;
    }
    case TrackChoice::Action::Off:
        session_.postCommand(audio ? QStringLiteral("SET_AUDIO_OFF") : QStringLiteral("SET_SUBTITLE_OFF"), 0);
        audio ? menus_->checkAudioOff() : menus_->checkSubtitleOff();
        break;
    case TrackChoice::Action::None:
        // Nothing is asked of the player; the marks follow what it reports.
        if (choice.position >= 0) {
            // A negative position means that no track is expected, so the menu's marks are left
            // alone.
            audio ? menus_->checkAudio(choice.position) : menus_->checkSubtitle(choice.position);
        }
        break;
    }
    // A kind without tracks has no reason, whichever kind it names.
    SelectionReason reason = choice.reason;
    reason.kind = kind;
    setReason(reason);
}

// Session and menu are set together, so that a client asking GetSelectionReason and the user
// looking at the tray get the same reason.
void SettingsManager::setReason(const SelectionReason& reason)
{
    session_.setSelectionReason(reason);
    const QString text = reason.text();
    reason.kind == SelectionReason::Kind::Audio ? menus_->showAudioReason(text) : menus_->showSubtitleReason(text);
}

void SettingsManager::showReasons()
{
    const com::Caller nobody;
    menus_->showAudioReason(session_.selectionReason(nobody, SelectionReason::Kind::Audio).text());
    menus_->showSubtitleReason(session_.selectionReason(nobody, SelectionReason::Kind::Subtitle).text());
}

void SettingsManager::showForgetEntry()
{
    const QString movie = session_.mediaIdentity().first;
    // A series identity alone does not offer the entry, because forgetChoice() works by the movie.
    // Call this after each change to the memory, or the entry goes stale.
    menus_->showForgetEntries(!movie.isEmpty() && trackMemory_->remembersMovie(movie));
}

void SettingsManager::rememberTrack(SelectionReason::Kind kind, TrackMark mark)
{
    const auto [movie, series] = session_.mediaIdentity();
    // Either identity is enough to remember by; with neither there is nothing to file the choice
    // under.
    if (movie.isEmpty() && series.isEmpty()) {
        return;
    }
    RememberedTrack track;
    if (mark.isOff()) {
        if (kind == SelectionReason::Kind::Audio) {
            return; // audio off is not a choice to bring back
        }
        track.off = true;
    } else {
        const SessionContents contents = session_.contents();
        const auto [audioFlags, subtitleFlags] = session_.trackFlags();
        const bool audio = kind == SelectionReason::Kind::Audio;
        const QList<TrackEntry>& tracks = audio ? contents.audioTracks : contents.subtitleTracks;
        const QList<std::uint32_t>& flags = audio ? audioFlags : subtitleFlags;
        const qsizetype position = mark.listPosition();
        // The mark can come straight from a client's report, so it may name no entry: position 3
        // in a list of 3 tracks is dropped.
        if (position < 0 || position >= tracks.size()) {
            return;
        }
        track.position = static_cast<int>(position);
        track.language = tracks.at(position).language.value_or(QByteArray()).toUpper();
        // The flags list may be shorter than the track list; a track without an entry counts as
        // having no flags.
        track.flags = position < flags.size() ? flags.at(position) : 0;
    }
    trackMemory_->remember(movie, series, kind, track, trackPreferences().rememberTracks);
    showForgetEntry();
}

void SettingsManager::userChoseTrack(SelectionReason::Kind kind, TrackMark mark)
{
    // Marks the pick as commanded and unsettled, so the player's answer is taken as an echo.
    // Otherwise that answer would pass for a switch made in the player and replace the reason set
    // below.
    choiceState(kind) = ChoiceState{mark, true, false};
    rememberTrack(kind, mark);
    setReason(reasonOf(SelectionReason::Code::ChosenInMenu, kind));
    if (kind == SelectionReason::Kind::Audio && !mark.isOff()) {
        followAudio(static_cast<int>(mark.listPosition()));
    }
}

// Lets the subtitles follow a change of audio. The result goes through applyChoice() and not
// rememberTrack(), so a subtitle chosen this way is not stored as the user's own choice.
void SettingsManager::followAudio(int audioPosition)
{
    const SessionContents contents = session_.contents();
    const auto [audioFlags, subtitleFlags] = session_.trackFlags();
    const TrackChoice choice = TrackChooser::subtitlesForAudio(MovieTracks::of(contents, audioFlags, subtitleFlags),
                                                               trackPreferences(), audioPosition);
    if (choice.action != TrackChoice::Action::None) {
        applyChoice(contents, SelectionReason::Kind::Subtitle, choice, false);
    }
}

void SettingsManager::playerReportedTrack(SelectionReason::Kind kind, TrackMark mark)
{
    // What the player reports after our own command (or, when nothing was
    // asked, its first report) is where it starts; a report after that which
    // changes the track is a switch made in the player.
    ChoiceState& state = choiceState(kind);
    if (!session_.contentsComplete()) {
        return;
    }
    if (!state.settled) {
        const bool echo = mark == state.expected;
        // While a command is outstanding, a differing report is ignored. With track 1 commanded, a
        // report of 0 changes nothing, 1 settles the state and keeps the reason, and a later 2
        // counts as a switch in the player.
        if (echo || !state.commanded) {
            state.settled = true;
            state.expected = mark;
            if (!echo) {
                setReason(reasonOf(SelectionReason::Code::ChosenInPlayer, kind));
            }
        }
        return;
    }
    // A repeated report of the same track must not rewrite the memory or replace the reason.
    if (mark == state.expected) {
        return;
    }
    state.expected = mark;
    rememberTrack(kind, mark);
    setReason(reasonOf(SelectionReason::Code::ChosenInPlayer, kind));
    if (kind == SelectionReason::Kind::Audio && !mark.isOff() && !mark.isNone()) {
        followAudio(static_cast<int>(mark.listPosition()));
    }
}

// Only the memory and its menu entry change; no command is posted, and the playing tracks keep
// their reasons.
void SettingsManager::forgetChoice()
{
    const QString movie = session_.mediaIdentity().first;
    if (!movie.isEmpty()) {
        trackMemory_->forgetMovie(movie);
    }
    showForgetEntry();
}
