/*
 * Creates, opens, writes and positions files directly on POSIX descriptors, without a stdio
 * buffer, so written bytes go to the kernel at once. A mode text is looked up in a rule table that
 * gives the open flags, and the descriptor obtained is wrapped in an owning handle. Writing and
 * seeking borrow that handle, while closing takes it over and destroys it. Failures show only in
 * the results: an empty name or pointer, 0 or -1.
 */
#include "platform/Files.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor::platform {

class FileHandle {
public:
    explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
    // Closes without a check, so a handle may be built only around a descriptor that was really
    // opened, and copying is disabled to avoid a second close.
    ~FileHandle() { ::close(descriptor_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Defined here because deleting needs the complete FileHandle, which users of the header see only
// as a forward declaration.
void FileCloser::operator()(FileHandle* file) const
{
    delete file;
}

namespace {

struct ModeRule {
    std::string_view pattern;
    int flags;
    bool toEnd;
};

// Searched in this order; the first pattern found anywhere in the mode wins.
constexpr ModeRule modeRules[] = {
    {"a+", O_RDWR | O_CREAT, true},
    {"a", O_WRONLY | O_CREAT, true},
    {"w+", O_RDWR | O_CREAT | O_TRUNC, false},
    {"w", O_WRONLY | O_CREAT | O_TRUNC, false},
    {"r+", O_RDWR, false},
    {"r", O_RDONLY, false},
};

const ModeRule* findRule(std::string_view mode)
{
    // The order puts "a+" before "a", since the shorter pattern would match both. The characters
    // must be adjacent: "rb+" contains no "r+" and opens read-only.
    for (const ModeRule& rule : modeRules) {
        if (mode.find(rule.pattern) != std::string_view::npos) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace

std::string pathSeparator()
{
    return "/";
}

std::string tempDirectory()
{
    return temporaryDirectory();
}

std::string tempFileName()
{
    const std::string directory = tempDirectory();
    if (directory.empty()) {
        return {};
    }
    constexpr std::string_view suffix = ".tmp";
    const std::string pattern = directory + "/aaxXXXXXX" + std::string(suffix);
    // mkostemps() replaces the X characters in place, so it needs a writable, terminated array;
    // the suffix length of 4 tells it where they end.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // O_CREAT | O_EXCL with a fresh random name on every collision.
    const int descriptor = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    ::close(descriptor);
    return std::string(name.data());
}

FilePtr openFile(const std::string& path, std::string_view mode)
{
    const ModeRule* rule = findRule(mode);
    if (rule == nullptr) {
        return nullptr;
    }
    int flags = rule->flags | O_CLOEXEC;
    // Only the "w" rules carry O_TRUNC, so an 'x' beside "a" or "r" changes nothing.
    if ((flags & O_TRUNC) != 0 && mode.find('x') != std::string_view::npos) {
        flags = (flags & ~O_TRUNC) | O_EXCL | O_NOFOLLOW;
    }
    int descriptor = -1;
    do {
        // A new file is the user's alone, as the reserved name is.
        descriptor = ::open(path.c_str(), flags, 0600);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return nullptr;
    }
    // From here the handle owns the descriptor, so the early return below closes it too.
    FilePtr file(new FileHandle(descriptor));
    struct stat status {};
    // A read-only open() succeeds on a directory, which is why the type is checked afterwards.
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        return nullptr;
    }
    if (rule->toEnd) {
        seekFile(*file, 0, 2);
    }
    return file;
}

std::size_t writeFile(FileHandle& file, std::string_view text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(file.descriptor(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // After a partial write the answer is still 0, though the bytes written earlier stay in
        // the file and the position has moved.
        if (n <= 0) {
            return 0;
        }
        written += static_cast<std::size_t>(n);
    }
    return written;
}

std::int64_t seekFile(FileHandle& file, std::int64_t offset, int origin)
{
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return static_cast<std::int64_t>(::lseek(file.descriptor(), static_cast<off_t>(offset), whence));
}

void closeFile(FilePtr file)
{
    file.reset();
}

} // namespace quor::platform
