// The bridge's player side: what the player plays, reported to the settings
// manager (the loaded movie's contents, tracks added while it plays, the
// tracks the player switches to, and the player going idle).

#include "bridge/BridgeState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quor::bridge {

namespace {

// The mark for the track the player names by its id: the track at its place
// among the tracks reported; "Off" for none and for a track that was not
// reported.
model::TrackMark markOf(const std::vector<std::int64_t>& ids, std::optional<std::int64_t> id)
{
    if (!id) {
        return model::TrackMark::off();
    }
    const auto found = std::find(ids.begin(), ids.end(), *id);
    return found != ids.end() ? model::TrackMark::track(found - ids.begin()) : model::TrackMark::off();
}

std::int32_t clampedSeconds(double seconds)
{
    if (!(seconds > 0)) {
        return 0;
    }
    const double limit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(std::round(seconds), limit));
}

} // namespace

void PlayerBridge::State::reportFlags(TrackKind kind, const Track& track)
{
    // A track without flags is what a server assumes of a track not told.
    if (track.flags != 0) {
        server_->setTrackFlags(kind, static_cast<std::int32_t>(track.id), track.flags);
    }
}

bool PlayerBridge::State::sendCurrent(TrackKind kind, std::optional<std::int64_t> id)
{
    return kind == TrackKind::Audio
               ? check(server_->setCurrentAudioTrack(markOf(audioIds_, id)), "SetCurrentAudioTrack")
               : check(server_->setCurrentSubtitleTrack(markOf(subtitleIds_, id)), "SetCurrentSubtitleTrack");
}

void PlayerBridge::State::reportMovie(const Movie& movie)
{
    collectStartedServers();
    collectReports();
    reported_ = false;
    if (!started_ || shutDown_) {
        return;
    }
    bool activated = false;
    if (lost_) {
        if (!activateAgain()) {
            return;
        }
        activated = true;
    }
    reportContents(movie);
    // A server that ended while nothing was called is found out only now.
    if (lost_ && !activated && activateAgain()) {
        reportContents(movie);
    }
    if (connected()) {
        server_->dropUnaskedMessages();
    }
}

void PlayerBridge::State::reportContents(const Movie& movie)
{
    audioIds_.clear();
    subtitleIds_.clear();
    // The first call waits: a server that is gone is found out here, before
    // anything is sent to it.
    if (!check(server_->clearContents(), "ClearContents")) {
        return;
    }
    // The reports up to ContentsComplete are sent without waiting (see
    // SettingsManagerClient); the errors of a server that refuses one are
    // dropped unread after the report.
    server_->setTitle(movie.title);
    const MediaIdentity& identity = movie.identity;
    if (!identity.movie.empty() || !identity.series.empty()) {
        server_->setMediaIdentity(identity.movie, identity.series);
    }
    if (!identity.fileName.empty()) {
        server_->setFileName(identity.fileName);
    }
    for (const Track& track : movie.tracks.audio) {
        server_->addAudioTrack(static_cast<std::int32_t>(track.id), track.name, track.language);
        reportFlags(TrackKind::Audio, track);
        audioIds_.push_back(track.id);
    }
    for (const Track& track : movie.tracks.subtitles) {
        server_->addSubtitleTrack(static_cast<std::int32_t>(track.id), track.name, track.language);
        reportFlags(TrackKind::Subtitle, track);
        subtitleIds_.push_back(track.id);
    }
    for (const Entry& chapter : movie.chapters) {
        server_->addChapter(chapter.id, chapter.name);
    }
    for (const Entry& menu : movie.menus) {
        server_->addMenu(menu.id, menu.name);
    }
    if (movie.duration) {
        server_->setDuration(clampedSeconds(*movie.duration));
    }
    if (movie.fileSize) {
        server_->setFileSize(*movie.fileSize);
    }
    // The Video Information lists are filled from what was reported before the
    // blob; the tray's menus from what was reported before ContentsComplete.
    server_->setMetadata(metadataBlob(movie.metadata));
    if (!check(server_->contentsComplete(), "ContentsComplete")) {
        return;
    }
    // The tracks the player plays get their check marks now, when the menus
    // exist. A choice of the preferred languages that follows as a command is
    // reported when the player applies it.
    if (!audioIds_.empty() && !sendCurrent(TrackKind::Audio, movie.tracks.currentAudio)) {
        return;
    }
    if (!subtitleIds_.empty() && !sendCurrent(TrackKind::Subtitle, movie.tracks.currentSubtitle)) {
        return;
    }
    reported_ = true;
}

bool PlayerBridge::State::addNew(TrackKind kind, const std::vector<Track>& tracks)
{
    std::vector<std::int64_t>& ids = kind == TrackKind::Audio ? audioIds_ : subtitleIds_;
    bool added = false;
    for (const Track& track : tracks) {
        if (std::find(ids.begin(), ids.end(), track.id) != ids.end()) {
            continue;
        }
        const auto id = static_cast<std::int32_t>(track.id);
        if (kind == TrackKind::Audio) {
            server_->addAudioTrack(id, track.name, track.language);
        } else {
            server_->addSubtitleTrack(id, track.name, track.language);
        }
        reportFlags(kind, track);
        ids.push_back(track.id);
        added = true;
    }
    return added;
}

void PlayerBridge::State::reportTracks(const MovieTracks& tracks)
{
    collectStartedServers();
    collectReports();
    if (!reported_ || !connected()) {
        return; // the movie's own report lists what it has
    }
    // The server shows a track added after ContentsComplete at once, the
    // check marks as they were; the player's choice of the new track may have
    // been reported before its track was known, as "Off". The current track
    // of a kind that grew is reported again, which also waits for the adds.
    const bool audioAdded = addNew(TrackKind::Audio, tracks.audio);
    const bool subtitleAdded = addNew(TrackKind::Subtitle, tracks.subtitles);
    if (audioAdded && !sendCurrent(TrackKind::Audio, tracks.currentAudio)) {
        return;
    }
    if (subtitleAdded) {
        sendCurrent(TrackKind::Subtitle, tracks.currentSubtitle);
    }
    if (connected()) {
        server_->dropUnaskedMessages();
    }
}

void PlayerBridge::State::reportCurrent(TrackKind kind, std::optional<std::int64_t> id)
{
    collectStartedServers();
    // The player's own switch: its answer is awaited apart, so that a
    // command the server leaves meanwhile is not held back by it.
    collectReports();
    if (!connected()) {
        return;
    }
    if (kind == TrackKind::Audio && !audioIds_.empty()) {
        check(server_->reportCurrentAudioTrack(markOf(audioIds_, id)), "SetCurrentAudioTrack");
    } else if (kind == TrackKind::Subtitle && !subtitleIds_.empty()) {
        check(server_->reportCurrentSubtitleTrack(markOf(subtitleIds_, id)), "SetCurrentSubtitleTrack");
    }
    awaitReports();
}

void PlayerBridge::State::reportIdle()
{
    collectStartedServers();
    collectReports();
    if (!connected()) {
        return;
    }
    // Nothing plays: the stopped movie's tracks leave the tray, as a choice
    // there would become the player's choice for the next movie (an audio
    // track that movie lacks would leave it silent).
    audioIds_.clear();
    subtitleIds_.clear();
    reported_ = false;
    check(server_->clearContents(), "ClearContents");
}

} // namespace quor::bridge
