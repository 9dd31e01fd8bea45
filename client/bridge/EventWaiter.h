#pragma once

#include "platform/NamedEvent.h"

#include <atomic>
#include <functional>
#include <thread>

namespace quor::bridge {

// Waits on one of the clients' wake-up events (the demultiplexer's for
// commands, the decoder's for new settings) in a thread of its own and, each
// time the server sets it, marks a wake-up as pending and calls `wake` (which
// wakes the plug-in's thread). The thread sleeps without a time limit, so a
// player that nothing happens to is not woken; destruction ends its wait at
// once (NamedEvent::interruptWaits) and joins it.
class EventWaiter {
public:
    EventWaiter(platform::NamedEvent event, std::function<void()> wake);
    ~EventWaiter();
    EventWaiter(const EventWaiter&) = delete;
    EventWaiter& operator=(const EventWaiter&) = delete;

    // True once after each wake-up (and when the wait itself failed).
    bool takePending() { return pending_.exchange(false); }
    // Whether a wake-up is pending, without taking it.
    bool pending() const { return pending_; }
    bool failed() const { return failed_; }

private:
    void run();

    platform::NamedEvent event_;
    std::function<void()> wake_;
    std::atomic<bool> pending_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

} // namespace quor::bridge
