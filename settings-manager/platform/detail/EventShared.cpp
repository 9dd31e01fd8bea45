#include "platform/detail/EventShared.h"

#include "platform/ProcessList.h"

#include <algorithm>
#include <cerrno>

namespace quor::platform::detail {
namespace {

// A pid may be reused, so a differing start time means the holder is gone. Without a recorded or
// readable start time, the pid alone decides.
bool isAlive(const EventHolder& holder)
{
    if (holder.startTime != 0) {
        const std::optional<std::uint64_t> started = ProcessList::startTime(holder.pid);
        if (started) {
            return *started == holder.startTime;
        }
    }
    return ProcessList::isRunning(holder.pid);
}

} // namespace

EventHolder* HolderTable::find(int pid)
{
    for (EventHolder& holder : slots) {
        if (holder.pid == pid) {
            return &holder;
        }
    }
    return nullptr;
}

// A process has one slot however often it attaches: two adds leave opens at 2 and need two
// removes. False means the table is full.
bool HolderTable::add(int pid)
{
    if (EventHolder* holder = find(pid)) {
        ++holder->opens;
        return true;
    }
    EventHolder* free = find(0);
    if (free == nullptr) {
        return false;
    }
    *free = EventHolder{pid, 1, 0, ProcessList::startTime(pid).value_or(0)};
    return true;
}

void HolderTable::remove(int pid)
{
    EventHolder* holder = find(pid);
    if (holder != nullptr && --holder->opens == 0) {
        *holder = EventHolder{};
    }
}

std::uint32_t HolderTable::pruneGone()
{
    std::uint32_t droppedWaits = 0;
    for (EventHolder& holder : slots) {
        if (holder.pid != 0 && !isAlive(holder)) {
            droppedWaits += holder.waiting;
            holder = EventHolder{};
        }
    }
    return droppedWaits;
}

WaitingHolders waitingHolders(const HolderTable& holders)
{
    WaitingHolders copy;
    for (const EventHolder& holder : holders.slots) {
        if (holder.pid != 0 && holder.waiting > 0) {
            copy.slots[copy.count++] = holder;
        }
    }
    return copy;
}

bool anyGone(const WaitingHolders& holders)
{
    return std::any_of(holders.slots, holders.slots + holders.count,
                       [](const EventHolder& holder) { return !isAlive(holder); });
}

bool HolderTable::empty() const
{
    for (const EventHolder& holder : slots) {
        if (holder.pid != 0) {
            return false;
        }
    }
    return true;
}

std::uint32_t HolderTable::waiting() const
{
    std::uint32_t total = 0;
    for (const EventHolder& holder : slots) {
        total += holder.waiting;
    }
    return total;
}

bool initialiseEventShared(EventShared& shared)
{
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0) {
        return false;
    }
    // Robust makes the next locker get EOWNERDEAD when an owner dies, instead of blocking forever.
    const bool ok = pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED) == 0 &&
                    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST) == 0 &&
                    pthread_mutex_init(&shared.mutex, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
    return ok;
}

void pruneGoneHolders(EventShared& shared)
{
    if (shared.holders.pruneGone() == 0) {
        return;
    }
    const std::uint32_t waiting = shared.holders.waiting();
    // Releases beyond the remaining waiters have nobody left to take them. With 3 releases and 2
    // waiters, releases drops to 2 and the surplus becomes the signalled state.
    if (shared.releases > waiting) {
        shared.releases = waiting;
        shared.signalled = true;
    }
}

// Locking can fail, so callers must check locked() before touching the segment.
EventLock::EventLock(EventShared& shared) : mutex_(shared.mutex)
{
    relock();
}

EventLock::~EventLock()
{
    unlock();
}

void EventLock::unlock()
{
    if (locked_) {
        pthread_mutex_unlock(&mutex_);
        locked_ = false;
    }
}

bool EventLock::relock()
{
    if (locked_) {
        return true;
    }
    int result = pthread_mutex_lock(&mutex_);
    // The lock is held at this point, but unlocking without marking the mutex consistent would
    // make it unusable for everyone.
    if (result == EOWNERDEAD) {
        result = pthread_mutex_consistent(&mutex_);
        if (result != 0) {
            pthread_mutex_unlock(&mutex_);
        }
    }
    locked_ = result == 0;
    return locked_;
}

} // namespace quor::platform::detail
