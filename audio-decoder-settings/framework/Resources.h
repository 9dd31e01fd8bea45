#pragma once

#include <windows.h>

#include <string>

namespace quor::framework {

// The module whose resources the program uses: the executable.
HMODULE resourceModule();
// An icon resource of the standard icon size; shared, never destroyed.
HICON loadIcon(UINT id);
// A string resource in the ANSI code page, at most 511 bytes; empty when
// there is none.
std::string loadString(UINT id);

} // namespace quor::framework
