// The bridge's connection: activating the settings manager (again after it
// was lost), the commands it leaves for mpv, and mpv's event loop.

#include "mpv/Bridge.h"

#include "mpv/MovieContents.h"
#include "mpv/ServerActivation.h"

#include "platform/NamedEvent.h"

#include <mpv/client.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace quor::mpv {

Bridge::Bridge(mpv_handle* mpv) : mpv_(mpv), picture_(mpv) {}

Bridge::~Bridge() = default;

void Bridge::log(const std::string& line)
{
    const std::string text = "[quor] " + line;
    const char* arguments[] = {"print-text", text.c_str(), nullptr};
    mpv_command(mpv_, arguments);
}

bool Bridge::check(bool ok, const char* call)
{
    if (!ok && !lost_) {
        lost_ = true;
        log(std::string("lost the settings manager: ") + call + " answered " + server_->error() +
            "; playing on without it");
    }
    return ok && !lost_;
}

bool Bridge::connect()
{
    if (!bus_.open()) {
        log("settings manager not available: " + bus_.error());
        return false;
    }
    return activate();
}

bool Bridge::activate()
{
    ServerActivation activation(bus_);
    ActivatedObject object;
    if (const std::string failure = activation.createInstance(kSettingsManagerClsid, kSettingsManagerIid, &object);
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
    watchDecoderSettings(decoderEvent);
    platform::NamedEvent event = platform::NamedEvent::create(bus_.busId(), demuxEvent);
    if (!event.isOpen()) {
        log("the tray's commands will not reach this player: cannot open the event " + demuxEvent + " (" +
            event.error().message() + ")");
        return true;
    }
    commands_ = std::make_unique<EventWaiter>(std::move(event), [this] { mpv_wakeup(mpv_); });
    return true;
}

bool Bridge::activateAgain()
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
    // The picture keeps what it had; only what the new server's settings
    // change reaches mpv.
    applyDecoderSettings();
    return !lost_;
}

void Bridge::disconnect()
{
    // mpv's quit does not wait for the dialog: its call is abandoned.
    playbackConfiguration_.reset();
    commands_.reset();
    decoderSettings_.reset();
    if (!server_ || lost_) {
        return;
    }
    // A server that fails one call is given up (its bus connection's end
    // releases what we hold), so that a server that hangs costs mpv's quit one
    // call's time-out, not three.
    if (check(server_->unregisterDemux(), "UnregisterDemux") &&
        check(server_->unregisterDecoder(), "UnregisterDecoder")) {
        check(server_->release(), "Release");
    }
}

void Bridge::collectStartedServers()
{
    std::erase_if(startedServers_, [](pid_t server) { return waitpid(server, nullptr, WNOHANG) == server; });
}

void Bridge::applyCommands()
{
    std::string command;
    std::int32_t argument = 0;
    while (check(server_->getCommand(&command, &argument), "GetCommand") && !command.empty()) {
        apply(command, argument);
    }
}

void Bridge::apply(const std::string& command, std::int32_t argument)
{
    const std::string value = std::to_string(argument);
    if (command == "SET_AUDIO_TRACK") {
        mpv_set_property_string(mpv_, "aid", value.c_str());
    } else if (command == "SET_SUBTITLE_TRACK") {
        mpv_set_property_string(mpv_, "sid", value.c_str());
    } else if (command == "SET_AUDIO_OFF") {
        mpv_set_property_string(mpv_, "aid", "no");
    } else if (command == "SET_SUBTITLE_OFF") {
        mpv_set_property_string(mpv_, "sid", "no");
    } else if (command == "SET_CHAPTER") {
        std::int64_t index = chapterIndex(argument);
        mpv_set_property(mpv_, "chapter", MPV_FORMAT_INT64, &index);
    } else if (command == "SET_MENU" && disc_) {
        const std::string url = discTitleUrl(*disc_, titleNumber(argument));
        const char* arguments[] = {"loadfile", url.c_str(), nullptr};
        mpv_command(mpv_, arguments);
    } else {
        // mpv plays a disc's titles but has no disc menus to steer, so the
        // navigator's words have nothing to act on.
        log("this player does not do " + command + " " + value);
    }
}

int Bridge::run()
{
    // mpv holds playback back until each plug-in first asks for an event, so
    // asking at once lets the movie start while the settings manager is
    // activated; what happens meanwhile waits in the plug-in's event queue.
    if (mpv_wait_event(mpv_, 0)->event_id == MPV_EVENT_SHUTDOWN) {
        return 0;
    }
    if (!connect()) {
        // Nothing more to do here; mpv plays on without the plug-in.
        return 0;
    }
    applyDecoderSettings();
    bindPlaybackConfigurationKey();
    mpv_observe_property(mpv_, 0, "aid", MPV_FORMAT_STRING);
    mpv_observe_property(mpv_, 0, "sid", MPV_FORMAT_STRING);
    mpv_observe_property(mpv_, 0, "idle-active", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, 0, "track-list", MPV_FORMAT_NONE);
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv_, -1);
        // A server this player started and that has ended is collected, so
        // that it does not linger as a zombie for the rest of the movie.
        collectStartedServers();
        if (event->event_id == MPV_EVENT_SHUTDOWN) {
            break;
        }
        if (event->event_id == MPV_EVENT_START_FILE) {
            // The tracks change as the next file loads; it reports its own.
            reported_ = false;
        }
        if (event->event_id == MPV_EVENT_FILE_LOADED) {
            reportLoadedFile();
        }
        if (lost_) {
            continue;
        }
        if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
            const auto& property = *static_cast<const mpv_event_property*>(event->data);
            if (std::strcmp(property.name, "idle-active") == 0) {
                reportIdle(property);
            } else if (std::strcmp(property.name, "track-list") == 0) {
                reportAddedTracks();
            } else {
                reportCurrentTrack(property);
            }
        } else if (event->event_id == MPV_EVENT_CLIENT_MESSAGE) {
            handleMessage(*static_cast<const mpv_event_client_message*>(event->data));
        }
        if (decoderSettings_ && decoderSettings_->takePending() && !lost_) {
            applyDecoderSettings();
            if (decoderSettings_->failed()) {
                log("new decoder settings no longer reach this player: waiting on its event failed");
                decoderSettings_.reset();
            }
        }
        if (commands_ && commands_->takePending() && !lost_) {
            applyCommands();
            if (commands_->failed()) {
                log("the tray's commands no longer reach this player: waiting on its event failed");
                commands_.reset();
            }
        }
    }
    disconnect();
    return 0;
}

} // namespace quor::mpv
