// The bridge's connection: activating the settings manager (again after it
// was lost), the commands and decoder settings it leaves for the player, the
// playback configuration and the end.

#include "bridge/BridgeState.h"

#include "bridge/ServerActivation.h"
#include "bridge/SettingsManagerWire.h"

#include "platform/NamedEvent.h"

#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace quor::bridge {

static_assert(PlayerBridge::kCallTimeout == BusConnection::callTimeout);
static_assert(PlayerBridge::kStartTimeout == ServerActivation::startTimeout);

PlayerBridge::State::State(PlayerCallbacks callbacks)
    : callbacks_(std::move(callbacks)), interrupt_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

PlayerBridge::State::~State()
{
    // The waiting threads, which write the descriptor, end first.
    commands_.reset();
    decoderSettings_.reset();
    if (interrupt_ >= 0) {
        close(interrupt_);
    }
}

void PlayerBridge::State::log(const std::string& line) const
{
    if (callbacks_.log) {
        callbacks_.log(line);
    }
}

bool PlayerBridge::State::check(bool ok, const char* call)
{
    if (!ok && !lost_) {
        lost_ = true;
        log(std::string("lost the settings manager: ") + call + " answered " + server_->error() +
            "; playing on without it");
    }
    return ok && !lost_;
}

bool PlayerBridge::State::start()
{
    if (shutDown_ || server_) {
        return connected();
    }
    if (!bus_.open()) {
        log("settings manager not available: " + bus_.error());
        return false;
    }
    if (!activate()) {
        return false;
    }
    started_ = true;
    applyDecoderSettings();
    return connected();
}

std::unique_ptr<EventWaiter> PlayerBridge::State::watch(const std::string& eventName, const char* what)
{
    platform::NamedEvent event = platform::NamedEvent::create(bus_.busId(), eventName);
    if (!event.isOpen()) {
        log(std::string(what) + " will not reach this player: cannot open the event " + eventName + " (" +
            event.error().message() + ")");
        return nullptr;
    }
    const std::function<void()>& wake = callbacks_.wake;
    const int interrupt = interrupt_;
    return std::make_unique<EventWaiter>(std::move(event), [&wake, interrupt] {
        if (interrupt >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = write(interrupt, &one, sizeof one);
        }
        if (wake) {
            wake();
        }
    });
}

bool PlayerBridge::State::activate()
{
    ServerActivation activation(bus_);
    ActivatedObject object;
    if (const std::string failure =
            activation.createInstance(wire::kSettingsManagerClsid, wire::IQuorSettingsManager::iid, &object);
        !failure.empty()) {
        log("settings manager not available: " + failure);
        return false;
    }
    if (const pid_t started = activation.takeStartedServer(); started > 0) {
        startedServers_.push_back(started);
    }
    server_ = std::make_unique<SettingsManagerClient>(bus_.bus(), object);
    const auto pid = static_cast<std::int32_t>(getpid());
    std::string decoderEvent;
    std::string demuxEvent;
    if (!check(server_->registerDecoder(pid, &decoderEvent), "RegisterDecoder") ||
        !check(server_->registerDemux(pid, &demuxEvent), "RegisterDemux")) {
        return false;
    }
    playbackConfiguration_ =
        std::make_unique<PlaybackConfigurationCall>(object, [this](const std::string& line) { log(line); });
    decoderSettings_ = watch(decoderEvent, "new decoder settings");
    commands_ = watch(demuxEvent, "the tray's commands");
    return true;
}

bool PlayerBridge::State::activateAgain()
{
    // What belonged to the lost server goes; a dialog it had open is abandoned.
    playbackConfiguration_.reset();
    commands_.reset();
    decoderSettings_.reset();
    server_.reset();
    lost_ = false;
    if (!activate()) {
        lost_ = true;
        return false;
    }
    // The player's picture keeps what it had; the plug-in applies what the
    // new server's settings change.
    applyDecoderSettings();
    return !lost_;
}

void PlayerBridge::State::collectStartedServers()
{
    std::erase_if(startedServers_, [](pid_t server) { return waitpid(server, nullptr, WNOHANG) == server; });
}

void PlayerBridge::State::applyDecoderSettings()
{
    std::vector<std::int32_t> answer;
    bool filled = false;
    if (!check(server_->getDecoderSettings(&answer, &filled), "GetDecoderSettings")) {
        return;
    }
    if (!filled) {
        log("the settings manager could not read the decoder settings; the player's picture is left as it is");
        return;
    }
    DecoderValues values{};
    if (answer.size() != values.size()) {
        log("the decoder settings came as " + std::to_string(answer.size()) + " values instead of " +
            std::to_string(values.size()) + "; the player's picture is left as it is");
        return;
    }
    std::copy(answer.begin(), answer.end(), values.begin());
    if (callbacks_.decoderSettings) {
        callbacks_.decoderSettings(values);
    }
}

