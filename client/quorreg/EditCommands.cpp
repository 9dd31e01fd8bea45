/*
 * Carries out `add` and `delete`. Both look before they change anything: the state is read, the
 * user is asked where something would be lost, unless forced, and only then is the registry
 * written. runAdd() opens or creates the key and then sets the value, if there is one; runDelete()
 * opens the key and removes all its values, one value or the whole tree. The functions rely on the
 * parser for a value name whenever a value is to be set.
 */
#include "quorreg/Commands.h"

#include "quorreg/KeyPath.h"
#include "quorreg/RegistryExporter.h"

namespace quor::quorreg {

using platform::Access;
using platform::RegistryKey;
using platform::RegStatus;

namespace {

// Asks with room for 0 bytes, so a value with data answers MoreData and an empty one Ok. Each
// other status, errors included, counts as absent.
bool valueExists(platform::Registry& registry, const RegistryKey& key, const std::string& name)
{
    const RegStatus status = registry.queryValue(key, name, 0).status;
    return status == RegStatus::Ok || status == RegStatus::MoreData;
}

// Opens the key for writing, creating it and its parents with an empty class.
RegStatus openForWriting(platform::Registry& registry, const KeyPath& path, RegistryKey& key)
{
    // A hive is only opened; creating is for keys below it.
    if (path.path.empty()) {
        return registry.openKey(path.hive, path.path, Access::ReadWrite, key);
    }
    return registry.createKey(path.hive, path.path, "", key);
}

std::string valueText(const Invocation& invocation)
{
    return "value " + displayName(*invocation.valueName) + " of " + fullKeyName(invocation.key);
}

} // namespace

int runAdd(CommandContext& context, const Invocation& invocation)
{
    platform::Registry& registry = context.registry;
    if (invocation.setsValue) {
        // Ask before anything changes, so "No" leaves no new key behind.
        RegistryKey existing;
        // The tests run in this order: a key that cannot be opened or has no such value needs no
        // question.
        if (registry.openKey(invocation.key.hive, invocation.key.path, Access::Read, existing) == RegStatus::Ok &&
            valueExists(registry, existing, *invocation.valueName) &&
            !confirmed(context, invocation.force,
                       "Value " + displayName(*invocation.valueName) + " exists, overwrite(Yes/No)? ",
                       valueText(invocation) + " exists; not overwriting it without /f (no terminal to ask)")) {
            return Failed;
        }
    }
    RegistryKey key;
    RegStatus status = openForWriting(registry, invocation.key, key);
    if (status != RegStatus::Ok) {
        return fail(context, failureMessage("create", invocation.key, status));
    }
    if (!invocation.setsValue) {
        return Done;
    }
    status = registry.setValue(key, *invocation.valueName, invocation.value.type, invocation.value.data);
    if (status != RegStatus::Ok) {
        return fail(context, "cannot set " + valueText(invocation) + ": " + platform::toString(status));
    }
    return Done;
}

int runDelete(CommandContext& context, const Invocation& invocation)
{
    platform::Registry& registry = context.registry;
    const KeyPath& path = invocation.key;
    RegistryKey key;
    RegStatus status = registry.openKey(path.hive, path.path, Access::ReadWrite, key);
    if (status != RegStatus::Ok) {
        return fail(context, failureMessage("open", path, status));
    }
    const std::string keyName = fullKeyName(path);
    if (invocation.allValues) {
        // The list is complete before the first deletion, so deleting does not disturb the
        // enumeration.
        std::vector<platform::NamedValue> values;
        status = registry.values(key, values);
        if (status != RegStatus::Ok) {
            return fail(context, failureMessage("read", path, status));
        }
        if (!confirmed(context, invocation.force, "Delete all values of " + keyName + " (Yes/No)? ",
                       "not deleting the values of " + keyName + " without /f (no terminal to ask)")) {
            return Failed;
        }
        for (const platform::NamedValue& value : values) {
            status = registry.deleteValue(key, value.name);
            // A value that has gone since it was listed counts as deleted. Another failure stops
            // here, and the values removed before it stay removed.
            if (status != RegStatus::Ok && status != RegStatus::NotFound) {
                return fail(context, "cannot delete value " + displayName(value.name) + " of " + keyName + ": " +
                                         platform::toString(status));
            }
        }
        return Done;
    }
    if (invocation.valueName) {
        // Checked before asking, so the user is not questioned about a value that is not there.
        if (!valueExists(registry, key, *invocation.valueName)) {
            return fail(context, valueText(invocation) + " not found");
        }
        if (!confirmed(context, invocation.force, "Delete the " + valueText(invocation) + " (Yes/No)? ",
                       "not deleting the " + valueText(invocation) + " without /f (no terminal to ask)")) {
            return Failed;
        }
        status = registry.deleteValue(key, *invocation.valueName);
        if (status != RegStatus::Ok) {
            return fail(context, "cannot delete " + valueText(invocation) + ": " + platform::toString(status));
        }
        return Done;
    }
    // The path is not empty here: the parser refuses `delete` of a bare hive without a value
    // switch.
    if (!confirmed(context, invocation.force, "Delete the key " + keyName + " and all its sub-keys (Yes/No)? ",
                   "not deleting the key " + keyName + " without /f (no terminal to ask)")) {
        return Failed;
    }
    // Closes this function's own handle before the key it refers to is deleted.
    key.close();
    RegistryKey parent;
    // For "Software\Quor" this opens "Software" and deletes "Quor" below it; for "Software" the
    // parent path is "", the hive itself.
    status = registry.openKey(path.hive, parentPath(path.path), Access::ReadWrite, parent);
    if (status == RegStatus::Ok) {
        status = registry.deleteTree(parent, leafName(path.path));
    }
    if (status != RegStatus::Ok) {
        return fail(context, failureMessage("delete", path, status));
    }
    return Done;
}

} // namespace quor::quorreg
