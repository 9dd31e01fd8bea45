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

// Where the events of one scope live: the user's event directory
// ($XDG_RUNTIME_DIR/quor, or quor-<uid> in the temporary directory) and in it
// the directory of the scope. Both are made with mode 0700 and used only when
// they are real directories (no symbolic links) that the user owns and nobody
// else may enter.
struct EventDirectory {
    UniqueFd base;
    UniqueFd scope;
};

// Opens (creating) the directories of `scope`, which must be valid for
// NamedEvent. Answers 0 or an errno value: EACCES for a directory that is not
// the user's own, ENOENT when it was removed meanwhile (try again).
int openEventDirectory(const std::string& scope, EventDirectory& directory);

// Whether a file or directory opened as `fd` belongs to the user alone.
bool isPrivate(int fd, bool directory);

// Removes the directory `name` under `baseFd` if it is empty.
void removeIfEmpty(int baseFd, const std::string& name);

} // namespace quor::platform::detail
