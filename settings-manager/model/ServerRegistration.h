#pragma once

#include <QString>

namespace quor::platform {
class Registry;
}

namespace quor::model {

enum class StartMode { Register, Unregister, Help, Version, Preferences, Serve };

// The mode a command line asks for: "/register" anywhere (looked for first,
// case-sensitive), then "/unregister"; then a word "--help", "--version" or
// "--preferences" (serving, with the Toolbar configuration open at once, as
// the desktop's menu entry starts it), in that order; otherwise serving
// clients, whatever else the command line holds.
StartMode startModeFor(const QString& commandLine);

// The class registration under HKEY_CLASSES_ROOT: the program id "quorsm",
// the class with its LocalServer32 (the executable's full path) and the
// interface name. Every entry is tried; a failed one does not stop the others.
void writeClassEntries(platform::Registry& registry, const QString& executablePath);
void removeClassEntries(platform::Registry& registry);

inline constexpr const char* programId = "quorsm";
inline constexpr const char* friendlyName = "Quor Settings Manager";
inline constexpr const char* typeLibraryFile = "quorsm.tlb";

} // namespace quor::model
