/*
 * Turns a named event into a flag and a wake-up call, using one waiting thread that runs from
 * construction to destruction. Wake-ups that come before takePending() merge into one, so its
 * caller has to fetch everything that waits.
 */
#include "mpv/CommandWaiter.h"

namespace quor::mpv {

CommandWaiter::CommandWaiter(platform::NamedEvent event, std::function<void()> wake)
    : event_(std::move(event)), wake_(std::move(wake)), thread_(&CommandWaiter::run, this)
{}

CommandWaiter::~CommandWaiter()
{
    // Our own set releases the waiting thread; nobody else waits on this event.
    stopping_ = true;
    event_.set();
    thread_.join();
}

void CommandWaiter::run()
{
    while (!stopping_) {
        const platform::NamedEvent::WaitResult result = event_.wait(platform::NamedEvent::kInfinite);
        if (stopping_) {
            return;
        }
        if (result == platform::NamedEvent::WaitResult::Failed) {
            // Set before pending_, so whoever takes the pending mark also sees the failure.
            failed_ = true;
            pending_ = true;
            wake_();
            return;
        }
        if (result == platform::NamedEvent::WaitResult::Signalled) {
            pending_ = true;
            wake_();
        }
    }
}

} // namespace quor::mpv
