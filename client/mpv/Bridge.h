#pragma once

#include "mpv/DiscTitles.h"
#include "mpv/MpvSettingsApplier.h"

#include "bridge/PlayerBridge.h"

#include <optional>
#include <string>

struct mpv_handle;
struct mpv_event_property;
struct mpv_event_client_message;

namespace quor::mpv {

// The plug-in's life in mpv, on the player bridge (client/bridge), which is
// the settings manager's decoder and demultiplexer: this class translates
// mpv's properties into the bridge's description of a movie, the bridge's
// commands into mpv's properties, the decoder settings into mpv's picture,
// and a key into the playback configuration. Runs in the plug-in's thread;
// the bridge's waiting threads wake it with mpv_wakeup, so mpv's core never
// waits for the bus. A server that cannot be reached costs one line in mpv's
// log; mpv plays on, and the next file that loads activates a server again.
class Bridge {
public:
    explicit Bridge(mpv_handle* mpv);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Returns when mpv shuts down.
    int run();

private:
    void reportLoadedFile();
    void reportProperty(const mpv_event_property& property);
    void apply(const bridge::Command& command);
    void applyDecoderSettings(const bridge::DecoderValues& values);
    void bindPlaybackConfigurationKey();
    void handleMessage(const mpv_event_client_message& message);
    void log(const std::string& line);

    mpv_handle* mpv_;
    MpvSettingsApplier picture_;
    // The disc the playing file is a title of, for SET_MENU.
    std::optional<DiscSource> disc_;
    bridge::PlayerBridge bridge_;
};

} // namespace quor::mpv
