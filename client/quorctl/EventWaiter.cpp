/*
 * A thread waits on the event in 200 ms slices and posts the callbacks to the receiver's event
 * loop, so they run there and not on the waiting thread. A failed wait posts once and ends the
 * thread.
 */
#include "quorctl/EventWaiter.h"

#include <QMetaObject>

#include <chrono>

namespace quor::quorctl {

namespace {

// Each wait is bounded so that the thread notices a stop request.
constexpr std::chrono::milliseconds kWaitSlice{200};

} // namespace

EventWaiter::EventWaiter(platform::NamedEvent& event, QObject* receiver, std::function<void()> signalled,
                         std::function<void()> failed)
    : thread_([&event, receiver, signalled = std::move(signalled), failed = std::move(failed)](std::stop_token stop) {
          while (!stop.stop_requested()) {
              switch (event.wait(kWaitSlice)) {
              case platform::NamedEvent::WaitResult::Signalled:
                  QMetaObject::invokeMethod(receiver, signalled, Qt::QueuedConnection);
                  break;
              case platform::NamedEvent::WaitResult::TimedOut:
              case platform::NamedEvent::WaitResult::Interrupted:
                  break;
              case platform::NamedEvent::WaitResult::Failed:
                  QMetaObject::invokeMethod(receiver, failed, Qt::QueuedConnection);
                  return;
              }
          }
      })
{}

EventWaiter::~EventWaiter()
{
    // Can block for about one slice. After the join nothing more is posted, though calls already
    // queued may still run.
    thread_.request_stop();
    thread_.join();
}

} // namespace quor::quorctl
