/*
 * Watches the clients' processes on a thread of its own. Each round adds the session's current
 * process ids to the watch, then reports either that no client runs any more or which ones ended
 * while others go on. Both callbacks run on this thread, so they must not call stop(), which joins
 * it.
 */
#include "model/ClientWatchThread.h"

#include "model/SessionState.h"

#include <vector>

namespace quor::model {

ClientWatchThread::ClientWatchThread(const SessionState& session, std::function<void()> clientsGone,
                                     std::chrono::milliseconds interval, bool usePidfds,
                                     std::function<void(std::int64_t pid)> processEnded)
    : session_(session), clientsGone_(std::move(clientsGone)), processEnded_(std::move(processEnded)),
      watch_(interval, usePidfds)
{
    // Started in the body, once the members that run() uses are initialised.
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
    // Set before the wake, so that the woken loop sees it and ends.
    stopping_ = true;
    watch_.wake();
    // Lets the destructor call stop() again after an explicit stop.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ClientWatchThread::run()
{
    while (!stopping_) {
        const std::vector<std::int64_t> clients = session_.clientProcessIds();
        for (const std::int64_t pid : clients) {
            watch_.add(static_cast<int>(pid));
        }
        // With no clients registered there is nothing to report, and the loop just waits.
        if (!clients.empty()) {
            const std::optional<bool> alive = watch_.anyRunning();
            if (!alive) {
                break; // no process list: the program is no longer watched
            }
            // A client that registered while the others were looked at is
            // looked at too before the program ends (the list only grows).
            if (!*alive && session_.clientProcessIds().size() != clients.size()) {
                // Skips the wait, so the newcomer is added to the watch at once.
                continue;
            }
            if (!*alive && !stopping_) {
                clientsGone_();
            } else if (*alive) {
                reportEnded();
            }
        }
        watch_.wait();
        ++wakeups_;
    }
}

void ClientWatchThread::reportEnded()
{
    if (!processEnded_) {
        return;
    }
    for (const int pid : watch_.ended()) {
        // The insert succeeds only the first time, so a process id is reported once however often
        // the watch lists it.
        if (reported_.insert(pid).second && !stopping_) {
            processEnded_(pid);
        }
    }
}

} // namespace quor::model
