// The bridge's player side: what mpv plays, reported to the settings manager
// (the loaded file's contents, tracks added while it plays, the tracks mpv
// switches to, and mpv going idle).

#include "mpv/Bridge.h"

#include "mpv/MovieContents.h"

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quor::mpv {

namespace {

// The mark for the track mpv names by its id (`aid` or `sid`): the track at
// its place among the tracks reported; "Off" for none (`no`) and for a track
// that was not reported.
model::TrackMark markOf(const std::vector<std::int64_t>& ids, const char* value)
{
    if (value == nullptr) {
        return model::TrackMark::off();
    }
    char* end = nullptr;
    const long long id = std::strtoll(value, &end, 10);
    if (end == value || *end != '\0') {
        return model::TrackMark::off();
    }
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found != ids.end() ? model::TrackMark::track(found - ids.begin()) : model::TrackMark::off();
}

// The mark of the track mpv plays now (`aid` or `sid`).
model::TrackMark currentMark(mpv_handle* mpv, const char* property, const std::vector<std::int64_t>& ids)
{
    char* value = mpv_get_property_string(mpv, property);
    const model::TrackMark mark = markOf(ids, value);
    mpv_free(value);
    return mark;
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

void Bridge::reportFlags(SettingsManagerClient::TrackKind kind, const TrackEntry& track)
{
    // A track without flags is what a server assumes of a track not told.
    if (track.flags != 0) {
        server_->setTrackFlags(kind, static_cast<std::int32_t>(track.id), track.flags);
    }
}

void Bridge::reportLoadedFile()
{
    reported_ = false;
    bool activated = false;
    if (lost_) {
        if (!activateAgain()) {
            return;
        }
        activated = true;
    }
    reportContents();
    // A server that ended while nothing was called is found out only now.
    if (lost_ && !activated && activateAgain()) {
        reportContents();
    }
    if (server_ && !lost_) {
        server_->dropUnaskedMessages();
    }
}

void Bridge::reportContents()
{
    const MovieContents contents = readMovieContents(mpv_);
    audioIds_.clear();
    subtitleIds_.clear();
    if (!check(server_->clearContents(), "ClearContents") || !check(server_->setTitle(contents.title), "SetTitle")) {
        return;
    }
    // Sent without waiting (see SettingsManagerClient); the errors of an
    // older server without the second interface are dropped unread after
    // the report.
    if (!contents.identity.movie.empty() || !contents.identity.series.empty()) {
        server_->setMediaIdentity(contents.identity.movie, contents.identity.series);
    }
    if (!contents.identity.fileName.empty()) {
        server_->setFileName(contents.identity.fileName);
    }
    for (const TrackEntry& track : contents.audioTracks) {
        if (!check(server_->addAudioTrack(static_cast<std::int32_t>(track.id), track.name, track.language),
                   "AddAudioTrack")) {
            return;
        }
        reportFlags(SettingsManagerClient::TrackKind::Audio, track);
        audioIds_.push_back(track.id);
    }
    for (const TrackEntry& track : contents.subtitleTracks) {
        if (!check(server_->addSubtitleTrack(static_cast<std::int32_t>(track.id), track.name, track.language),
                   "AddSubtitleTrack")) {
            return;
        }
        reportFlags(SettingsManagerClient::TrackKind::Subtitle, track);
        subtitleIds_.push_back(track.id);
    }
    for (std::size_t index = 0; index < contents.chapters.size(); ++index) {
        if (!check(server_->addChapter(chapterId(index), contents.chapters[index]), "AddChapter")) {
            return;
        }
    }
    disc_ = contents.disc;
    for (const DiscTitle& title : contents.discTitles) {
        if (!check(server_->addMenu(menuId(title.number), discTitleName(title)), "AddMenu")) {
            return;
        }
    }
    if (contents.duration && !check(server_->setDuration(clampedSeconds(*contents.duration)), "SetDuration")) {
        return;
    }
    if (contents.fileSize && !check(server_->setFileSize(*contents.fileSize), "SetFileSize")) {
        return;
    }
    // The Video Information lists are filled from what was reported before the
    // blob; the tray's menus from what was reported before ContentsComplete.
    if (!check(server_->setMetadata(bridge::metadataBlob(contents.metadata)), "SetMetadata") ||
        !check(server_->contentsComplete(), "ContentsComplete")) {
        return;
    }
    // The tracks mpv plays get their check marks now: what mpv reported of
    // `aid` and `sid` while the file loaded came before the menus existed or
    // need not name those tracks. A choice of the preferred languages that
    // follows as a command is reported when mpv applies it.
    if (!audioIds_.empty() &&
        !check(server_->setCurrentAudioTrack(currentMark(mpv_, "aid", audioIds_)), "SetCurrentAudioTrack")) {
        return;
    }
    if (!subtitleIds_.empty() &&
        !check(server_->setCurrentSubtitleTrack(currentMark(mpv_, "sid", subtitleIds_)), "SetCurrentSubtitleTrack")) {
        return;
    }
    reported_ = true;
}

void Bridge::reportAddedTracks()
{
    if (!reported_) {
        return; // the file's own report lists what it has
    }
    const MovieContents now = readMovieTracks(mpv_);
    // Reports the tracks of `tracks` not among `ids` and notes in `added`
    // whether there were any; answers false when a call failed.
    const auto addNew = [this](const std::vector<TrackEntry>& tracks, std::vector<std::int64_t>& ids, bool audio,
                               bool* added) {
        for (const TrackEntry& track : tracks) {
            if (std::find(ids.begin(), ids.end(), track.id) != ids.end()) {
                continue;
            }
            const auto id = static_cast<std::int32_t>(track.id);
            if (!(audio ? check(server_->addAudioTrack(id, track.name, track.language), "AddAudioTrack")
                        : check(server_->addSubtitleTrack(id, track.name, track.language), "AddSubtitleTrack"))) {
                return false;
            }
            reportFlags(audio ? SettingsManagerClient::TrackKind::Audio : SettingsManagerClient::TrackKind::Subtitle,
                        track);
            ids.push_back(track.id);
            *added = true;
        }
        return true;
    };
    // The server shows a track added after ContentsComplete at once, the
    // check marks as they were; mpv's choice of the new track (`sub-add …
    // select`) may have been reported before its track was known, as "Off".
    bool audioAdded = false;
    bool subtitleAdded = false;
    if (!addNew(now.audioTracks, audioIds_, true, &audioAdded) ||
        !addNew(now.subtitleTracks, subtitleIds_, false, &subtitleAdded)) {
        return;
    }
    if (audioAdded &&
        !check(server_->setCurrentAudioTrack(currentMark(mpv_, "aid", audioIds_)), "SetCurrentAudioTrack")) {
        return;
    }
    if (subtitleAdded) {
        check(server_->setCurrentSubtitleTrack(currentMark(mpv_, "sid", subtitleIds_)), "SetCurrentSubtitleTrack");
    }
    if (!lost_) {
        server_->dropUnaskedMessages();
    }
}

void Bridge::reportIdle(const mpv_event_property& property)
{
    if (property.format != MPV_FORMAT_FLAG || property.data == nullptr || *static_cast<int*>(property.data) == 0) {
        return;
    }
    // Nothing plays: the stopped file's tracks leave the tray, as a choice
    // there would become mpv's option for the next file (an audio track that
    // file lacks would leave it silent).
    audioIds_.clear();
    subtitleIds_.clear();
    disc_.reset();
    reported_ = false;
    check(server_->clearContents(), "ClearContents");
}

void Bridge::reportCurrentTrack(const mpv_event_property& property)
{
    if (property.format != MPV_FORMAT_STRING || property.data == nullptr) {
        return;
    }
    const char* value = *static_cast<char**>(property.data);
    if (std::strcmp(property.name, "aid") == 0 && !audioIds_.empty()) {
        check(server_->setCurrentAudioTrack(markOf(audioIds_, value)), "SetCurrentAudioTrack");
    } else if (std::strcmp(property.name, "sid") == 0 && !subtitleIds_.empty()) {
        check(server_->setCurrentSubtitleTrack(markOf(subtitleIds_, value)), "SetCurrentSubtitleTrack");
    }
}

} // namespace quor::mpv
