// A stand-in for the player bridge's implementation while it is written:
// bridge::PlayerBridge on the mpv plug-in's protocol classes. It goes when
// client/bridge brings its own.

#include "bridge/PlayerBridge.h"

#include "mpv/BusConnection.h"
#include "mpv/EventWaiter.h"
#include "mpv/PlaybackConfigurationCall.h"
#include "mpv/ServerActivation.h"
#include "mpv/SettingsManagerClient.h"

#include "platform/NamedEvent.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quor::bridge {

namespace {

// Turns a track id into its position in the list of reported ids: with ids 3 and 7, id 7 becomes
// track 1. No id, or one that was not reported, becomes "off".
model::TrackMark markOf(const std::vector<std::int64_t>& ids, std::optional<std::int64_t> id)
{
    const auto found = id ? std::find(ids.begin(), ids.end(), *id) : ids.end();
    return found != ids.end() ? model::TrackMark::track(found - ids.begin()) : model::TrackMark::off();
}

std::int32_t clampedSeconds(double seconds)
{
    // Written as a negated comparison so that NaN ends here too, along with zero and negative
    // times.
    if (!(seconds > 0)) {
        return 0;
    }
    const double limit = std::numeric_limits<std::int32_t>::max();
    // The limit is applied before the cast, because converting a double that does not fit into an
    // int32 is undefined. 90.5 becomes 91, and infinity becomes 2147483647.
    return static_cast<std::int32_t>(std::min(std::round(seconds), limit));
}

} // namespace

