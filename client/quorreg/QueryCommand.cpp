/*
 * Prints a key for `query`: its name, class and values, then its sub-keys, by name only or in full
 * when recursive. QueryPrinter walks the tree depth first, and printBlock() counts the values it
 * prints so that run() can tell at the end whether the one asked for turned up. With a value name
 * given, keys without that value are left out. The first key that cannot be opened or read ends
 * the query, after the keys before it have been printed.
 */
#include "quorreg/Commands.h"

#include "quorreg/KeyPath.h"
#include "quorreg/RegistryExporter.h"
#include "quorreg/ValueText.h"

namespace quor::quorreg {

using platform::Access;
using platform::NamedValue;
using platform::RegistryKey;
using platform::RegStatus;

namespace {

// Output of one key:
//   HKEY_CURRENT_USER\Software\Quor
//       (Class)    CONFIG
//       (Default)    REG_SZ    text
//       Count    REG_DWORD    0x2a
//   <blank line>
class QueryPrinter {
public:
    QueryPrinter(CommandContext& context, const Invocation& invocation)
        : context_(context), registry_(context.registry), invocation_(invocation)
    {}

    int run()
    {
        const KeyPath path = withStoredCase(registry_, invocation_.key);
        RegistryKey key;
        const RegStatus status = registry_.openKey(path.hive, path.path, Access::Read, key);
        if (status != RegStatus::Ok) {
            return fail(context_, failureMessage("open", path, status));
        }
        if (!printKey(path, key)) {
            return Failed;
        }
        // Decided after the whole walk, as the value may be in a sub-key only. Without a value
        // name, no matches just means no values.
        if (invocation_.valueName && matches_ == 0) {
            return fail(context_, "value " + displayName(*invocation_.valueName) + " not found in " +
                                      fullKeyName(path) + (invocation_.recursive ? " or below" : ""));
        }
        return Done;
    }

private:
    bool printKey(const KeyPath& path, const RegistryKey& key)
    {
        std::string className;
        std::vector<NamedValue> values;
        std::vector<std::string> subKeys;
        // Each read runs only if the one before succeeded, so `status` keeps the first failure and
        // nothing of this key is printed when one fails.
        RegStatus status = registry_.keyClass(key, className);
        if (status == RegStatus::Ok) {
            status = registry_.values(key, values);
        }
        if (status == RegStatus::Ok) {
            status = registry_.subKeys(key, subKeys);
        }
        if (status != RegStatus::Ok) {
            fail(context_, failureMessage("read", path, status));
            return false;
        }
        printBlock(path, className, values);
        for (const std::string& name : subKeys) {
            const KeyPath child = childKey(path, name);
            // Sub-keys are not opened here, so one without read access can still be listed. A
            // search for one value leaves the list out.
            if (!invocation_.recursive) {
                if (!invocation_.valueName) {
                    context_.out << printable(fullKeyName(child)) << '\n';
                }
                continue;
            }
            RegistryKey childHandle;
            status = registry_.openKey(child.hive, child.path, Access::Read, childHandle);
            if (status != RegStatus::Ok) {
                fail(context_, failureMessage("open", child, status));
                return false;
            }
            // The failure has been reported at the level where it happened and is only passed up.
            if (!printKey(child, childHandle)) {
                return false;
            }
        }
        return true;
    }

    void printBlock(const KeyPath& path, const std::string& className, const std::vector<NamedValue>& values)
    {
        std::string lines;
        for (const NamedValue& value : values) {
            if (invocation_.valueName && !sameName(value.name, *invocation_.valueName)) {
                continue;
            }
            ++matches_;
            const std::string data = printable(dataForDisplay(value.value));
            lines += "    " + printable(displayName(value.name)) + "    " + typeName(value.value.type);
            // Empty data ends the line after the type, without trailing spaces.
            lines += data.empty() ? "\n" : "    " + data + "\n";
        }
        if (invocation_.valueName && lines.empty()) {
            return; // looking for one value, not here
        }
        context_.out << printable(fullKeyName(path)) << '\n';
        if (!className.empty() && !invocation_.valueName) {
            context_.out << "    (Class)    " << printable(className) << '\n';
        }
        context_.out << lines << '\n';
    }

    CommandContext& context_;
    platform::Registry& registry_;
    const Invocation& invocation_;
    std::size_t matches_ = 0;
};

} // namespace

int runQuery(CommandContext& context, const Invocation& invocation)
{
    return QueryPrinter(context, invocation).run();
}

} // namespace quor::quorreg
