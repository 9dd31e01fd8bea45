#pragma once

#include "platform/ProcessWatch.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <thread>

namespace quor::model {

class SessionState;

// Ends the program when the processes of its clients are gone: once a client
// has registered, it calls `clientsGone` (from its own thread) as soon as no
// process that ever registered still runs. It sleeps until a client process
// ends or clientsChanged() is called, so a server with live clients does not
// wake; where processes cannot be watched that way it looks every `interval`
// instead. It stops looking when no process list can be taken. While other
// client processes still run, it tells of each one that ended through
// `processEnded` (once per process, from its own thread).
class ClientWatchThread {
public:
    ClientWatchThread(const SessionState& session, std::function<void()> clientsGone,
                      std::chrono::milliseconds interval = std::chrono::seconds(1), bool usePidfds = true,
                      std::function<void(std::int64_t pid)> processEnded = {});
    ~ClientWatchThread(); // stops and joins
    ClientWatchThread(const ClientWatchThread&) = delete;
    ClientWatchThread& operator=(const ClientWatchThread&) = delete;

    // A client registered: its process is watched from now on.
    void clientsChanged();
    void stop();

    // How often the thread has woken up (for measuring).
    std::uint64_t wakeups() const { return wakeups_.load(); }

private:
    void run();
    void reportEnded();

    const SessionState& session_;
    std::function<void()> clientsGone_;
    std::function<void(std::int64_t)> processEnded_;
    std::set<int> reported_;
    platform::ProcessWatch watch_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> wakeups_{0};
    std::thread thread_;
};

} // namespace quor::model
