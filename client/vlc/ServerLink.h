#pragma once

#include "vlc/VlcMovie.h"
#include "vlc/VlcPicture.h"

#include "mpv/BusConnection.h"
#include "mpv/EventWaiter.h"
#include "mpv/PlaybackConfigurationCall.h"
#include "mpv/SettingsManagerClient.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor::vlc {

// The settings manager as the VLC module talks to it: activation and
// registration of both clients, the report of what plays, the commands
// and the decoder settings fetched on a wake-up, the playback configuration
// call, and the unregistration. Used by the module's thread alone. The first
// failed call costs one line (`log`) and stops all later calls until the
// next movie activates a server again.
class ServerLink {
public:
    using Log = std::function<void(const std::string&)>;
    // `wake` is called from the event threads when the server sets one of
    // the clients' events.
    ServerLink(Log log, std::function<void()> wake);
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    // Activation and registration; false (with a line) when no server can
    // be had.
    bool connect();
    bool connected() const { return server_ != nullptr && !lost_; }
    // A movie begins: a lost server is activated again (one try a movie).
    bool readyForMovie();
    void disconnect();

    // The movie's report up to ContentsComplete; the track ids reported are
    // kept for the current tracks' marks.
    bool report(const VlcMovie& movie);
    // Tracks not yet reported; true when some were added of that kind.
    bool reportAdded(const VlcMovie& tracks, bool* audioAdded, bool* subtitleAdded);
    bool reportCurrentAudio(std::int64_t id);
    bool reportCurrentSubtitle(std::int64_t id);
    bool clearContents();
    bool hasAudio() const { return !audioIds_.empty(); }
    bool hasSubtitles() const { return !subtitleIds_.empty(); }

    // The demultiplexer's event was set: its queued commands.
    bool commandsPending();
    std::vector<std::pair<std::string, std::int32_t>> takeCommands();
    // The decoder's event was set (and once after connect()).
    bool decoderSettingsPending();
    std::optional<DecoderValues> fetchDecoderSettings();
    // ShowPlaybackConfiguration on a thread of its own; nothing while a
    // dialog is open.
    void showPlaybackConfiguration();

private:
    bool activate();
    bool check(bool ok, const char* call);
    bool addTrack(const VlcTrack& track, bool audio);
    void collectStartedServers();

    Log log_;
    std::function<void()> wake_;
    mpv::BusConnection bus_;
    std::unique_ptr<mpv::SettingsManagerClient> server_;
    std::unique_ptr<mpv::EventWaiter> commands_;
    std::unique_ptr<mpv::EventWaiter> decoderSettings_;
    std::unique_ptr<mpv::PlaybackConfigurationCall> playbackConfiguration_;
    std::vector<std::int64_t> audioIds_;
    std::vector<std::int64_t> subtitleIds_;
    std::vector<pid_t> startedServers_;
    bool decoderSettingsDue_ = false;
    bool lost_ = false;
};

} // namespace quor::vlc