void PlayerBridge::State::applyCommand()
{
    // One command a wake-up: a GetCommand that leaves commands queued sets
    // the event again, so the next comes with the next wake-up and no empty
    // GetCommand is ever asked.
    std::string word;
    std::int32_t argument = 0;
    if (check(server_->getCommand(&word, &argument), "GetCommand") && !word.empty() && callbacks_.command) {
        callbacks_.command(commandOf(word, argument));
    }
}

bool PlayerBridge::State::wakePending() const
{
    return (commands_ && commands_->pending()) || (decoderSettings_ && decoderSettings_->pending());
}

void PlayerBridge::State::collectReports()
{
    if (connected() && server_->awaitingReplies()) {
        const bool ok = server_->collectReplies();
        check(ok, server_->failedCall());
    }
}

void PlayerBridge::State::awaitReports()
{
    // A command left by the server meanwhile is fetched first (the plug-in
    // calls dispatch() after its wake-up, which waits here again after it),
    // so a report's answer never holds a tray choice back, and a server that
    // is gone is still found out at once.
    while (connected() && server_->awaitingReplies()) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = read(interrupt_, &count, sizeof count);
        if (wakePending()) {
            return;
        }
        const bool ok = server_->waitForReplies(interrupt_);
        check(ok, server_->failedCall());
    }
}

void PlayerBridge::State::dispatch()
{
    // A server this player started and that has ended is collected, so that
    // it does not linger as a zombie for the rest of the movie.
    collectStartedServers();
    collectReports();
    if (!connected()) {
        return;
    }
    if (decoderSettings_ && decoderSettings_->takePending()) {
        applyDecoderSettings();
        if (decoderSettings_->failed()) {
            log("new decoder settings no longer reach this player: waiting on its event failed");
            decoderSettings_.reset();
        }
    }
    if (commands_ && connected() && commands_->takePending()) {
        applyCommand();
        if (commands_->failed()) {
            log("the tray's commands no longer reach this player: waiting on its event failed");
            commands_.reset();
        }
    }
    awaitReports();
}

bool PlayerBridge::State::showPlaybackConfiguration()
{
    // While the dialog is open a second press does nothing.
    return connected() && playbackConfiguration_ && playbackConfiguration_->start();
}

void PlayerBridge::State::shutdown()
{
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    // The player's quit does not wait for the dialog: its call is abandoned.
    playbackConfiguration_.reset();
    commands_.reset();
    decoderSettings_.reset();
    collectReports();
    if (!server_ || lost_) {
        return;
    }
    // A server that fails one call is given up (its bus connection's end
    // releases what we hold), so that a server that hangs costs the player's
    // quit one call's time-out, not three.
    if (check(server_->unregisterDemux(), "UnregisterDemux") &&
        check(server_->unregisterDecoder(), "UnregisterDecoder")) {
        check(server_->release(), "Release");
    }
    collectStartedServers();
}

PlayerBridge::PlayerBridge(PlayerCallbacks callbacks) : state_(std::make_unique<State>(std::move(callbacks))) {}

PlayerBridge::~PlayerBridge()
{
    state_->shutdown();
}

bool PlayerBridge::start()
{
    return state_->start();
}

void PlayerBridge::reportMovie(const Movie& movie)
{
    state_->reportMovie(movie);
}

void PlayerBridge::reportTracks(const MovieTracks& tracks)
{
    state_->reportTracks(tracks);
}

void PlayerBridge::reportCurrentAudioTrack(std::optional<std::int64_t> id)
{
    state_->reportCurrent(TrackKind::Audio, id);
}

void PlayerBridge::reportCurrentSubtitleTrack(std::optional<std::int64_t> id)
{
    state_->reportCurrent(TrackKind::Subtitle, id);
}

void PlayerBridge::reportIdle()
{
    state_->reportIdle();
}

void PlayerBridge::forgetMovie()
{
    state_->forgetMovie();
}

void PlayerBridge::dispatch()
{
    state_->dispatch();
}

bool PlayerBridge::showPlaybackConfiguration()
{
    return state_->showPlaybackConfiguration();
}

void PlayerBridge::shutdown()
{
    state_->shutdown();
}

bool PlayerBridge::connected() const
{
    return state_->connected();
}

bool PlayerBridge::movieReported() const
{
    return state_->movieReported();
}

} // namespace quor::bridge
