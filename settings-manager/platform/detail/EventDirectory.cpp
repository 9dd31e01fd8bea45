#include "platform/detail/EventDirectory.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include <dirent.h>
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

std::string folderPrefix()
{
    return "quor-" + std::to_string(::geteuid()) + "-";
}

// "quor-<uid>-" and the six letters or digits that mkdtemp chooses.
bool isTemporaryFolderName(const std::string& name, const std::string& prefix)
{
    const auto alphanumeric = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), alphanumeric);
}

// The names of the user's folders in the temporary directory `parent`, in
// order; whether each is the user's own is for the caller to check.
std::vector<std::string> temporaryFolderNames(int parent)
{
    std::vector<std::string> names;
    const std::string prefix = folderPrefix();
    const int own = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* directory = own >= 0 ? ::fdopendir(own) : nullptr;
    if (directory == nullptr) {
        if (own >= 0) {
            ::close(own);
        }
        return names;
    }
    while (const dirent* entry = ::readdir(directory)) {
        if (std::string name = entry->d_name; isTemporaryFolderName(name, prefix)) {
            names.push_back(std::move(name));
        }
    }
    ::closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

UniqueFd openTemporaryFolder(int parent, const std::string& name)
{
    UniqueFd fd(::openat(parent, name.c_str(), kDirectoryFlags));
    return fd && isPrivate(fd.get(), true) ? std::move(fd) : UniqueFd();
}

// Without a runtime directory: the user's folder of the temporary directory
// that holds the scope, or a new one.
int openTemporaryBase(const std::string& scope, EventDirectory& directory, std::string& basePath,
                      std::string& failedPlace)
{
    std::string temporary = temporaryDirectory();
    if (temporary.empty()) {
        temporary = "/tmp";
    }
    UniqueFd parent(::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent) {
        failedPlace = temporary;
        return errno;
    }
    for (const std::string& name : temporaryFolderNames(parent.get())) {
        UniqueFd folder = openTemporaryFolder(parent.get(), name);
        struct stat status {};
        if (folder && ::fstatat(folder.get(), scope.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            directory.base = std::move(folder);
            directory.folder = name;
            directory.parent = std::move(parent);
            basePath = temporary + "/" + name;
            return 0;
        }
    }
    std::string pattern = temporary + "/" + folderPrefix() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        failedPlace = temporary;
        return errno;
    }
    const std::string name = pattern.substr(temporary.size() + 1);
    UniqueFd folder = openTemporaryFolder(parent.get(), name);
    if (!folder) {
        return ENOENT; // swept away as empty before it was used: try again
    }
    directory.base = std::move(folder);
    directory.folder = name;
    directory.parent = std::move(parent);
    basePath = pattern;
    return 0;
}

int openBaseDirectory(const std::string& scope, EventDirectory& directory, std::string& basePath,
                      std::string& failedPlace)
{
    if (UniqueFd runtime = runtimeDirectory()) {
        basePath = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/quor";
        const int error = openPrivateDirectory(runtime.get(), "quor", directory.base);
        if (error != 0) {
            failedPlace = basePath;
        }
        return error;
    }
    return openTemporaryBase(scope, directory, basePath, failedPlace);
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

int openEventDirectory(const std::string& scope, EventDirectory& directory, std::string& failedPlace)
{
    EventDirectory opened;
    std::string basePath;
    int error = openBaseDirectory(scope, opened, basePath, failedPlace);
    if (error == 0) {
        opened.scopePath = basePath + "/" + scope;
        error = openPrivateDirectory(opened.base.get(), scope, opened.scope);
        if (error != 0) {
            failedPlace = opened.scopePath;
        }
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

void removeIfEmpty(const EventDirectory& directory, const std::string& scope)
{
    removeIfEmpty(directory.base.get(), scope);
    if (directory.parent) {
        removeIfEmpty(directory.parent.get(), directory.folder);
    }
}

void forEachTemporaryFolder(int parent, void (*visit)(int fd))
{
    for (const std::string& name : temporaryFolderNames(parent)) {
        if (const UniqueFd folder = openTemporaryFolder(parent, name)) {
            visit(folder.get());
            removeIfEmpty(parent, name);
        }
    }
}

} // namespace quor::platform::detail
