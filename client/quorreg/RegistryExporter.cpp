/*
 * Copies a key tree from the registry into a RegFileWriter and holds helpers for spelling paths
 * and wording failures. exportTree() opens the root; exportKey() reads a key whole, adds it and
 * calls itself for the sub-keys, so a parent stands before its children in the file. The first
 * failure ends the walk, and the writer then still holds the keys added before it.
 */
#include "quorreg/RegistryExporter.h"

namespace quor::quorreg {

using platform::Access;
using platform::RegistryKey;
using platform::RegStatus;

bool RegistryExporter::exportTree(const KeyPath& root, RegFileWriter& writer, std::string& error)
{
    RegistryKey key;
    const RegStatus status = registry_.openKey(root.hive, root.path, Access::Read, key);
    if (status != RegStatus::Ok) {
        error = failureMessage("open", root, status);
        return false;
    }
    return exportKey(root, key, writer, error);
}

bool RegistryExporter::exportKey(const KeyPath& path, const RegistryKey& key, RegFileWriter& writer, std::string& error)
{
    std::string className;
    std::vector<platform::NamedValue> values;
    std::vector<std::string> subKeys;
    RegStatus status = registry_.keyClass(key, className);
    // Each read runs only if those before it succeeded, so status keeps the first failure.
    if (status == RegStatus::Ok) {
        status = registry_.values(key, values);
    }
    if (status == RegStatus::Ok) {
        status = registry_.subKeys(key, subKeys);
    }
    if (status != RegStatus::Ok) {
        error = failureMessage("read", path, status);
        return false;
    }
    if (!writer.addKey(path, className, values, error)) {
        return false;
    }
    for (const std::string& name : subKeys) {
        const KeyPath childPath = childKey(path, name);
        RegistryKey child;
        status = registry_.openKey(childPath.hive, childPath.path, Access::Read, child);
        if (status != RegStatus::Ok) {
            error = failureMessage("open", childPath, status);
            return false;
        }
        if (!exportKey(childPath, child, writer, error)) {
            return false;
        }
    }
    return true;
}

// Walks down from the hive one name at a time, listing the sub-keys of the part already respelled:
// software\QUOR becomes Software, then Software\Quor. Below a missing key the later names keep
// their spelling too, as there is no parent to list.
KeyPath withStoredCase(platform::Registry& registry, const KeyPath& key)
{
    KeyPath stored{key.hive, {}};
    std::string_view rest = key.path;
    while (!rest.empty()) {
        const std::size_t separator = rest.find('\\');
        const std::string_view typed = rest.substr(0, separator);
        rest = separator == std::string_view::npos ? std::string_view{} : rest.substr(separator + 1);
        std::string_view name = typed;
        RegistryKey parent;
        std::vector<std::string> names;
        if (registry.openKey(stored.hive, stored.path, Access::Read, parent) == RegStatus::Ok &&
            registry.subKeys(parent, names) == RegStatus::Ok) {
            for (const std::string& candidate : names) {
                if (sameName(candidate, typed)) {
                    // name now points into names, so it must be used before this pass of the outer
                    // loop ends.
                    name = candidate;
                    break;
                }
            }
        }
        stored = childKey(stored, name);
    }
    return stored;
}

std::string failureMessage(std::string_view action, const KeyPath& key, RegStatus status)
{
    if (status == RegStatus::NotFound) {
        return "key " + fullKeyName(key) + " not found";
    }
    return "cannot " + std::string(action) + " " + fullKeyName(key) + ": " + platform::toString(status);
}

} // namespace quor::quorreg
