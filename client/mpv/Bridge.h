#pragma once

#include "mpv/BusConnection.h"
#include "mpv/CommandWaiter.h"
#include "mpv/DiscTitles.h"
#include "mpv/SettingsManagerClient.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct mpv_handle;
struct mpv_event_property;

namespace quor::mpv {

// The plug-in's life in mpv: activates the settings manager and registers as
// its decoder and demultiplexer, reports each loaded file, applies the
// demultiplexer's commands to mpv's properties and reports the user's own
// track switches. Runs entirely in the plug-in's thread, so mpv's core never
// waits for the bus. A server that cannot be reached costs one line in mpv's
// log; mpv plays on.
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
    void disconnect();
    void collectStartedServer();
    void reportContents();
    void applyCommands();
    void apply(const std::string& command, std::int32_t argument);
    void reportCurrentTrack(const mpv_event_property& property);
    // Answers `ok`; the first failed call of a connected bridge puts one line
    // in mpv's log and stops all later calls.
    bool check(bool ok, const char* call);
    void log(const std::string& line);

    mpv_handle* mpv_;
    BusConnection bus_;
    std::unique_ptr<SettingsManagerClient> server_;
    std::unique_ptr<CommandWaiter> commands_;
    std::vector<std::int64_t> audioIds_;
    std::vector<std::int64_t> subtitleIds_;
    std::optional<DiscSource> disc_;
    pid_t startedServer_ = 0;
    bool lost_ = false;
};

} // namespace quor::mpv
