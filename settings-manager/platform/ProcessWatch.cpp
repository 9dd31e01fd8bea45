/*
 * Keeps a set of process ids and tells which have ended, through one pidfd per process or, once
 * usePidfds_ is false, through snapshots of the process table. wait() only sleeps; its caller then
 * asks anyRunning() or ended(), which close the pidfds of ended processes and leave -1 in the map.
 * wake() reaches a sleeping wait() through an eventfd.
 */
#include "platform/ProcessWatch.h"

#include "platform/ProcessList.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quor::platform {
namespace {

// The C library of older systems has no wrapper for it.
int openPidfd(int pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// A pidfd is readable once its process has ended.
bool hasEnded(int pidfd)
{
    pollfd entry{pidfd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
}

} // namespace

ProcessWatch::ProcessWatch(std::chrono::milliseconds fallbackInterval, bool usePidfds)
    : fallbackInterval_(fallbackInterval), usePidfds_(usePidfds)
{
    // Non-blocking, so that the read in wait() returns at once when poll() ended for another
    // reason than wake().
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

ProcessWatch::~ProcessWatch()
{
    for (const auto& [pid, pidfd] : processes_) {
        if (pidfd >= 0) {
            ::close(pidfd);
        }
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

void ProcessWatch::add(int pid)
{
    if (pid < 1 || processes_.count(pid) != 0) {
        return;
    }
    int pidfd = -1;
    if (usePidfds_) {
        pidfd = openPidfd(pid);
        // ESRCH only says that this one process is gone already: it is stored with -1 and so
        // counts as ended. Any other error switches the whole watch to the process table.
        if (pidfd < 0 && errno != ESRCH) {
            // No pidfds here (or none allowed): look the processes up instead.
            usePidfds_ = false;
            for (auto& [watched, fd] : processes_) {
                if (fd >= 0) {
                    ::close(fd);
                    fd = -1;
                }
            }
        }
    }
    processes_.emplace(pid, pidfd);
}

std::optional<bool> ProcessWatch::anyRunning()
{
    if (!usePidfds_) {
        const auto table = ProcessList::snapshot();
        if (!table) {
            return std::nullopt;
        }
        if (table->ids().empty()) {
            return true; // an empty table says nothing
        }
        for (const auto& [pid, pidfd] : processes_) {
            if (table->contains(pid)) {
                return true;
            }
        }
        return false;
    }
    bool running = false;
    for (auto& [pid, pidfd] : processes_) {
        if (pidfd >= 0 && hasEnded(pidfd)) {
            ::close(pidfd);
            // A pidfd stays readable once its process has ended, so one left in the map would make
            // each later wait() return at once.
            pidfd = -1;
        }
        // No early return here: the loop goes on so that the pidfds of all ended processes are
        // closed in this pass.
        running = running || pidfd >= 0;
    }
    return running;
}

std::vector<int> ProcessWatch::ended()
{
    std::vector<int> gone;
    if (!usePidfds_) {
        const auto table = ProcessList::snapshot();
        if (!table || table->ids().empty()) {
            return gone;
        }
        for (const auto& [pid, pidfd] : processes_) {
            if (!table->contains(pid)) {
                gone.push_back(pid);
            }
        }
        return gone;
    }
    for (auto& [pid, pidfd] : processes_) {
        if (pidfd >= 0 && hasEnded(pidfd)) {
            ::close(pidfd);
            pidfd = -1;
        }
        // Entries stay in the map, so an ended process is reported again on each call.
        if (pidfd < 0) {
            gone.push_back(pid);
        }
    }
    return gone;
}

void ProcessWatch::wait()
{
    std::vector<pollfd> entries;
    if (wakeFd_ >= 0) {
        entries.push_back({wakeFd_, POLLIN, 0});
    }
    if (usePidfds_) {
        for (const auto& [pid, pidfd] : processes_) {
            if (pidfd >= 0) {
                entries.push_back({pidfd, POLLIN, 0});
            }
        }
    }
    // Sleeping without limit needs both the pidfds to report an end and the eventfd to interrupt;
    // if either is missing, the interval bounds the sleep.
    const int timeout = usePidfds_ && wakeFd_ >= 0 ? -1 : static_cast<int>(fallbackInterval_.count());
    while (::poll(entries.data(), entries.size(), timeout) < 0 && errno == EINTR) {
    }
    if (wakeFd_ >= 0) {
        // Reading resets the eventfd's counter, so several wake() calls before this point make one
        // wakeup. A wake() that comes before wait() is not lost, as the counter stays readable
        // until then.
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t taken = ::read(wakeFd_, &count, sizeof count);
    }
}

void ProcessWatch::wake()
{
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    }
}

} // namespace quor::platform
