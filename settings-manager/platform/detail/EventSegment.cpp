#include "platform/detail/EventSegment.h"

#include "platform/detail/EventShared.h"

#include <cerrno>
#include <chrono>
#include <new>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor::platform::detail {
namespace {

using namespace std::chrono_literals;

// How long an opener waits for the creator to finish setting up a segment. The
// creator needs microseconds; after this long it is taken to have died.
constexpr auto kReadyTimeout = 2s;
constexpr int kMaxAttempts = 100;

constexpr std::size_t kSize = sizeof(EventShared);

enum class Outcome { Attached, Retry, Failed };

struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

FileId fileId(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// Removes the name only while it still names the segment `id`: by the time a
// stale or dead segment is cleaned up, its name may already belong to a new one.
// Callers are serialised against each other (segment mutex or file lock).
void unlinkIfSame(const std::string& shmName, FileId id)
{
    const int fd = ::shm_open(shmName.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    const bool same =
        ::fstat(fd, &status) == 0 && fileId(status).device == id.device && fileId(status).inode == id.inode;
    ::close(fd);
    if (same) {
        ::shm_unlink(shmName.c_str());
    }
}

EventShared* mapSegment(int fd)
{
    void* address = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return address == MAP_FAILED ? nullptr : static_cast<EventShared*>(address);
}

struct Attempt {
    Outcome outcome = Outcome::Failed;
    EventShared* shared = nullptr;
    FileId id;
    int error = 0;
};

Attempt failed(int error)
{
    return {Outcome::Failed, nullptr, {}, error};
}

Attempt retry()
{
    return {Outcome::Retry, nullptr, {}, 0};
}

// The creator sets the segment up completely before anyone may use it, then
// publishes it with a release store of the ready marker.
Attempt create(const std::string& shmName, int fd)
{
    struct stat status {};
    EventShared* shared = nullptr;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::ftruncate(fd, kSize) == 0 && ::fstat(fd, &status) == 0) {
        shared = mapSegment(fd);
    }
    const int error = errno;
    ::close(fd);
    if (shared == nullptr || !initialiseEventShared(*new (shared) EventShared{}) ||
        !shared->holders.add(static_cast<int>(::getpid()))) {
        if (shared != nullptr) {
            ::munmap(shared, kSize);
        }
        unlinkIfSame(shmName, fileId(status));
        return failed(shared == nullptr ? error : ENOMEM);
    }
    shared->ready.store(kEventReady, std::memory_order_release);
    return {Outcome::Attached, shared, fileId(status), 0};
}

// A segment whose creator died before publishing it is removed; openers that
// find it at the same time take turns through a lock on the file.
void removeStale(const std::string& shmName, int fd, FileId id)
{
    if (::flock(fd, LOCK_EX) == 0) {
        unlinkIfSame(shmName, id);
    }
}

// Waits for the creator's ready marker, mapping the segment once it has its
// size. Answers Retry after removing a segment that never became ready.
Attempt waitUntilReady(const std::string& shmName, int fd, FileId id)
{
    const auto deadline = std::chrono::steady_clock::now() + kReadyTimeout;
    EventShared* shared = nullptr;
    Attempt result = retry();
    for (;;) {
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            result = failed(errno);
            break;
        }
        const auto size = static_cast<std::size_t>(status.st_size);
        if (size != 0 && size != kSize) {
            result = failed(EPROTO); // made with another layout
            break;
        }
        if (shared == nullptr && size == kSize && (shared = mapSegment(fd)) == nullptr) {
            result = failed(errno);
            break;
        }
        if (shared != nullptr && shared->ready.load(std::memory_order_acquire) == kEventReady) {
            return {Outcome::Attached, shared, id, 0};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            removeStale(shmName, fd, id);
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    if (shared != nullptr) {
        ::munmap(shared, kSize);
    }
    return result;
}

// Joins a published segment unless its holders are all gone, in which case it
// is removed as its last holder would have done, and the caller starts over.
Attempt join(const std::string& shmName, EventShared* shared, FileId id)
{
    Attempt attempt{Outcome::Retry, shared, id, 0};
    {
        EventLock lock(*shared);
        if (!lock.locked()) {
            attempt = failed(ENOTRECOVERABLE);
        } else if (!shared->dead) {
            pruneGoneHolders(*shared);
            if (shared->holders.empty()) {
                shared->dead = true;
                unlinkIfSame(shmName, id);
            } else if (shared->holders.add(static_cast<int>(::getpid()))) {
                attempt.outcome = Outcome::Attached;
            } else {
                attempt = failed(EMFILE);
            }
        }
    }
    if (attempt.outcome != Outcome::Attached) {
        ::munmap(shared, kSize);
    }
    return attempt;
}

Attempt open(const std::string& shmName)
{
    const int fd = ::shm_open(shmName.c_str(), O_RDWR, 0);
    if (fd < 0) {
        return errno == ENOENT ? retry() : failed(errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        return failed(EACCES); // not made by this user for this user
    }
    const Attempt ready = waitUntilReady(shmName, fd, fileId(status));
    ::close(fd);
    return ready.outcome == Outcome::Attached ? join(shmName, ready.shared, ready.id) : ready;
}

std::string shmNameOf(const std::string& name)
{
    return "/quor-event-" + std::to_string(::geteuid()) + "-" + name;
}

} // namespace

EventSegment::Attached EventSegment::attach(const std::string& name)
{
    const std::string shmName = shmNameOf(name);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const int fd = ::shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST) {
            return {nullptr, false, std::error_code(errno, std::generic_category())};
        }
        const bool creating = fd >= 0;
        const Attempt result = creating ? create(shmName, fd) : open(shmName);
        if (result.outcome == Outcome::Failed) {
            return {nullptr, false, std::error_code(result.error, std::generic_category())};
        }
        if (result.outcome == Outcome::Attached) {
            std::unique_ptr<EventSegment> segment(
                new EventSegment(result.shared, shmName, result.id.device, result.id.inode));
            return {std::move(segment), !creating, {}};
        }
    }
    return {nullptr, false, std::make_error_code(std::errc::resource_unavailable_try_again)};
}

EventSegment::EventSegment(EventShared* shared, std::string shmName, std::uint64_t device, std::uint64_t inode)
    : shared_(shared), shmName_(std::move(shmName)), device_(device), inode_(inode),
      ownerPid_(static_cast<int>(::getpid()))
{}

EventSegment::~EventSegment()
{
    // A forked child shares the mapping but never held the event.
    if (ownerPid_ == static_cast<int>(::getpid())) {
        EventLock lock(*shared_);
        if (lock.locked()) {
            shared_->holders.remove(ownerPid_);
            pruneGoneHolders(*shared_);
            if (shared_->holders.empty()) {
                shared_->dead = true;
                unlinkIfSame(shmName_, FileId{device_, inode_});
            }
        }
    }
    ::munmap(shared_, kSize);
}

} // namespace quor::platform::detail
