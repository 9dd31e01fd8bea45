#include "mpv/EventWaiter.h"

namespace quor::mpv {

namespace {

// Another player's plug-in may wait on the same event, and a set releases any
// one waiter, so the thread cannot be released by a set of our own: it waits
// in slices and looks at `stopping_` between them.
constexpr std::chrono::milliseconds kWaitSlice{100};

} // namespace

EventWaiter::EventWaiter(platform::NamedEvent event, std::function<void()> wake)
    : event_(std::move(event)), wake_(std::move(wake)), thread_(&EventWaiter::run, this)
{}

EventWaiter::~EventWaiter()
{
    stopping_ = true;
    thread_.join();
}

void EventWaiter::run()
{
    while (!stopping_) {
        const platform::NamedEvent::WaitResult result = event_.wait(kWaitSlice);
        if (stopping_) {
            return;
        }
        if (result == platform::NamedEvent::WaitResult::Failed) {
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
