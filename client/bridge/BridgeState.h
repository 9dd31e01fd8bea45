#pragma once

#include "bridge/BusConnection.h"
#include "bridge/EventWaiter.h"
#include "bridge/PlaybackConfigurationCall.h"
#include "bridge/PlayerBridge.h"
#include "bridge/SettingsManagerClient.h"

#include <sys/types.h>

#include <memory>
#include <vector>

namespace quor::bridge {

// What PlayerBridge holds: the connection, the activated server and the
// threads that wait for it, and what was reported of the current movie.
class PlayerBridge::State {
public:
    explicit State(PlayerCallbacks callbacks);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool start();
    void reportMovie(const Movie& movie);
    void reportTracks(const MovieTracks& tracks);
    void reportCurrent(TrackKind kind, std::optional<std::int64_t> id);
    void reportIdle();
    void forgetMovie() { reported_ = false; }
    void dispatch();
    bool showPlaybackConfiguration();
    void shutdown();
    bool connected() const { return server_ && !lost_; }
    bool movieReported() const { return reported_; }

private:
    // Activation, registration and the events; false (with a line) when the
    // server cannot be had.
    bool activate();
    // After the server was lost: a new activation, the decoder settings
    // delivered as at start.
    bool activateAgain();
    void collectStartedServers();
    void reportContents(const Movie& movie);
    // Reports the tracks of `tracks` not among `ids`; answers whether there
    // were any.
    bool addNew(TrackKind kind, const std::vector<Track>& tracks);
    void reportFlags(TrackKind kind, const Track& track);
    bool sendCurrent(TrackKind kind, std::optional<std::int64_t> id);
    // Waits for the answers of the reports sent with their answer awaited
    // apart, until they came or a waiting thread's wake-up is pending.
    void awaitReports();
    // Takes the answers that came (a failed one costs the server).
    void collectReports();
    bool wakePending() const;
    void applyCommand();
    void applyDecoderSettings();
    std::unique_ptr<EventWaiter> watch(const std::string& eventName, const char* what);
    // Answers `ok`; the first failed call of a connected bridge puts one line
    // in the log and stops all later calls.
    bool check(bool ok, const char* call);
    void log(const std::string& line) const;

    PlayerCallbacks callbacks_;
    BusConnection bus_;
    std::unique_ptr<SettingsManagerClient> server_;
    std::unique_ptr<EventWaiter> commands_;
    std::unique_ptr<EventWaiter> decoderSettings_;
    std::unique_ptr<PlaybackConfigurationCall> playbackConfiguration_;
    // Written by the waiting threads at each wake-up, so that a wait for a
    // report's answer gives way to the command.
    int interrupt_ = -1;
    // The player's ids of the tracks reported, in report order.
    std::vector<std::int64_t> audioIds_;
    std::vector<std::int64_t> subtitleIds_;
    // Servers this player started, collected when they end.
    std::vector<pid_t> startedServers_;
    // The current movie's contents have been reported (up to ContentsComplete).
    bool reported_ = false;
    // start() had a server: without one the bridge stays out of the way.
    bool started_ = false;
    bool lost_ = false;
    bool shutDown_ = false;
};

} // namespace quor::bridge
