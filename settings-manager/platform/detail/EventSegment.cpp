#include "platform/detail/EventSegment.h"

#include "platform/NamedEvent.h"
#include "platform/detail/EventShared.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <new>
#include <string_view>
#include <thread>

#include <dirent.h>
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
// A sweep removes a segment that is still not ready this long after its file
// last changed.
constexpr auto kAbandonedAfter = 10s;
constexpr int kMaxAttempts = 100;

constexpr std::size_t kSize = sizeof(EventShared);
// O_NONBLOCK: opening a FIFO put in the place of a segment must not block.
constexpr int kFileFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
// Segment files are the event's name behind this prefix, so that no name
// (".", "..") stands for a directory.
constexpr std::string_view kFilePrefix = "event-";

enum class Outcome { Attached, Retry, Failed };

struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileId&) const = default;
};

FileId fileId(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// A segment's file in its scope's directory.
struct Place {
    int directory;
    const std::string& file;
};

// Removes the file only while it still is the segment `id`: by the time a
// stale or dead segment is cleaned up, its name may already belong to a new one.
// Callers are serialised against each other (segment mutex or file lock).
void unlinkIfSame(Place place, FileId id)
{
    struct stat status {};
    if (::fstatat(place.directory, place.file.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && fileId(status) == id) {
        ::unlinkat(place.directory, place.file.c_str(), 0);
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
Attempt create(Place place, int fd)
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
        unlinkIfSame(place, fileId(status));
        return failed(shared == nullptr ? error : ENOMEM);
    }
    shared->ready.store(kEventReady, std::memory_order_release);
    return {Outcome::Attached, shared, fileId(status), 0};
}

// A segment whose creator died before publishing it is removed; openers that
// find it at the same time take turns through a lock on the file.
void removeStale(Place place, int fd, FileId id)
{
    if (::flock(fd, LOCK_EX) == 0) {
        unlinkIfSame(place, id);
    }
}

// Waits for the creator's ready marker, mapping the segment once it has its
// size. Answers Retry after removing a segment that never became ready.
Attempt waitUntilReady(Place place, int fd, FileId id)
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
            removeStale(place, fd, id);
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    if (shared != nullptr) {
        ::munmap(shared, kSize);
    }
    return result;
}

// Under the segment's lock: when its holders are all gone, marks it dead and
// removes its file, as its last holder would have done.
bool abandonIfUnheld(EventShared& shared, Place place, FileId id)
{
    pruneGoneHolders(shared);
    if (!shared.holders.empty()) {
        return false;
    }
    shared.dead = true;
    unlinkIfSame(place, id);
    return true;
}

// Joins a published segment unless its holders are all gone, in which case it
// is removed and the caller starts over.
Attempt join(Place place, EventShared* shared, FileId id)
{
    Attempt attempt{Outcome::Retry, shared, id, 0};
    {
        EventLock lock(*shared);
        if (!lock.locked()) {
            attempt = failed(ENOTRECOVERABLE);
        } else if (!shared->dead && !abandonIfUnheld(*shared, place, id)) {
            if (shared->holders.add(static_cast<int>(::getpid()))) {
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

Attempt open(Place place)
{
    UniqueFd fd(::openat(place.directory, place.file.c_str(), kFileFlags));
    if (!fd) {
        if (errno == ENOENT) {
            return retry();
        }
        return failed(errno == ELOOP ? EACCES : errno);
    }
    struct stat status {};
    if (!isPrivate(fd.get(), false) || ::fstat(fd.get(), &status) != 0) {
        return failed(EACCES); // not made by this user for this user
    }
    const Attempt ready = waitUntilReady(place, fd.get(), fileId(status));
    return ready.outcome == Outcome::Attached ? join(place, ready.shared, ready.id) : ready;
}

bool changedLongAgo(const struct stat& status)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - status.st_ctim.tv_sec > std::chrono::seconds(kAbandonedAfter).count();
}

// A segment file found by a sweep: removed when its holders are all gone, or
// when it was left half made.
void sweepFile(Place place)
{
    UniqueFd fd(::openat(place.directory, place.file.c_str(), kFileFlags));
    struct stat status {};
    if (!fd || !isPrivate(fd.get(), false) || ::fstat(fd.get(), &status) != 0) {
        return;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    EventShared* shared = size == kSize ? mapSegment(fd.get()) : nullptr;
    if (shared != nullptr && shared->ready.load(std::memory_order_acquire) == kEventReady) {
        EventLock lock(*shared);
        if (lock.locked() && !shared->dead) {
            abandonIfUnheld(*shared, place, fileId(status));
        }
    } else if ((size == 0 || size == kSize) && changedLongAgo(status)) {
        removeStale(place, fd.get(), fileId(status));
    }
    if (shared != nullptr) {
        ::munmap(shared, kSize);
    }
}

// Calls `visit` with each entry of the directory `fd` (which stays open).
template <typename Visit> void forEachEntry(int fd, Visit visit)
{
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* directory = own >= 0 ? ::fdopendir(own) : nullptr;
    if (directory == nullptr) {
        if (own >= 0) {
            ::close(own);
        }
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        visit(std::string(entry->d_name));
    }
    ::closedir(directory);
}

void sweepScope(int baseFd, const std::string& scope)
{
    UniqueFd directory(::openat(baseFd, scope.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory || !isPrivate(directory.get(), true)) {
        return;
    }
    forEachEntry(directory.get(), [&directory](const std::string& entry) {
        if (entry.starts_with(kFilePrefix)) {
            sweepFile(Place{directory.get(), entry});
        }
    });
    removeIfEmpty(baseFd, scope);
}

} // namespace

void EventSegment::sweepAbandoned(int baseFd)
{
    forEachEntry(baseFd, [baseFd](const std::string& entry) {
        if (NamedEvent::isValidScope(entry)) {
            sweepScope(baseFd, entry);
        }
    });
}

EventSegment::Attached EventSegment::attach(const std::string& scope, const std::string& name)
{
    const std::string file = std::string(kFilePrefix) + name;
    const auto failure = [](int error, std::string place) {
        return Attached{nullptr, false, std::error_code(error, std::generic_category()), std::move(place)};
    };
    std::string place;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        EventDirectory directory;
        if (const int error = openEventDirectory(scope, directory, place); error != 0) {
            if (error == ENOENT) {
                continue; // removed by its last holder meanwhile
            }
            return failure(error, place);
        }
        place = directory.scopePath + "/" + file;
        const Place where{directory.scope.get(), file};
        const int fd = ::openat(where.directory, file.c_str(), kFileFlags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == ENOENT) {
            continue; // the scope's directory was removed since it was opened
        }
        if (fd < 0 && errno != EEXIST) {
            return failure(errno, place);
        }
        const bool creating = fd >= 0;
        const Attempt result = creating ? create(where, fd) : open(where);
        if (result.outcome == Outcome::Failed) {
            return failure(result.error, place);
        }
        if (result.outcome == Outcome::Attached) {
            if (creating) {
                // A new segment is the moment to clear away what killed
                // processes and ended sessions left behind.
                if (directory.parent) {
                    forEachTemporaryFolder(directory.parent.get(), &sweepAbandoned);
                } else {
                    sweepAbandoned(directory.base.get());
                }
            }
            std::unique_ptr<EventSegment> segment(
                new EventSegment(result.shared, std::move(directory), scope, file, result.id.device, result.id.inode));
            return {std::move(segment), !creating, {}, {}};
        }
    }
    return failure(EAGAIN, place);
}

EventSegment::EventSegment(EventShared* shared, EventDirectory directory, std::string scope, std::string fileName,
                           std::uint64_t device, std::uint64_t inode)
    : shared_(shared), directory_(std::move(directory)), scope_(std::move(scope)), fileName_(std::move(fileName)),
      device_(device), inode_(inode), ownerPid_(static_cast<int>(::getpid()))
{}

EventSegment::~EventSegment()
{
    bool lastHolder = false;
    // A forked child shares the mapping but never held the event.
    if (ownerPid_ == static_cast<int>(::getpid())) {
        EventLock lock(*shared_);
        if (lock.locked()) {
            shared_->holders.remove(ownerPid_);
            lastHolder = abandonIfUnheld(*shared_, Place{directory_.scope.get(), fileName_}, FileId{device_, inode_});
        }
    }
    ::munmap(shared_, kSize);
    if (lastHolder) {
        removeIfEmpty(directory_, scope_);
    }
}

} // namespace quor::platform::detail
