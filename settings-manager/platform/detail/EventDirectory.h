#pragma once

#include <string>

namespace quor::platform::detail {

// A file descriptor that closes itself.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept;
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Where the events of one scope live. With a runtime directory
// ($XDG_RUNTIME_DIR, the user's alone) that is its folder "quor", which holds a
// directory per scope. Without one, the temporary directory, where every user
// may make what he likes, holds folders "quor-<uid>-XXXXXX" whose names nobody
// knows before they are made (mkdtemp): the events of a scope live in the
// first (by name) of the user's folders that holds the scope's directory, and
// a scope that none holds gets a new folder. A folder of the pattern that is
// not the user's own, and anything under the fixed name quor-<uid> that an
// earlier version used, are passed over, so no other user can take the place
// first. Every directory is made with mode 0700 and used only when it is a
// real directory (no symbolic link) that the user owns and nobody else may
// enter.
struct EventDirectory {
    UniqueFd base;
    UniqueFd scope;
    // The scope's directory, for messages.
    std::string scopePath;
    // For a folder of the temporary directory: that directory and the
    // folder's name in it.
    UniqueFd parent;
    std::string folder;
};

// Opens (creating) the directories of `scope`, which must be valid for
// NamedEvent. Answers 0 or an errno value, with `failedPlace` set to the
// directory that could not be used: EACCES for a directory that is not the
// user's own, ENOENT when one was removed meanwhile (try again).
int openEventDirectory(const std::string& scope, EventDirectory& directory, std::string& failedPlace);

// Whether a file or directory opened as `fd` belongs to the user alone.
bool isPrivate(int fd, bool directory);

// Removes the directory `name` under `baseFd` if it is empty.
void removeIfEmpty(int baseFd, const std::string& name);

// Removes the scope's directory of `directory` if it is empty, and then the
// folder of the temporary directory if that is left empty.
void removeIfEmpty(const EventDirectory& directory, const std::string& scope);

// Calls `visit(fd)` with each of the user's private folders of the temporary
// directory `parent` (see EventDirectory); a visited folder left empty is
// removed afterwards.
void forEachTemporaryFolder(int parent, void (*visit)(int fd));

} // namespace quor::platform::detail
