#pragma once

// A key written as text: "HKCU\Software\Quor" on the command line,
// "HKEY_CURRENT_USER\Software\Quor" in .reg files and output.

#include "platform/registry/Registry.h"

#include <string>
#include <string_view>

namespace quor::quorreg {

struct KeyPath {
    platform::Hive hive = platform::Hive::CurrentUser;
    std::string path; // "" is the hive itself
};

// Accepts the long and short hive names in any case and one trailing '\';
// refuses an unknown hive and empty path components ("a\\b").
bool parseKeyPath(std::string_view text, KeyPath& key);

// The full name with the long hive name.
std::string fullKeyName(const KeyPath& key);

// The path of a sub-key of `key`.
KeyPath childKey(const KeyPath& key, std::string_view name);

// The parent's path ("" for a key directly below the hive) and the last name.
std::string_view parentPath(std::string_view path);
std::string_view leafName(std::string_view path);

// ASCII case-insensitive comparison, as key and value names compare.
bool sameName(std::string_view a, std::string_view b);

} // namespace quor::quorreg