// Holds the link to the settings manager and what has been told to it. A server can be used while
// server_ is set and lost_ is false; report() and addTrack() rely on their callers for that.
// check() ends the link at the first failed call, and reportMovie() is the place where a new one
// is made.
class PlayerBridge::State {
public:
    explicit State(PlayerCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

    PlayerCallbacks callbacks_;
    // Declared before the objects built on it, so that it is destroyed after them.
    mpv::BusConnection bus_;
    std::unique_ptr<mpv::SettingsManagerClient> server_;
    std::unique_ptr<mpv::EventWaiter> commands_;
    std::unique_ptr<mpv::EventWaiter> decoderSettings_;
    std::unique_ptr<mpv::PlaybackConfigurationCall> playbackConfiguration_;
    // Ids in the order in which the server accepted them. markOf() sends positions in these lists,
    // so the order must not change while a movie is reported.
    std::vector<std::int64_t> audioIds_;
    std::vector<std::int64_t> subtitleIds_;
    // Servers started on behalf of this player are its child processes; they stay listed until
    // collect() has reaped them.
    std::vector<pid_t> startedServers_;
    // Set by a successful start(). Without it reportMovie() does not try to reach a server.
    bool started_ = false;
    bool lost_ = true;
    // True once report() has sent a whole movie; track changes are passed on only while it is set.
    bool reported_ = false;
    bool shutDown_ = false;

    void log(const std::string& line) { callbacks_.log(line); }

    // Takes the result of a call already made. The first failure marks the server as lost and is
    // logged; later ones stay silent because lost_ is set by then. The result is also false when
    // the call succeeded but the server had been lost before.
    bool check(bool ok, const char* call)
    {
        if (!ok && !lost_) {
            lost_ = true;
            log(std::string("lost the settings manager: ") + call + " answered " + server_->error() +
                "; playing on without it");
            collect(); // a server this player started and that died
        }
        return ok && !lost_;
    }

    // Tells what the last checked call showed and asks nothing, so a server that died since then
    // still counts as connected.
    bool connected() const { return server_ != nullptr && !lost_; }

    void collect()
    {
        // WNOHANG keeps this from blocking. waitpid() returns the pid for an ended child, which is
        // then removed, and 0 for a running one, which stays listed.
        std::erase_if(startedServers_, [](pid_t server) { return waitpid(server, nullptr, WNOHANG) == server; });
    }

    // Forgets all that belonged to one server, so that activate() can start afresh.
    // startedServers_ is kept, because an old process may still have to be reaped.
    void drop()
    {
        playbackConfiguration_.reset();
        commands_.reset();
        decoderSettings_.reset();
        server_.reset();
        audioIds_.clear();
        subtitleIds_.clear();
        reported_ = false;
    }

    // Gets the server object, registers this player for both roles, then opens the two events
    // whose names the registrations returned. An event that cannot be opened costs just its own
    // messages and does not make the activation fail.
    bool activate()
    {
        mpv::ServerActivation activation(bus_);
        mpv::ActivatedObject object;
        if (const std::string failure =
                activation.createInstance(mpv::kSettingsManagerClsid, mpv::kSettingsManagerIid, &object);
            !failure.empty()) {
            log("settings manager not available: " + failure);
            lost_ = true;
            return false;
        }
        // Only a real pid may enter the list: waitpid() takes 0 and -1 as a request for other
        // children.
        if (const pid_t started = activation.takeStartedServer(); started > 0) {
            startedServers_.push_back(started);
        }
        server_ = std::make_unique<mpv::SettingsManagerClient>(bus_.bus(), object);
        lost_ = false;
        const auto pid = static_cast<std::int32_t>(getpid());
        std::string decoderEvent;
        std::string demuxEvent;
        if (!check(server_->registerDecoder(pid, &decoderEvent), "RegisterDecoder") ||
            !check(server_->registerDemux(pid, &demuxEvent), "RegisterDemux")) {
            return false;
        }
        playbackConfiguration_ = std::make_unique<mpv::PlaybackConfigurationCall>(object, callbacks_.log);
        // Gives a null pointer when the event cannot be opened, which is why dispatch() tests both
        // waiters before using them.
        const auto watch = [this](const std::string& name, const char* what) -> std::unique_ptr<mpv::EventWaiter> {
            platform::NamedEvent event = platform::NamedEvent::create(bus_.busId(), name);
            if (!event.isOpen()) {
                log(std::string(what) + " will not reach this player: cannot open the event " + name + " (" +
                    event.error().message() + ")");
                return nullptr;
            }
            return std::make_unique<mpv::EventWaiter>(std::move(event), callbacks_.wake);
        };
        decoderSettings_ = watch(decoderEvent, "new decoder settings");
        commands_ = watch(demuxEvent, "the tray's commands");
        // Fetches the settings once right away, so that the player need not wait for the first
        // event.
        deliverDecoderSettings();
        // Asked again because fetching the settings may just have lost the server.
        return connected();
    }

    // A failed call loses the server. An answer that is not filled in or has the wrong length is
    // just logged, and the link stays up.
    void deliverDecoderSettings()
    {
        std::vector<std::int32_t> answer;
        bool filled = false;
        if (!connected() || !check(server_->getDecoderSettings(&answer, &filled), "GetDecoderSettings")) {
            return;
        }
        if (!filled) {
            log("the settings manager could not read the decoder settings; the picture is left as it is");
            return;
        }
        DecoderValues values{};
        // Must precede the copy, since a longer answer would be written past the end of values.
        if (answer.size() != values.size()) {
            log("the decoder settings came as " + std::to_string(answer.size()) + " values instead of " +
                std::to_string(values.size()) + "; the picture is left as it is");
            return;
        }
        std::copy(answer.begin(), answer.end(), values.begin());
        callbacks_.decoderSettings(values);
    }

    bool addTrack(const Track& track, bool audio)
    {
        const auto id = static_cast<std::int32_t>(track.id);
        if (!(audio ? check(server_->addAudioTrack(id, track.name, track.language), "AddAudioTrack")
                    : check(server_->addSubtitleTrack(id, track.name, track.language), "AddSubtitleTrack"))) {
            return false;
        }
        // The answer is not given to check(), so a failure here does not count as losing the
        // server.
        if (track.flags != 0) {
            server_->setTrackFlags(audio ? mpv::SettingsManagerClient::TrackKind::Audio
                                         : mpv::SettingsManagerClient::TrackKind::Subtitle,
                                   id, track.flags);
        }
        (audio ? audioIds_ : subtitleIds_).push_back(track.id);
        return true;
    }

    // Sends a movie from scratch: clear, describe, declare complete, then mark the current tracks,
    // whose positions exist only after the tracks were added. Any checked call that fails ends it
    // with reported_ still false, so reportTracks() does not build on half a movie.
    bool report(const Movie& movie)
    {
        audioIds_.clear();
        subtitleIds_.clear();
        reported_ = false;
        if (!check(server_->clearContents(), "ClearContents") || !check(server_->setTitle(movie.title), "SetTitle")) {
            return false;
        }
        if (!movie.identity.movie.empty() || !movie.identity.series.empty()) {
            server_->setMediaIdentity(movie.identity.movie, movie.identity.series);
        }
        if (!movie.identity.fileName.empty()) {
            server_->setFileName(movie.identity.fileName);
        }
        for (const Track& track : movie.tracks.audio) {
            if (!addTrack(track, true)) {
                return false;
            }
        }
        for (const Track& track : movie.tracks.subtitles) {
            if (!addTrack(track, false)) {
                return false;
            }
        }
        for (const Entry& chapter : movie.chapters) {
            if (!check(server_->addChapter(chapter.id, chapter.name), "AddChapter")) {
                return false;
            }
        }
        for (const Entry& menu : movie.menus) {
            if (!check(server_->addMenu(menu.id, menu.name), "AddMenu")) {
                return false;
            }
        }
        // An unknown duration or file size is left out instead of being sent as 0.
        if (movie.duration && !check(server_->setDuration(clampedSeconds(*movie.duration)), "SetDuration")) {
            return false;
        }
        if (movie.fileSize && !check(server_->setFileSize(*movie.fileSize), "SetFileSize")) {
            return false;
        }
        if (!check(server_->setMetadata(metadataBlob(movie.metadata)), "SetMetadata") ||
            !check(server_->contentsComplete(), "ContentsComplete")) {
            return false;
        }
        // Without tracks there is no position to mark, so nothing is sent.
        if (!audioIds_.empty() &&
            !check(server_->setCurrentAudioTrack(markOf(audioIds_, movie.tracks.currentAudio)), "SetCurrentAudioTrack")) {
            return false;
        }
        if (!subtitleIds_.empty() && !check(server_->setCurrentSubtitleTrack(markOf(subtitleIds_, movie.tracks.currentSubtitle)),
                                            "SetCurrentSubtitleTrack")) {
            return false;
        }
        server_->dropUnaskedMessages();
        reported_ = true;
        return true;
    }
};

PlayerBridge::PlayerBridge(PlayerCallbacks callbacks) : state_(std::make_unique<State>(std::move(callbacks))) {}

// shutdown() returns at once when it has run before, so the owner may also call it earlier.
PlayerBridge::~PlayerBridge()
{
    shutdown();
}

bool PlayerBridge::start()
{
    State& s = *state_;
    if (!s.bus_.open()) {
        s.log("settings manager not available: " + s.bus_.error());
        return false;
    }
    s.started_ = s.activate();
    return s.started_;
}

// Reports the movie and replaces a lost server on the way. The movie is sent at most twice: a
// report that fails on the existing link gets one new activation and one more try, while a failure
// right after a fresh activation is left alone, so a server that keeps failing cannot cause a
// loop.
void PlayerBridge::reportMovie(const Movie& movie)
{
    State& s = *state_;
    s.collect();
    if (!s.started_ || s.shutDown_) {
        return;
    }
    bool activated = false;
    if (!s.connected()) {
        // The old client and waiters must go before activate() makes new ones.
        s.drop();
        if (!s.activate()) {
            return;
        }
        activated = true;
    }
    // A server that ended while nothing was called is found out only now.
    if (!s.report(movie) && !activated) {
        s.drop();
        if (s.activate()) {
            s.report(movie);
        }
    }
}

// Adds tracks that turned up after the movie was reported. With ids 1 and 2 known, a list of 1, 2
// and 5 sends just 5; tracks missing from the list are not withdrawn.
void PlayerBridge::reportTracks(const MovieTracks& tracks)
{
    State& s = *state_;
    if (!s.connected() || !s.reported_) {
        return;
    }
    const auto addNew = [&s](const std::vector<Track>& list, bool audio, bool* added) {
        for (const Track& track : list) {
            // A reference, so an id that addTrack() has just appended is found when the same list
            // names it again.
            const std::vector<std::int64_t>& ids = audio ? s.audioIds_ : s.subtitleIds_;
            if (std::find(ids.begin(), ids.end(), track.id) == ids.end()) {
                if (!s.addTrack(track, audio)) {
                    return false;
                }
                *added = true;
            }
        }
        return true;
    };
    bool audioAdded = false;
    bool subtitleAdded = false;
    if (!addNew(tracks.audio, true, &audioAdded) || !addNew(tracks.subtitles, false, &subtitleAdded)) {
        return;
    }
    // The current track is sent again because it may be one of the new ones, which was marked
    // "off" while its id was unknown.
    if (audioAdded) {
        reportCurrentAudioTrack(tracks.currentAudio);
    }
    if (subtitleAdded) {
        reportCurrentSubtitleTrack(tracks.currentSubtitle);
    }
    // The calls above may have lost the server.
    if (s.connected()) {
        s.server_->dropUnaskedMessages();
    }
}

void PlayerBridge::reportCurrentAudioTrack(std::optional<std::int64_t> id)
{
    State& s = *state_;
    if (s.connected() && s.reported_ && !s.audioIds_.empty()) {
        s.check(s.server_->setCurrentAudioTrack(markOf(s.audioIds_, id)), "SetCurrentAudioTrack");
    }
}

void PlayerBridge::reportCurrentSubtitleTrack(std::optional<std::int64_t> id)
{
    State& s = *state_;
    if (s.connected() && s.reported_ && !s.subtitleIds_.empty()) {
        s.check(s.server_->setCurrentSubtitleTrack(markOf(s.subtitleIds_, id)), "SetCurrentSubtitleTrack");
    }
}

// The local state is cleared even without a server, so track reports are ignored until the next
// movie is reported.
void PlayerBridge::reportIdle()
{
    State& s = *state_;
    s.audioIds_.clear();
    s.subtitleIds_.clear();
    s.reported_ = false;
    if (s.connected()) {
        s.check(s.server_->clearContents(), "ClearContents");
    }
}

// Clears just the flag: the server is not told and the id lists stay, but track changes are held
// back until the next full report.
void PlayerBridge::forgetMovie()
{
    state_->reported_ = false;
}

// Does the work that the events announce: new decoder settings first, then commands. A waiter that
// has failed is dropped after one message, so the message is not repeated.
void PlayerBridge::dispatch()
{
    State& s = *state_;
    s.collect();
    if (s.decoderSettings_ && s.decoderSettings_->takePending() && s.connected()) {
        s.deliverDecoderSettings();
        // The settings callback runs the player's code, which may call shutdown() and so reset the
        // waiter; the pointer is therefore tested again.
        if (s.decoderSettings_ && s.decoderSettings_->failed()) {
            s.log("new decoder settings no longer reach this player: waiting on its event failed");
            s.decoderSettings_.reset();
        }
    }
    if (s.commands_ && s.commands_->takePending() && s.connected()) {
        std::string word;
        std::int32_t argument = 0;
        // Fetches commands until an empty word says that there are no more, since one event may
        // stand for several. connected() is asked before every fetch, because a command may have
        // led to shutdown(), which leaves server_ null.
        while (s.connected() && s.check(s.server_->getCommand(&word, &argument), "GetCommand") && !word.empty()) {
            s.callbacks_.command(commandOf(word, argument));
        }
        if (s.commands_ && s.commands_->failed()) {
            s.log("the tray's commands no longer reach this player: waiting on its event failed");
            s.commands_.reset();
        }
    }
}

// False when there is no server or when the call could not be started.
bool PlayerBridge::showPlaybackConfiguration()
{
    State& s = *state_;
    return s.connected() && s.playbackConfiguration_ && s.playbackConfiguration_->start();
}

void PlayerBridge::shutdown()
{
    State& s = *state_;
    if (s.shutDown_) {
        return;
    }
    // Set before anything else, so that a nested call returns at once and reportMovie() makes no
    // new link.
    s.shutDown_ = true;
    s.playbackConfiguration_.reset();
    s.commands_.reset();
    s.decoderSettings_.reset();
    // Undoes the registrations in reverse order. A failure skips the remaining calls, as the
    // server is then taken as lost.
    if (s.connected() && s.check(s.server_->unregisterDemux(), "UnregisterDemux") &&
        s.check(s.server_->unregisterDecoder(), "UnregisterDecoder")) {
        s.check(s.server_->release(), "Release");
    }
    s.server_.reset();
    s.lost_ = true;
    // Does not wait: a server still running at this point is left running.
    s.collect();
}

bool PlayerBridge::connected() const
{
    return state_->connected();
}

// May stay true after the server was lost, because check() does not clear the flag; connected()
// has to be asked separately.
bool PlayerBridge::movieReported() const
{
    return state_->reported_;
}

} // namespace quor::bridge
