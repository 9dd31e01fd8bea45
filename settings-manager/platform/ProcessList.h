#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quor::platform {

// A snapshot of the processes running on the machine, and cheap questions
// about one process. Zombies (ended, not yet reaped by their parent) do not
// count as running anywhere here.
class ProcessList {
public:
    // Takes a snapshot; empty when the process table cannot be read at all.
    static std::optional<ProcessList> snapshot();

    // Ids of the processes running when the snapshot was taken, ascending.
    const std::vector<int>& ids() const { return ids_; }
    bool contains(int pid) const;

    // Whether pid names a running process now. Ids below 1 never do.
    static bool isRunning(int pid);

    // Start time of a running process in clock ticks after boot; tells a process
    // from a later one that was given the same id. Empty when the process is not
    // running or its start time cannot be read.
    static std::optional<std::uint64_t> startTime(int pid);

private:
    explicit ProcessList(std::vector<int> ids) : ids_(std::move(ids)) {}

    std::vector<int> ids_;
};

} // namespace quor::platform
