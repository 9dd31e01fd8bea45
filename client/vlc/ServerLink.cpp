/*
 * Keeps one player registered with a settings manager reached over a bus, both as a decoder and as
 * a demultiplexer. connect() opens the bus once and activate() obtains and registers a server;
 * readyForMovie() repeats only the second step after a loss. Most server calls pass through
 * check(), whose lost_ flag then makes connected() false and turns the public calls into no-ops.
 * report() fills audioIds_ and subtitleIds_ in the order the tracks were accepted, and later
 * current-track reports look positions up there, so it has to come first. Events only mark work as
 * pending; the caller then fetches commands or decoder settings.
 */
#include "vlc/ServerLink.h"

#include "mpv/ServerActivation.h"

#include "platform/NamedEvent.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quor::vlc {

namespace {

using mpv::SettingsManagerClient;

// The mark is a position in the reported list, counted from 0, not VLC's id: with ids {48512,
// 48513}, 48513 gives track(1). An id that was not reported gives off().
model::TrackMark markOf(const std::vector<std::int64_t>& ids, std::int64_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found != ids.end() ? model::TrackMark::track(found - ids.begin()) : model::TrackMark::off();
}

std::int32_t clampedSeconds(double seconds)
{
    // Written as a negated comparison so that NaN lands here too, along with zero and negative
    // lengths.
    if (!(seconds > 0)) {
        return 0;
    }
    // The cap is applied while the value is still a double, because casting one beyond the int32
    // range is undefined. 5400.6 becomes 5401, infinity becomes 2147483647.
    const double limit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(std::round(seconds), limit));
}

} // namespace

ServerLink::ServerLink(Log log, std::function<void()> wake) : log_(std::move(log)), wake_(std::move(wake)) {}

ServerLink::~ServerLink()
{
    disconnect();
}

// The server call has already run when its result arrives here, so callers chain checks with && to
// keep a later call from being made after a failure. Once lost_ is set even a successful call
// answers false. Needs a non-null server_, whose error() goes into the line.
bool ServerLink::check(bool ok, const char* call)
{
    if (!ok && !lost_) {
        lost_ = true;
        log_(std::string("lost the settings manager: ") + call + " answered " + server_->error() +
             "; playing on without it");
    }
    return ok && !lost_;
}

bool ServerLink::connect()
{
    // A bus that does not open here stays closed, which readyForMovie() takes as the sign never to
    // try again.
    if (!bus_.open()) {
        log_("settings manager not available: " + bus_.error());
        lost_ = true;
        return false;
    }
    if (!activate()) {
        lost_ = true;
        return false;
    }
    return true;
}

bool ServerLink::activate()
{
    mpv::ServerActivation activation(bus_);
    mpv::ActivatedObject object;
    if (const std::string failure =
            activation.createInstance(mpv::kSettingsManagerClsid, mpv::kSettingsManagerIid, &object);
        !failure.empty()) {
        log_("settings manager not available: " + failure);
        return false;
    }
    // Noted before registration, so that a server which starts but then refuses a client is still
    // collected as a child process.
    if (const pid_t started = activation.takeStartedServer(); started > 0) {
        startedServers_.push_back(started);
    }
    server_ = std::make_unique<SettingsManagerClient>(bus_.bus(), object);
    // Has to be cleared before the registrations, since check() answers false as long as it is
    // set. If one of them fails, server_ stays set with lost_ true, and the next readyForMovie()
    // replaces it.
    lost_ = false;
    const auto pid = static_cast<std::int32_t>(getpid());
    std::string decoderEvent;
    std::string demuxEvent;
    if (!check(server_->registerDecoder(pid, &decoderEvent), "RegisterDecoder") ||
        !check(server_->registerDemux(pid, &demuxEvent), "RegisterDemux")) {
        return false;
    }
    playbackConfiguration_ = std::make_unique<mpv::PlaybackConfigurationCall>(object, log_);
    // An event that cannot be opened costs only what it would have announced: the waiter stays
    // null, the pending queries allow for that, and activation still succeeds.
    const auto watch = [this](const std::string& name, const char* what) -> std::unique_ptr<mpv::EventWaiter> {
        platform::NamedEvent event = platform::NamedEvent::create(bus_.busId(), name);
        if (!event.isOpen()) {
            log_(std::string(what) + " will not reach this player: cannot open the event " + name + " (" +
                 event.error().message() + ")");
            return nullptr;
        }
        return std::make_unique<mpv::EventWaiter>(std::move(event), wake_);
    };
    decoderSettings_ = watch(decoderEvent, "new decoder settings");
    commands_ = watch(demuxEvent, "the tray's commands");
    // Makes the next decoderSettingsPending() true without an event, so that a newly activated
    // server's settings are fetched once, after a reactivation too.
    decoderSettingsDue_ = true;
    return true;
}

