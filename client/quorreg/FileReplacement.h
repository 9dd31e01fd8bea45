#pragma once

// Writing the export's file without following links: the text goes to a new
// file made beside the target (a name nobody can have planted), which then
// takes the target's name by a rename. A rename replaces the name itself, so
// a symbolic link put there by anybody is never followed.

#include <string>

namespace quor::quorreg {

// What is at the path, not following a final symbolic link.
enum class PathKind { Missing, RegularFile, SymbolicLink, Other, Unreadable };
PathKind pathKind(const std::string& path, std::string& error);

// Writes `text` to a new file in the folder of `path` and renames it to
// `path`. With `replace` whatever has the name by then is replaced (a regular
// file keeps its permission bits); without it the rename fails when anything
// has taken the name meanwhile. False with a message in `error`; the new file
// is removed then, and the target is as it was.
bool writeByRename(const std::string& path, const std::string& text, bool replace, std::string& error);

} // namespace quor::quorreg
