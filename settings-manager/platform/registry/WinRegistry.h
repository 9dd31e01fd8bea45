#pragma once

// The registry back end over the Windows registry functions. Built only with
// mingw; it is the reference the desktop back end is checked against.

#include "platform/registry/Registry.h"

#include <memory>

namespace quor::platform {

// Keys are real registry handles (the id is the HKEY value); a key opened for
// reading carries KEY_READ, any other KEY_ALL_ACCESS. Never fails.
std::unique_ptr<Registry> openWindowsRegistry();

} // namespace quor::platform
