#pragma once

// Applies the keys read from a .reg file to the registry, in file order.

#include "platform/registry/Registry.h"
#include "quorreg/RegFileReader.h"

#include <string>
#include <vector>

namespace quor::quorreg {

class RegistryImporter {
public:
    explicit RegistryImporter(platform::Registry& registry) : registry_(registry) {}

    // Creates keys (missing parents get an empty class), sets and deletes
    // values, deletes key trees; deleting what is missing is not an error.
    // All of it is one change of the registry: at the first failure it stops
    // with `error` set, and nothing of the file stays.
    bool apply(const std::vector<RegFileKey>& keys, std::string& error);

    // Keys that existed with another class than the file's (a key's class is
    // set only when the key is created).
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    bool deleteKey(const KeyPath& path, std::string& error);
    bool writeKey(const RegFileKey& key, std::string& error);

    platform::Registry& registry_;
    std::vector<std::string> warnings_;
};

} // namespace quor::quorreg
