#include "platform/detail/EventDirectory.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor::platform::detail {
namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// XDG_RUNTIME_DIR counts when it is an absolute path to a directory of the
// user that nobody else may write to; it is kept for the session and emptied
// at log-out.
UniqueFd runtimeDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') {
        return {};
    }
    UniqueFd fd(::open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (!fd || ::fstat(fd.get(), &status) != 0 || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return {};
    }
    return fd;
}

// Makes `name` under `parentFd` if it is missing and opens it, refusing
// anything but a private directory of the user.
int openPrivateDirectory(int parentFd, const std::string& name, UniqueFd& directory)
{
    if (::mkdirat(parentFd, name.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return errno;
    }
    UniqueFd fd(::openat(parentFd, name.c_str(), kDirectoryFlags));
    if (!fd) {
        // A symbolic link (ELOOP) or a file (ENOTDIR) planted under the name.
        return errno == ELOOP || errno == ENOTDIR ? EACCES : errno;
    }
    if (!isPrivate(fd.get(), true)) {
        return EACCES;
    }
    directory = std::move(fd);
    return 0;
}

int openBaseDirectory(UniqueFd& base)
{
    if (UniqueFd runtime = runtimeDirectory()) {
        return openPrivateDirectory(runtime.get(), "quor", base);
    }
    // Without a runtime directory (no login session): the temporary
    // directory, where a name taken by someone else is refused.
    std::string temporary = temporaryDirectory();
    if (temporary.empty()) {
        temporary = "/tmp";
    }
    UniqueFd parent(::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent) {
        return errno;
    }
    return openPrivateDirectory(parent.get(), "quor-" + std::to_string(::geteuid()), base);
}

} // namespace

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool isPrivate(int fd, bool directory)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && (directory ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode)) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

int openEventDirectory(const std::string& scope, EventDirectory& directory)
{
    EventDirectory opened;
    int error = openBaseDirectory(opened.base);
    if (error == 0) {
        error = openPrivateDirectory(opened.base.get(), scope, opened.scope);
    }
    if (error == 0) {
        directory = std::move(opened);
    }
    return error;
}

void removeIfEmpty(int baseFd, const std::string& name)
{
    ::unlinkat(baseFd, name.c_str(), AT_REMOVEDIR); // fails while it holds anything
}

} // namespace quor::platform::detail
