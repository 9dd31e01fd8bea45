#pragma once

#include <string>

// Where the program and its files are. Paths are UTF-8; an empty result means
// the path could not be determined.
namespace quor::platform {

// Absolute path of the running program's executable file.
std::string executablePath();

// Directory of the installed data files, the translations among them: the
// environment variable QUOR_SYSTEM_DIR when it is set and not empty, otherwise
// <prefix>/share/quor for a program installed as <prefix>/bin/<program>, that is
// "../share/quor" from the executable's directory. Returned without "." and ".."
// parts and without a trailing slash; the directory need not exist.
std::string systemDirectory();

// The user's directory for temporary files: TMPDIR when it is set and not empty,
// otherwise /tmp, in its canonical form (symbolic links resolved, no trailing
// slash), as QDir::tempPath() gives it. Empty when that directory does not exist.
std::string temporaryDirectory();

} // namespace quor::platform
