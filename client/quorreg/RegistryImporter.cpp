/*
 * Carries out the entries of a read .reg file inside one registry batch. apply() sends each entry
 * to deleteKey() or writeKey(); either sets error and returns false on failure, which makes the
 * callback return Failed and gives up the batch. A class that differs is not a failure and is
 * noted in warnings_.
 */
#include "quorreg/RegistryImporter.h"

#include "quorreg/RegistryExporter.h"

namespace quor::quorreg {

using platform::Access;
using platform::RegistryKey;
using platform::RegStatus;

bool RegistryImporter::apply(const std::vector<RegFileKey>& keys, std::string& error)
{
    warnings_.clear();
    error.clear();
    const RegStatus status = registry_.batch(Access::ReadWrite, platform::registryWaitLimit, [&] {
        for (const RegFileKey& key : keys) {
            if (!(key.remove ? deleteKey(key.key, error) : writeKey(key, error))) {
                return RegStatus::Failed;
            }
        }
        return RegStatus::Ok;
    });
    if (status == RegStatus::Ok) {
        return true;
    }
    warnings_.clear(); // nothing was applied
    // An empty error means the failure came from the batch itself and not from an entry, so the
    // status is all there is to report. This relies on error being cleared at the start.
    if (error.empty()) {
        error = std::string("cannot import: ") + platform::toString(status);
    }
    error += "; nothing imported";
    return false;
}

bool RegistryImporter::deleteKey(const KeyPath& path, std::string& error)
{
    const KeyPath parentKey{path.hive, std::string(parentPath(path.path))};
    RegistryKey parent;
    RegStatus status = registry_.openKey(parentKey.hive, parentKey.path, Access::ReadWrite, parent);
    if (status == RegStatus::Ok) {
        status = registry_.deleteTree(parent, leafName(path.path));
    }
    // NotFound from either call means that the key or its parent is already gone, which is what
    // the file asks for.
    if (status != RegStatus::Ok && status != RegStatus::NotFound) {
        error = failureMessage("delete", path, status);
        return false;
    }
    return true;
}

bool RegistryImporter::writeKey(const RegFileKey& entry, std::string& error)
{
    const KeyPath& path = entry.key;
    RegistryKey key;
    bool created = false;
    RegStatus status = RegStatus::Ok;
    // An empty path is the hive itself, which is opened and not created.
    if (path.path.empty()) {
        status = registry_.openKey(path.hive, path.path, Access::ReadWrite, key);
    } else {
        const std::string_view parent = parentPath(path.path);
        RegistryKey parentKey;
        if (!parent.empty()) {
            // Parents are made first with an empty class, so that the file's class goes to the key
            // itself alone.
            status = registry_.createKey(path.hive, parent, "", parentKey);
        }
        if (status == RegStatus::Ok) {
            status = registry_.createKey(path.hive, path.path, entry.className, key, &created);
        }
    }
    if (status != RegStatus::Ok) {
        error = failureMessage("create", path, status);
        return false;
    }
    std::string className;
    // created stays false for a hive or an existing key. A file without a class gives no warning,
    // and a failure to read the stored class just means no warning.
    if (!created && !entry.className.empty() && registry_.keyClass(key, className) == RegStatus::Ok &&
        className != entry.className) {
        warnings_.push_back(fullKeyName(path) + " exists with class \"" + className + "\"; the class \"" +
                            entry.className + "\" of the file was not applied");
    }
    for (const RegFileValue& value : entry.values) {
        status = value.remove ? registry_.deleteValue(key, value.name)
                              : registry_.setValue(key, value.name, value.value.type, value.value.data);
        if (status != RegStatus::Ok && !(value.remove && status == RegStatus::NotFound)) {
            error = "cannot " + std::string(value.remove ? "delete" : "set") + " value " +
                    (value.name.empty() ? std::string("(Default)") : value.name) + " of " + fullKeyName(path) + ": " +
                    platform::toString(status);
            return false;
        }
    }
    return true;
}

} // namespace quor::quorreg
