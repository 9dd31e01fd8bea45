#include "platform/NamedEvent.h"

#include "platform/detail/EventSegment.h"
#include "platform/detail/EventShared.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <optional>
#include <utility>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quor::platform {
namespace {

using detail::EventLock;
using detail::EventShared;

// The futex word is shared between processes: no FUTEX_PRIVATE_FLAG.
std::uint32_t* futexWord(EventShared& shared)
{
    return reinterpret_cast<std::uint32_t*>(&shared.wakeups);
}

void wakeOne(EventShared& shared)
{
    ::syscall(SYS_futex, futexWord(shared), FUTEX_WAKE, 1, nullptr, nullptr, 0);
}

void wakeAll(EventShared& shared)
{
    ::syscall(SYS_futex, futexWord(shared), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Sleeps while the word still holds `seen`, at most until the absolute
// CLOCK_MONOTONIC deadline (none: no limit). Answers 0 or an errno value.
int sleepWhileUnchanged(EventShared& shared, std::uint32_t seen, const std::optional<timespec>& deadline)
{
    // This futex operation takes an absolute deadline, so the caller can sleep again after a stray
    // wake without lengthening the total wait.
    const long result = ::syscall(SYS_futex, futexWord(shared), FUTEX_WAIT_BITSET, seen,
                                  deadline ? &*deadline : nullptr, nullptr, FUTEX_BITSET_MATCH_ANY);
    return result == 0 ? 0 : errno;
}

// Past this a timeout is as good as none, and the sum below cannot overflow.
constexpr std::chrono::milliseconds kLongestTimeout = std::chrono::hours(24 * 365);

std::optional<timespec> deadlineAfter(std::chrono::milliseconds timeout)
{
    if (timeout < std::chrono::milliseconds::zero() || timeout > kLongestTimeout) {
        return std::nullopt;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds are split again because tv_nsec must stay below one second: 10.9 s
    // plus 250 ms gives 11 s and 150,000,000 ns.
    const auto total = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec) + timeout;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(total);
    return timespec{static_cast<time_t>(seconds.count()),
                    static_cast<long>(std::chrono::nanoseconds(total - seconds).count())};
}

// Takes what set() left for a blocked waiter: its release first; the signalled
// state only when a release went to a waiter that was killed meanwhile.
bool takeRelease(EventShared& shared)
{
    if (shared.releases > 0) {
        --shared.releases;
        return true;
    }
    return std::exchange(shared.signalled, false);
}

} // namespace

bool NamedEvent::isValidName(std::string_view name)
{
    // The explicit length of 2 keeps the NUL in the searched set; a plain literal would end before
    // it.
    return !name.empty() && name.size() <= kMaxNameLength &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool NamedEvent::isValidScope(std::string_view scope)
{
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    return !scope.empty() && scope.size() <= kMaxScopeLength && std::all_of(scope.begin(), scope.end(), allowed);
}

NamedEvent NamedEvent::create(std::string_view scope, std::string_view name)
{
    NamedEvent event;
    event.name_ = std::string(name);
    event.scope_ = std::string(scope);
    if (!isValidScope(scope) || !isValidName(name)) {
        event.error_ = std::make_error_code(std::errc::invalid_argument);
        return event;
    }
    detail::EventSegment::Attached attached = detail::EventSegment::attach(event.scope_, event.name_);
    event.segment_ = std::move(attached.segment);
    event.existed_ = attached.existed;
    event.error_ = attached.error;
    event.errorPlace_ = std::move(attached.place);
    return event;
}

NamedEvent::NamedEvent() = default;
NamedEvent::~NamedEvent() = default;
NamedEvent::NamedEvent(NamedEvent&& other) noexcept = default;
NamedEvent& NamedEvent::operator=(NamedEvent&& other) noexcept = default;

void NamedEvent::close()
{
    segment_.reset();
}

bool NamedEvent::set()
{
    if (!segment_ || segment_->ownerPid() != static_cast<int>(::getpid())) {
        return false;
    }
    EventShared& shared = segment_->shared();
    bool wake = false;
    detail::WaitingHolders waiters;
    {
        EventLock lock(shared);
        if (!lock.locked()) {
            return false;
        }
        if (shared.holders.waiting() > shared.releases) {
            ++shared.releases;
            wake = true;
            waiters = detail::waitingHolders(shared.holders);
        } else {
            shared.signalled = true;
        }
        shared.wakeups.fetch_add(1, std::memory_order_release);
    }
    if (!wake) {
        return true;
    }
    wakeOne(shared);
    // Whether a waiter's process is gone is read from /proc after the wake-up
    // and without the lock, so that neither the waiter's wake-up nor its
    // return waits for it. When one is gone, the release it may have been
    // given goes back: the event is signalled when no waiter is left, and
    // the others wake to take it.
    if (detail::anyGone(waiters)) {
        {
            EventLock lock(shared);
            if (!lock.locked()) {
                return true;
            }
            detail::pruneGoneHolders(shared);
            shared.wakeups.fetch_add(1, std::memory_order_release);
        }
        wakeAll(shared);
    }
    return true;
}

NamedEvent::WaitResult NamedEvent::wait(std::chrono::milliseconds timeout)
{
    const int pid = static_cast<int>(::getpid());
    if (!segment_ || segment_->ownerPid() != pid) {
        return WaitResult::Failed;
    }
    const std::optional<timespec> deadline = deadlineAfter(timeout);
    EventShared& shared = segment_->shared();
    EventLock lock(shared);
    detail::EventHolder* self = lock.locked() ? shared.holders.find(pid) : nullptr;
    if (self == nullptr) {
        return WaitResult::Failed;
    }
    if (segment_->interrupted()) {
        return WaitResult::Interrupted;
    }
    if (std::exchange(shared.signalled, false)) {
        return WaitResult::Signalled;
    }
    if (timeout == std::chrono::milliseconds::zero()) {
        return WaitResult::TimedOut;
    }
    // Counted as waiting, this call is one that set() hands a release to.
    ++self->waiting;
    WaitResult result = WaitResult::Failed;
    for (;;) {
        // Looked at under the lock, before the word is read: interruptWaits()
        // changes the word under the lock after setting the flag, so either
        // the flag is seen here or the sleep below does not last.
        if (segment_->interrupted()) {
            result = WaitResult::Interrupted;
            break;
        }
        const std::uint32_t seen = shared.wakeups.load(std::memory_order_acquire);
        lock.unlock();
        const int slept = sleepWhileUnchanged(shared, seen, deadline);
        if (!lock.relock()) {
            return WaitResult::Failed;
        }
        if (takeRelease(shared)) {
            result = WaitResult::Signalled;
            break;
        }
        if (slept == ETIMEDOUT) {
            result = WaitResult::TimedOut;
            break;
        }
        if (slept != 0 && slept != EAGAIN && slept != EINTR) {
            break;
        }
    }
    --self->waiting;
    return result;
}

void NamedEvent::interruptWaits()
{
    if (!segment_) {
        return;
    }
    segment_->interrupted() = true;
    EventShared& shared = segment_->shared();
    {
        EventLock lock(shared);
        shared.wakeups.fetch_add(1, std::memory_order_release);
    }
    // The futex word is the event's, shared by every holder: all its sleepers
    // wake, and those not interrupted go back to sleep.
    wakeAll(shared);
}

} // namespace quor::platform
