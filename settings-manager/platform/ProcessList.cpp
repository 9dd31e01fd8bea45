#include "platform/ProcessList.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace quor::platform {
namespace {

struct StatFields {
    char state = '?';
    std::uint64_t startTime = 0;
};

enum class StatRead { Ok, Gone, Unavailable };

// Reads /proc/<pid>/stat. The command name sits in parentheses and may itself
// contain spaces and parentheses, so the fields are counted from the last ')'.
StatRead readStat(int pid, StatFields& out)
{
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ESRCH ? StatRead::Gone : StatRead::Unavailable;
    }
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) {
        return n == 0 || errno == ESRCH ? StatRead::Gone : StatRead::Unavailable;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    const std::size_t paren = text.rfind(')');
    if (paren == std::string_view::npos || paren + 2 >= text.size()) {
        return StatRead::Unavailable;
    }
    // After ") " come the fields from the third on: state is field 3, the
    // start time field 22.
    std::string_view rest = text.substr(paren + 2);
    out.state = rest.front();
    for (int field = 3; field < 22; ++field) {
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) {
            return StatRead::Unavailable;
        }
        rest.remove_prefix(space + 1);
    }
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out.startTime);
    (void)end;
    return ec == std::errc() ? StatRead::Ok : StatRead::Unavailable;
}

bool isEnded(char state)
{
    return state == 'Z' || state == 'X' || state == 'x';
}

bool procIsMounted()
{
    return ::access("/proc/self/stat", R_OK) == 0;
}

std::optional<int> parsePid(const char* name)
{
    int pid = 0;
    const std::string_view text(name);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (ec != std::errc() || end != text.data() + text.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

} // namespace

std::optional<ProcessList> ProcessList::snapshot()
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("/proc"), &::closedir);
    if (!dir) {
        return std::nullopt;
    }
    std::vector<int> ids;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::optional<int> pid = parsePid(entry->d_name);
        if (!pid) {
            continue;
        }
        StatFields fields;
        // A process that ended between readdir and here is simply left out.
        const StatRead read = readStat(*pid, fields);
        if (read == StatRead::Gone || (read == StatRead::Ok && isEnded(fields.state))) {
            continue;
        }
        ids.push_back(*pid);
    }
    std::sort(ids.begin(), ids.end());
    return ProcessList(std::move(ids));
}

bool ProcessList::contains(int pid) const
{
    return std::binary_search(ids_.begin(), ids_.end(), pid);
}

bool ProcessList::isRunning(int pid)
{
    // kill() with 0 or a negative id addresses process groups; never ask it.
    if (pid <= 0) {
        return false;
    }
    if (::kill(pid, 0) != 0 && errno != EPERM) {
        return false;
    }
    StatFields fields;
    switch (readStat(pid, fields)) {
    case StatRead::Ok:
        return !isEnded(fields.state);
    case StatRead::Gone:
        // Either it ended just now, or there is no /proc to ask.
        return !procIsMounted();
    case StatRead::Unavailable:
        break;
    }
    return true;
}

std::optional<std::uint64_t> ProcessList::startTime(int pid)
{
    if (pid <= 0) {
        return std::nullopt;
    }
    StatFields fields;
    if (readStat(pid, fields) != StatRead::Ok || isEnded(fields.state)) {
        return std::nullopt;
    }
    return fields.startTime;
}

} // namespace quor::platform
