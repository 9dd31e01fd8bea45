/*
 * Runs a thread that gathers the process ids of the session's clients and calls a callback when
 * none of them runs any more. It sleeps between rounds and is woken early by a client change or by
 * stop.
 */
#include "core/ClientWatchThread.h"

#include "core/SessionState.h"

namespace quor::core {

ClientWatchThread::ClientWatchThread(const SessionState& session, std::function<void()> clientsGone,
                                     std::chrono::milliseconds interval, bool usePidfds)
    : session_(session), clientsGone_(std::move(clientsGone)), watch_(interval, usePidfds)
{
    thread_ = std::thread([this] { run(); });
}

ClientWatchThread::~ClientWatchThread()
{
    stop();
}

void ClientWatchThread::clientsChanged()
{
    watch_.wake();
}

void ClientWatchThread::stop()
{
    // Set before the wake-up, so that the woken thread finds it and leaves its loop.
    stopping_ = true;
    watch_.wake();
    // The destructor calls stop again after an explicit stop; the thread is then already joined.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ClientWatchThread::run()
{
    while (!stopping_) {
        for (const std::int64_t pid : session_.clientProcessIds()) {
            watch_.add(static_cast<int>(pid));
        }
        // Before the first registration, having no running client is normal and must not end
        // anything.
        if (session_.clientSeen()) {
            const std::optional<bool> alive = watch_.anyRunning();
            if (!alive) {
                break; // no process list: the program is no longer watched
            }
            if (!*alive && !stopping_) {
                // Runs on this thread, so the callback must not call stop, which would join the
                // thread with itself.
                clientsGone_();
            }
        }
        watch_.wait();
        ++wakeups_;
    }
}

} // namespace quor::core
