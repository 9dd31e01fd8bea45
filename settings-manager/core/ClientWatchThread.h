#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace quor::core {

class SessionState;

// Ends the program when the processes of its clients are gone: once a client
// has registered, it looks every second whether any process that ever
// registered still runs, and calls `clientsGone` (from its own thread) when
// none does. It stops looking when no process list can be taken.
class ClientWatchThread {
public:
    ClientWatchThread(const SessionState& session, std::function<void()> clientsGone,
                      std::chrono::milliseconds interval = std::chrono::seconds(1));
    ~ClientWatchThread(); // stops and joins
    ClientWatchThread(const ClientWatchThread&) = delete;
    ClientWatchThread& operator=(const ClientWatchThread&) = delete;

    void stop();

private:
    void run();
    // Nothing when no process list can be taken.
    std::optional<bool> clientsAlive() const;

    const SessionState& session_;
    std::function<void()> clientsGone_;
    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace quor::core
