#pragma once

// Walks a key tree depth-first, sub-keys in the registry's case-insensitive
// order, and hands every key to a RegFileWriter.

#include "platform/registry/Registry.h"
#include "quorreg/KeyPath.h"
#include "quorreg/RegFileWriter.h"

#include <string>

namespace quor::quorreg {

class RegistryExporter {
public:
    explicit RegistryExporter(platform::Registry& registry) : registry_(registry) {}

    // `root` must exist. False with `error` set when the registry fails or a
    // key cannot be written.
    bool exportTree(const KeyPath& root, RegFileWriter& writer, std::string& error);

private:
    bool exportKey(const KeyPath& path, const platform::RegistryKey& key, RegFileWriter& writer, std::string& error);

    platform::Registry& registry_;
};

// `key` with the names spelled as stored (the registry ignores case on
// lookup; a missing or differently folded name keeps its spelling).
KeyPath withStoredCase(platform::Registry& registry, const KeyPath& key);

// "cannot <action> <key>: <status>".
std::string failureMessage(std::string_view action, const KeyPath& key, platform::RegStatus status);

} // namespace quor::quorreg
