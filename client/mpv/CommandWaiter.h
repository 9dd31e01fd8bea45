#pragma once

#include "platform/NamedEvent.h"

#include <atomic>
#include <functional>
#include <thread>

namespace quor::mpv {

// Waits on the demultiplexer's wake-up event in a thread of its own and, each
// time the server sets it, marks commands as pending and calls `wake` (which
// wakes the bridge's loop). Destruction stops the thread and joins it, within
// a tenth of a second.
class CommandWaiter {
public:
    CommandWaiter(platform::NamedEvent event, std::function<void()> wake);
    ~CommandWaiter();
    CommandWaiter(const CommandWaiter&) = delete;
    CommandWaiter& operator=(const CommandWaiter&) = delete;

    // True once after each wake-up (and when the wait itself failed).
    bool takePending() { return pending_.exchange(false); }
    bool failed() const { return failed_; }

private:
    void run();

    platform::NamedEvent event_;
    std::function<void()> wake_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> pending_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

} // namespace quor::mpv
