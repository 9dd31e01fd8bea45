#pragma once

#include "platform/NamedEvent.h"

#include <QObject>

#include <functional>
#include <thread>

namespace quor::quorctl {

// Waits on a named event in a thread of its own and runs `signalled` on the
// thread of `receiver` each time the event is set; `failed` runs once if
// waiting fails. The thread stops (within a fraction of a second) when the
// waiter is destroyed; the event must outlive the waiter.
class EventWaiter {
public:
    EventWaiter(platform::NamedEvent& event, QObject* receiver, std::function<void()> signalled,
                std::function<void()> failed);
    ~EventWaiter();
    EventWaiter(const EventWaiter&) = delete;
    EventWaiter& operator=(const EventWaiter&) = delete;

private:
    std::jthread thread_;
};

} // namespace quor::quorctl
