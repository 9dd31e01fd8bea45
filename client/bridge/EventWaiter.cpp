/*
 * Runs the thread that turns each signal of the event into a pending mark and a wake call, until
 * it is interrupted or the wait fails.
 */
#include "bridge/EventWaiter.h"

namespace quor::bridge {

// thread_ is the last member, so both flags are initialised before run() can touch them.
EventWaiter::EventWaiter(platform::NamedEvent event, std::function<void()> wake)
    : event_(std::move(event)), wake_(std::move(wake)), thread_(&EventWaiter::run, this)
{}

EventWaiter::~EventWaiter()
{
    event_.interruptWaits();
    thread_.join();
}

void EventWaiter::run()
{
    for (;;) {
        switch (event_.wait(platform::NamedEvent::kInfinite)) {
        case platform::NamedEvent::WaitResult::Signalled:
            // Marked before the wake call, so that the woken thread finds it set.
            pending_ = true;
            wake_();
            break;
        case platform::NamedEvent::WaitResult::TimedOut:
            break;
        case platform::NamedEvent::WaitResult::Interrupted:
            return;
        case platform::NamedEvent::WaitResult::Failed:
            failed_ = true;
            pending_ = true;
            wake_();
            return;
        }
    }
}

} // namespace quor::bridge
