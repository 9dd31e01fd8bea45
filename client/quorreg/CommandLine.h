#pragma once

// The arguments of quorreg, checked and converted; knows nothing of the
// registry. Switches are case-insensitive and start with '/' or '-'.

#include "platform/registry/Registry.h"
#include "quorreg/KeyPath.h"

#include <optional>
#include <string>
#include <vector>

namespace quor::quorreg {

enum class Command { Help, Version, Query, Add, Delete, Export, Import };

struct Invocation {
    Command command = Command::Help;
    KeyPath key;
    std::string file;                     // export, import
    std::optional<std::string> valueName; // /v NAME; /ve gives ""
    bool allValues = false;               // delete /va
    bool recursive = false;               // query /s
    bool force = false;                   // /f, export /y
    bool setsValue = false;               // add with /v, /ve, /t or /d
    platform::Value value;                // add: /t and /d converted
};

struct ParsedCommandLine {
    Invocation invocation;
    std::string error; // not empty: a usage error, described
};

// `args` without the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The text printed for "quorreg /?".
const char* usageText();

// The line printed for "quorreg --version": the program and its version.
const char* versionText();

} // namespace quor::quorreg
