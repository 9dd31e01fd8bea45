#pragma once

#include "mpv/BusConnection.h"
#include "mpv/DiscTitles.h"
#include "mpv/EventWaiter.h"
#include "mpv/MpvSettingsApplier.h"
#include "mpv/PlaybackConfigurationCall.h"
#include "mpv/SettingsManagerClient.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct mpv_handle;
struct mpv_event_property;
struct mpv_event_client_message;

namespace quor::mpv {

struct TrackEntry;

// The plug-in's life in mpv: activates the settings manager and registers as
// its decoder and demultiplexer, reports each loaded file, applies the
// demultiplexer's commands to mpv's properties, reports the user's own track
// switches, applies the decoder settings to mpv's picture and asks for the
// playback configuration dialog on a key. Runs in the plug-in's thread (the
// dialog's call, which lasts as long as the dialog, in one of its own), so
// mpv's core never waits for the bus. A server that cannot be reached costs
// one line in mpv's log; mpv plays on, and the next file that loads activates
// a server again.
class Bridge {
public:
    explicit Bridge(mpv_handle* mpv);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Returns when mpv shuts down.
    int run();

private:
    bool connect();
    // Activation, registration and the events; false (with a line in mpv's
    // log) when the server cannot be had.
    bool activate();
    // After the server was lost: a new activation, the decoder settings
    // applied as at start.
    bool activateAgain();
    void disconnect();
    void collectStartedServers();
    // A file loaded: its contents reported, to a server activated again when
    // the last one was lost (one try a file).
    void reportLoadedFile();
    void reportContents();
    // Tracks mpv added while the file plays (a subtitle file dropped onto
    // it) join those reported, and the current tracks are reported again.
    void reportAddedTracks();
    // A track's flags (when it has any), after its Add…Track.
    void reportFlags(SettingsManagerClient::TrackKind kind, const TrackEntry& track);
    void applyCommands();
    void apply(const std::string& command, std::int32_t argument);
    void reportCurrentTrack(const mpv_event_property& property);
    // mpv waits idle (no file): the tray's contents are cleared.
    void reportIdle(const mpv_event_property& property);
    void watchDecoderSettings(const std::string& eventName);
    void applyDecoderSettings();
    void bindPlaybackConfigurationKey();
    void handleMessage(const mpv_event_client_message& message);
    // Answers `ok`; the first failed call of a connected bridge puts one line
    // in mpv's log and stops all later calls.
    bool check(bool ok, const char* call);
    void log(const std::string& line);

    mpv_handle* mpv_;
    BusConnection bus_;
    std::unique_ptr<SettingsManagerClient> server_;
    std::unique_ptr<EventWaiter> commands_;
    std::unique_ptr<EventWaiter> decoderSettings_;
    MpvSettingsApplier picture_;
    std::unique_ptr<PlaybackConfigurationCall> playbackConfiguration_;
    std::vector<std::int64_t> audioIds_;
    std::vector<std::int64_t> subtitleIds_;
    std::optional<DiscSource> disc_;
    // Servers this player started, collected when they end.
    std::vector<pid_t> startedServers_;
    // The playing file's contents have been reported (up to ContentsComplete).
    bool reported_ = false;
    bool lost_ = false;
};

} // namespace quor::mpv
