#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

namespace quor::platform::detail {

struct EventShared;

// One process's attachment to the shared memory segment of a named event. The
// segment of a name is per user; it exists while a live process holds it, and
// the last holder to detach removes it.
class EventSegment {
public:
    struct Attached {
        std::unique_ptr<EventSegment> segment; // empty when attaching failed
        bool existed = false;
        std::error_code error;
    };

    // Attaches to the segment of `name`, creating it if no live one exists.
    // The name must be valid for NamedEvent.
    static Attached attach(const std::string& name);

    ~EventSegment(); // detaches
    EventSegment(const EventSegment&) = delete;
    EventSegment& operator=(const EventSegment&) = delete;

    EventShared& shared() const { return *shared_; }
    // The process that attached; a child made by fork() must attach anew.
    int ownerPid() const { return ownerPid_; }

private:
    EventSegment(EventShared* shared, std::string shmName, std::uint64_t device, std::uint64_t inode);

    EventShared* shared_;
    std::string shmName_;
    std::uint64_t device_;
    std::uint64_t inode_;
    int ownerPid_;
};

} // namespace quor::platform::detail
