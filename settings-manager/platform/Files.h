#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Text files for the export of the video information: a uniquely named file in
// the temporary directory, opening by a C-style mode text, writing 8-bit
// text, moving the position and closing. Paths are UTF-8 (the file system's
// encoding), as everywhere in this layer. Nothing is reported but results.
namespace quor::platform {

// One open file; closes itself when destroyed.
class FileHandle;

struct FileCloser {
    void operator()(FileHandle* file) const;
};
using FilePtr = std::unique_ptr<FileHandle, FileCloser>;

// "/", the separator of path parts.
std::string pathSeparator();

// The user's directory for temporary files: TMPDIR when it is set and not
// empty, otherwise /tmp, in canonical form and without a trailing separator
// (temporaryDirectory() of Paths.h, which is what QDir::tempPath() gives).
// Empty when the directory does not exist.
std::string tempDirectory();

// Creates a new, empty file named "aax", six unique characters and ".tmp" in
// tempDirectory(), readable and writable by the user only, and returns its
// full path. The name is chosen and the file created in one step that fails
// on anything already there, a planted symbolic link included, and tries
// other names then. The file stays on disk until the caller removes it.
// Empty when no file could be created.
std::string tempFileName();

// Opens path by the first of these patterns that occurs anywhere in mode:
//
//   "a+"  read and write   create if missing      at the end
//   "a"   write            create if missing      at the end
//   "w+"  read and write   create or truncate     at the start
//   "w"   write            create or truncate     at the start
//   "r+"  read and write   must exist             at the start
//   "r"   read             must exist             at the start
//
// So "wb" acts as "w", a mode with r and w as "w", "ab+" as "a". An "x"
// together with a "w" pattern ("wx", as in C's fopen) creates a new file
// instead: the open fails when anything, a symbolic link included, is at
// path already. A mode without a, w and r opens nothing; so does a directory.
// New files are readable and writable by the user only (0600). The position after an
// "a" open is the end of the file; writes are not forced to the end later.
// Empty when the file cannot be opened; nothing is created then.
FilePtr openFile(const std::string& path, std::string_view mode);

// Writes all bytes of text at the current position (no conversion, no
// terminator). Returns the number of bytes written: text.size(), or 0 when
// the write fails or text is empty.
std::size_t writeFile(FileHandle& file, std::string_view text);

// Moves the position by offset from the current position (origin 1), from the
// end (origin 2) or from the start (any other origin). Returns the new
// position, or -1 when it cannot be moved there (it stays then).
std::int64_t seekFile(FileHandle& file, std::int64_t offset, int origin);

// Closes the file.
void closeFile(FilePtr file);

} // namespace quor::platform