bool ServerLink::readyForMovie()
{
    collectStartedServers();
    if (server_ != nullptr && !lost_) {
        return true;
    }
    if (!bus_.isOpen()) {
        return false; // no bus at start: out of the way for the whole run
    }
    // Everything tied to the lost server goes before a new one is activated. The id lists go as
    // well, because the new server has been told of no tracks and old positions would mark the
    // wrong ones.
    playbackConfiguration_.reset();
    commands_.reset();
    decoderSettings_.reset();
    server_.reset();
    audioIds_.clear();
    subtitleIds_.clear();
    if (!activate()) {
        lost_ = true;
        return false;
    }
    return true;
}

void ServerLink::disconnect()
{
    // VLC's quit does not wait for the dialog: its call is abandoned.
    playbackConfiguration_.reset();
    commands_.reset();
    decoderSettings_.reset();
    // Unregisters in the reverse order of activate(). A second run, such as the destructor's after
    // an explicit disconnect(), finds server_ null and makes no calls.
    if (server_ != nullptr && !lost_) {
        // One failed call gives the server up, so that one that hangs costs
        // the quit one call's time-out.
        if (check(server_->unregisterDemux(), "UnregisterDemux") &&
            check(server_->unregisterDecoder(), "UnregisterDecoder")) {
            check(server_->release(), "Release");
        }
    }
    server_.reset();
    lost_ = true;
    collectStartedServers();
}

void ServerLink::collectStartedServers()
{
    // With WNOHANG a server still running answers 0 and stays listed for the next round; one that
    // has exited answers its own pid, is reaped and drops out.
    std::erase_if(startedServers_, [](pid_t server) { return waitpid(server, nullptr, WNOHANG) == server; });
}

bool ServerLink::addTrack(const VlcTrack& track, bool audio)
{
    const auto id = static_cast<std::int32_t>(track.id);
    if (!(audio ? check(server_->addAudioTrack(id, track.name, track.language), "AddAudioTrack")
                : check(server_->addSubtitleTrack(id, track.name, track.language), "AddSubtitleTrack"))) {
        return false;
    }
    // The result is not checked: flags that fail to arrive neither lose the server nor keep the
    // track out of the list.
    if (track.flags != 0) {
        server_->setTrackFlags(audio ? SettingsManagerClient::TrackKind::Audio : SettingsManagerClient::TrackKind::Subtitle,
                               id, track.flags);
    }
    (audio ? audioIds_ : subtitleIds_).push_back(track.id);
    return true;
}

bool ServerLink::report(const VlcMovie& movie)
{
    if (!connected()) {
        return false;
    }
    // Emptied before the first call, so that a report that breaks off leaves only this movie's
    // accepted tracks behind.
    audioIds_.clear();
    subtitleIds_.clear();
    if (!check(server_->clearContents(), "ClearContents") || !check(server_->setTitle(movie.title), "SetTitle")) {
        return false;
    }
    // Identity and file name are extras: their results are ignored and the report goes on.
    if (!movie.identity.movie.empty() || !movie.identity.series.empty()) {
        server_->setMediaIdentity(movie.identity.movie, movie.identity.series);
    }
    if (!movie.identity.fileName.empty()) {
        server_->setFileName(movie.identity.fileName);
    }
    for (const VlcTrack& track : movie.audioTracks) {
        if (!addTrack(track, true)) {
            return false;
        }
    }
    for (const VlcTrack& track : movie.subtitleTracks) {
        if (!addTrack(track, false)) {
            return false;
        }
    }
    // Chapters are numbered from 1 here, so movie.chapters[0] is sent as 1; VlcControl::apply
    // takes the 1 off again for VLC.
    for (std::size_t index = 0; index < movie.chapters.size(); ++index) {
        if (!check(server_->addChapter(static_cast<std::int32_t>(index + 1), movie.chapters[index]), "AddChapter")) {
            return false;
        }
    }
    for (const VlcMenu& menu : movie.menus) {
        if (!check(server_->addMenu(menu.id, menu.name), "AddMenu")) {
            return false;
        }
    }
    if (movie.duration && !check(server_->setDuration(clampedSeconds(*movie.duration)), "SetDuration")) {
        return false;
    }
    if (movie.fileSize && !check(server_->setFileSize(*movie.fileSize), "SetFileSize")) {
        return false;
    }
    // ContentsComplete comes last and is skipped when the metadata fails.
    const bool complete = check(server_->setMetadata(mpv::metadataBlob(movie.metadata)), "SetMetadata") &&
                          check(server_->contentsComplete(), "ContentsComplete");
    if (complete) {
        server_->dropUnaskedMessages();
    }
    return complete;
}

