#pragma once

// Layout of a named event's shared memory segment, its lock and the table of the
// processes holding it. Internal to the platform layer: only NamedEvent and
// EventSegment include this header.

#include <atomic>
#include <cstdint>

#include <pthread.h>

namespace quor::platform::detail {

// Written last by the creator of a segment; a different value means the segment
// is not ready yet, or was made by a program with another layout.
inline constexpr std::uint32_t kEventReady = 0x51455631;

inline constexpr int kMaxEventHolders = 64;

struct EventHolder {
    std::int32_t pid;        // 0 marks a free slot
    std::uint32_t opens;     // handles open in that process
    std::uint32_t waiting;   // waits in progress in that process
    std::uint64_t startTime; // tells the process from a later one with its id; 0 if unknown
};

// Who holds the event. A process counts once, however many handles it has open.
struct HolderTable {
    EventHolder slots[kMaxEventHolders];

    EventHolder* find(int pid);
    bool add(int pid); // false when the table is full
    void remove(int pid);
    // Drops the holders whose process is gone (ended, killed, zombie or its id
    // reused), with their waits; answers the number of waits dropped.
    std::uint32_t pruneGone();
    bool empty() const;
    std::uint32_t waiting() const;
};

// A copy of the holders with waits in progress, taken under the lock.
struct WaitingHolders {
    EventHolder slots[kMaxEventHolders];
    int count = 0;
};

WaitingHolders waitingHolders(const HolderTable& holders);
// Whether the process of one of them is gone; reads /proc, needs no lock.
bool anyGone(const WaitingHolders& holders);

// Everything after `ready` and `wakeups` is guarded by `mutex`.
struct EventShared {
    std::atomic<std::uint32_t> ready;
    // Bumped by every set(); waiters sleep on it (a futex word). A condition
    // variable cannot be used: a process killed while waiting on a
    // process-shared one leaves it behind so that a later signal blocks for ever.
    std::atomic<std::uint32_t> wakeups;
    pthread_mutex_t mutex; // process-shared and robust
    bool signalled;
    bool dead;              // its last holder closed it and removed its name
    std::uint32_t releases; // waiters released by set() that have not returned yet
    HolderTable holders;
};

static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

// Sets up a zeroed segment; the caller publishes it afterwards.
bool initialiseEventShared(EventShared& shared);

// Prunes the holders that are gone. A release that was given to a waiter of a
// killed process is not lost: the event becomes signalled instead.
void pruneGoneHolders(EventShared& shared);

// Holds the segment's mutex for its lifetime. Recovers the mutex when its owner
// died holding it; the state it guards is kept consistent at every store.
class EventLock {
public:
    explicit EventLock(EventShared& shared);
    ~EventLock();
    EventLock(const EventLock&) = delete;
    EventLock& operator=(const EventLock&) = delete;

    bool locked() const { return locked_; }
    void unlock();
    bool relock();

private:
    pthread_mutex_t& mutex_;
    bool locked_ = false;
};

} // namespace quor::platform::detail
