#include "core/ClientWatchThread.h"

#include "core/SessionState.h"
#include "platform/ProcessList.h"

#include <algorithm>

namespace quor::core {

ClientWatchThread::ClientWatchThread(const SessionState& session, std::function<void()> clientsGone,
                                     std::chrono::milliseconds interval)
    : session_(session), clientsGone_(std::move(clientsGone)), interval_(interval)
{
    thread_ = std::thread([this] { run(); });
}

ClientWatchThread::~ClientWatchThread()
{
    stop();
}

void ClientWatchThread::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ClientWatchThread::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (wake_.wait_for(lock, interval_, [this] { return stopping_; })) {
            break;
        }
        if (!session_.clientSeen()) {
            continue;
        }
        lock.unlock();
        const std::optional<bool> alive = clientsAlive();
        lock.lock();
        if (!alive) {
            break; // no process list: the program is no longer watched
        }
        if (!*alive && !stopping_) {
            clientsGone_();
        }
    }
}

std::optional<bool> ClientWatchThread::clientsAlive() const
{
    const auto processes = platform::ProcessList::snapshot();
    if (!processes) {
        return std::nullopt;
    }
    if (processes->ids().empty()) {
        return true; // an empty list says nothing
    }
    const std::vector<std::int64_t> clients = session_.clientProcessIds();
    return std::any_of(clients.begin(), clients.end(), [&](std::int64_t pid) {
        return std::find(processes->ids().begin(), processes->ids().end(), static_cast<int>(pid)) !=
               processes->ids().end();
    });
}

} // namespace quor::core