bool ServerLink::reportAdded(const VlcMovie& tracks, bool* audioAdded, bool* subtitleAdded)
{
    // ids refers to the very list addTrack() appends to, so an id that occurs twice in the new
    // tracks is added once. With {1, 2} reported, {1, 2, 5} sends only 5. The flags are only ever
    // set to true, so the caller starts them at false; they may be true even when a later track
    // fails.
    const auto addNew = [this](const std::vector<VlcTrack>& list, bool audio, bool* added) {
        const std::vector<std::int64_t>& ids = audio ? audioIds_ : subtitleIds_;
        for (const VlcTrack& track : list) {
            if (std::find(ids.begin(), ids.end(), track.id) == ids.end()) {
                if (!addTrack(track, audio)) {
                    return false;
                }
                *added = true;
            }
        }
        return true;
    };
    return connected() && addNew(tracks.audioTracks, true, audioAdded) &&
           addNew(tracks.subtitleTracks, false, subtitleAdded);
}

bool ServerLink::reportCurrentAudio(std::int64_t id)
{
    return connected() && check(server_->setCurrentAudioTrack(markOf(audioIds_, id)), "SetCurrentAudioTrack");
}

bool ServerLink::reportCurrentSubtitle(std::int64_t id)
{
    return connected() &&
           check(server_->setCurrentSubtitleTrack(markOf(subtitleIds_, id)), "SetCurrentSubtitleTrack");
}

bool ServerLink::clearContents()
{
    // Forgotten even without a server, so hasAudio() and hasSubtitles() turn false either way.
    audioIds_.clear();
    subtitleIds_.clear();
    return connected() && check(server_->clearContents(), "ClearContents");
}

bool ServerLink::commandsPending()
{
    if (commands_ == nullptr || !commands_->takePending()) {
        return false;
    }
    // A failed wait is dropped after one line, yet this round still answers connected(), giving
    // the caller one more fetch.
    if (commands_->failed()) {
        log_("the tray's commands no longer reach this player: waiting on its event failed");
        commands_.reset();
    }
    return connected();
}

std::vector<std::pair<std::string, std::int32_t>> ServerLink::takeCommands()
{
    std::vector<std::pair<std::string, std::int32_t>> commands;
    std::string command;
    std::int32_t argument = 0;
    // An empty command word ends the queue. If a call fails midway, the commands already taken are
    // still returned, in order.
    while (connected() && check(server_->getCommand(&command, &argument), "GetCommand") && !command.empty()) {
        commands.emplace_back(command, argument);
    }
    return commands;
}

bool ServerLink::decoderSettingsPending()
{
    // The due mark is used up here even if the link turns out to be lost; activate() sets it
    // again.
    bool pending = std::exchange(decoderSettingsDue_, false);
    if (decoderSettings_ != nullptr && decoderSettings_->takePending()) {
        pending = true;
        if (decoderSettings_->failed()) {
            log_("new decoder settings no longer reach this player: waiting on its event failed");
            decoderSettings_.reset();
        }
    }
    return pending && connected();
}

std::optional<DecoderValues> ServerLink::fetchDecoderSettings()
{
    std::vector<std::int32_t> answer;
    bool filled = false;
    if (!connected() || !check(server_->getDecoderSettings(&answer, &filled), "GetDecoderSettings")) {
        return std::nullopt;
    }
    if (!filled) {
        log_("the settings manager could not read the decoder settings; VLC's picture is left as it is");
        return std::nullopt;
    }
    DecoderValues values{};
    // The array's size is fixed, so a longer answer would be copied past its end and a shorter one
    // would leave zeros as settings. Unlike a failed call, this does not give the server up.
    if (answer.size() != values.size()) {
        log_("the decoder settings came as " + std::to_string(answer.size()) + " values instead of " +
             std::to_string(values.size()) + "; VLC's picture is left as it is");
        return std::nullopt;
    }
    std::copy(answer.begin(), answer.end(), values.begin());
    return values;
}

void ServerLink::showPlaybackConfiguration()
{
    if (connected() && playbackConfiguration_ != nullptr) {
        playbackConfiguration_->start();
    }
}

} // namespace quor::vlc
