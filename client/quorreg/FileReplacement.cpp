#include "quorreg/FileReplacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quor::quorreg {

namespace {

std::string systemError()
{
    return std::strerror(errno);
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a new file gets from the umask, as any program's new file.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

PathKind pathKind(const std::string& path, std::string& error)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return PathKind::Missing;
        }
        error = systemError();
        return PathKind::Unreadable;
    }
    if (S_ISLNK(info.st_mode)) {
        return PathKind::SymbolicLink;
    }
    return S_ISREG(info.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

bool writeByRename(const std::string& path, const std::string& text, bool replace, std::string& error)
{
    mode_t mode = newFileMode();
    struct stat existing {};
    if (replace && ::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    }
    const std::string folder = folderOf(path);
    std::string temporary = folder + "/." + baseNameOf(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot make a new file in " + folder + ": " + systemError();
        return false;
    }
    bool done = writeAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (!done) {
        error = systemError();
    }
    if (::close(fd) != 0 && done) {
        done = false;
        error = systemError();
    }
    bool renamed = false;
    if (done) {
        renamed = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), replace ? 0 : RENAME_NOREPLACE) == 0;
        // A file system without RENAME_NOREPLACE: a hard link fails as well when the name is taken.
        const bool linked = !renamed && !replace && errno == EINVAL && ::link(temporary.c_str(), path.c_str()) == 0;
        done = renamed || linked;
        if (!done) {
            error = errno == EEXIST ? "it appeared meanwhile; not overwriting it" : systemError();
        }
    }
    if (!renamed) {
        ::unlink(temporary.c_str());
    }
    return done;
}

} // namespace quor::quorreg
