// The plug-in's loop: mpv's events handed to the bridge, and the bridge's
// commands applied to mpv.

#include "mpv/Bridge.h"

#include "mpv/MovieContents.h"

#include <mpv/client.h>

#include <cstring>

namespace quor::mpv {

Bridge::Bridge(mpv_handle* mpv)
    : mpv_(mpv), picture_(mpv),
      bridge_(bridge::PlayerCallbacks{
          [this](const std::string& line) { log(line); }, [mpv] { mpv_wakeup(mpv); },
          [this](const bridge::Command& command) { apply(command); },
          [this](const bridge::DecoderValues& values) { applyDecoderSettings(values); }})
{}

Bridge::~Bridge() = default;

void Bridge::log(const std::string& line)
{
    // mpv's print-text may be called from any thread, so the playback
    // configuration's thread logs this way too.
    const std::string text = "[quor] " + line;
    const char* arguments[] = {"print-text", text.c_str(), nullptr};
    mpv_command(mpv_, arguments);
}

void Bridge::apply(const bridge::Command& command)
{
    using Kind = bridge::Command::Kind;
    const std::string value = std::to_string(command.argument);
    switch (command.kind) {
    case Kind::AudioTrack:
        mpv_set_property_string(mpv_, "aid", value.c_str());
        return;
    case Kind::SubtitleTrack:
        mpv_set_property_string(mpv_, "sid", value.c_str());
        return;
    case Kind::AudioOff:
        mpv_set_property_string(mpv_, "aid", "no");
        return;
    case Kind::SubtitleOff:
        mpv_set_property_string(mpv_, "sid", "no");
        return;
    case Kind::Chapter: {
        std::int64_t index = chapterIndex(command.argument);
        mpv_set_property(mpv_, "chapter", MPV_FORMAT_INT64, &index);
        return;
    }
    case Kind::Menu:
        if (disc_) {
            const std::string url = discTitleUrl(*disc_, titleNumber(command.argument));
            const char* arguments[] = {"loadfile", url.c_str(), nullptr};
            mpv_command(mpv_, arguments);
            return;
        }
        break;
    case Kind::Navigate:
    case Kind::Unknown:
        break;
    }
    // mpv plays a disc's titles but has no disc menus to steer, so the
    // navigator's words have nothing to act on.
    log("this player does not do " + command.word + " " + value);
}

void Bridge::reportLoadedFile()
{
    MovieContents contents = readMovieContents(mpv_);
    disc_ = contents.disc;
    bridge_.reportMovie(contents.movie);
}

void Bridge::reportProperty(const mpv_event_property& property)
{
    if (std::strcmp(property.name, "idle-active") == 0) {
        // mpv waits idle (no file): the tray's contents are cleared.
        if (property.format == MPV_FORMAT_FLAG && property.data != nullptr && *static_cast<int*>(property.data) != 0) {
            disc_.reset();
            bridge_.reportIdle();
        }
    } else if (std::strcmp(property.name, "track-list") == 0) {
        // Tracks mpv added while the file plays (a subtitle file dropped onto
        // it) join those reported.
        if (bridge_.movieReported()) {
            bridge_.reportTracks(readMovieTracks(mpv_));
        }
    } else if (property.format == MPV_FORMAT_STRING && property.data != nullptr) {
        const std::optional<std::int64_t> id = trackIdOf(*static_cast<char**>(property.data));
        if (std::strcmp(property.name, "aid") == 0) {
            bridge_.reportCurrentAudioTrack(id);
        } else if (std::strcmp(property.name, "sid") == 0) {
            bridge_.reportCurrentSubtitleTrack(id);
        }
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
    if (!bridge_.start()) {
        // Nothing more to do here; mpv plays on without the plug-in.
        return 0;
    }
    bindPlaybackConfigurationKey();
    mpv_observe_property(mpv_, 0, "aid", MPV_FORMAT_STRING);
    mpv_observe_property(mpv_, 0, "sid", MPV_FORMAT_STRING);
    mpv_observe_property(mpv_, 0, "idle-active", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, 0, "track-list", MPV_FORMAT_NONE);
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv_, -1);
        if (event->event_id == MPV_EVENT_SHUTDOWN) {
            break;
        }
        if (event->event_id == MPV_EVENT_START_FILE) {
            // The tracks change as the next file loads; it reports its own.
            bridge_.forgetMovie();
        } else if (event->event_id == MPV_EVENT_FILE_LOADED) {
            reportLoadedFile();
        } else if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
            reportProperty(*static_cast<const mpv_event_property*>(event->data));
        } else if (event->event_id == MPV_EVENT_CLIENT_MESSAGE) {
            handleMessage(*static_cast<const mpv_event_client_message*>(event->data));
        }
        bridge_.dispatch();
    }
    bridge_.shutdown();
    return 0;
}

} // namespace quor::mpv
