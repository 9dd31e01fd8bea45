#pragma once

#include "platform/detail/EventDirectory.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

namespace quor::platform::detail {

struct EventShared;

// One process's attachment to the shared segment of a named event: a file of
// the scope's event directory, mapped. The segment of a name exists while a
// live process holds it; the last holder to detach removes its file, and the
// scope's directory with it when that is empty.
class EventSegment {
public:
    struct Attached {
        std::unique_ptr<EventSegment> segment; // empty when attaching failed
        bool existed = false;
        std::error_code error;
        // The directory or file that could not be used, when attaching failed there.
        std::string place;
    };

    // Attaches to the segment of `name` in `scope`, creating it if no live one
    // exists. Scope and name must be valid for NamedEvent.
    static Attached attach(const std::string& scope, const std::string& name);

    // Removes, in every scope of the base directory `baseFd`, the segments
    // whose holders are all gone and the directories left empty.
    static void sweepAbandoned(int baseFd);

    ~EventSegment(); // detaches
    EventSegment(const EventSegment&) = delete;
    EventSegment& operator=(const EventSegment&) = delete;

    EventShared& shared() const { return *shared_; }
    // The process that attached; a child made by fork() must attach anew.
    int ownerPid() const { return ownerPid_; }
    // This attachment's waits are to end (NamedEvent::interruptWaits()).
    std::atomic<bool>& interrupted() { return interrupted_; }

private:
    EventSegment(EventShared* shared, EventDirectory directory, std::string scope, std::string fileName,
                 std::uint64_t device, std::uint64_t inode);

    EventShared* shared_;
    EventDirectory directory_;
    std::string scope_;
    std::string fileName_;
    std::uint64_t device_;
    std::uint64_t inode_;
    int ownerPid_;
    std::atomic<bool> interrupted_{false};
};

} // namespace quor::platform::detail
