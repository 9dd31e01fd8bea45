#pragma once

#include "platform/registry/Registry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quor::platform {

// The registry of one user on a machine shared by several, as Windows keeps
// it: HKEY_CURRENT_USER is the user's registry, HKEY_LOCAL_MACHINE the
// machine's, and HKEY_CLASSES_ROOT a merged view of the user's classes
// (HKEY_CURRENT_USER\Software\Classes) over the machine's
// (HKEY_LOCAL_MACHINE\Software\Classes):
//
// - a key is found in either; its class and values are the user's first, then
//   the machine's; sub-keys and values list both, the user's spelling once;
// - a new key goes to the machine's classes when the machine's registry may be
//   written (an installer running as root), to the user's otherwise; a value
//   goes to the user's key when the user has the key, else to the machine's,
//   else (the machine's registry refusing) to a copy of the key made for the
//   user;
// - a delete removes the user's key or value when the user has it, else the
//   machine's; emptying a key (deleteTree with an empty path) empties both.
//
// A batch is one batch on each registry, the user's taken first.
class MachineAndUserRegistry final : public Registry {
public:
    MachineAndUserRegistry(std::unique_ptr<Registry> user, std::unique_ptr<Registry> machine);
    ~MachineAndUserRegistry() override;
    MachineAndUserRegistry(const MachineAndUserRegistry&) = delete;
    MachineAndUserRegistry& operator=(const MachineAndUserRegistry&) = delete;

    RegStatus createKey(Hive hive, std::string_view path, std::string_view className, RegistryKey& key,
                        bool* created) override;
    RegStatus openKey(Hive hive, std::string_view path, Access access, RegistryKey& key) override;
    QueryResult queryValue(const RegistryKey& key, std::string_view name, std::size_t capacity) override;
    RegStatus setValue(const RegistryKey& key, std::string_view name, ValueType type,
                       const std::vector<std::uint8_t>& data) override;
    RegStatus deleteValue(const RegistryKey& key, std::string_view name) override;
    RegStatus deleteTree(const RegistryKey& key, std::string_view path) override;
    RegStatus batch(Access access, std::chrono::milliseconds maxWait, const std::function<RegStatus()>& work) override;
    RegStatus keyClass(const RegistryKey& key, std::string& className) override;
    RegStatus subKeys(const RegistryKey& key, std::vector<std::string>& names) override;
    RegStatus values(const RegistryKey& key, std::vector<NamedValue>& values) override;

private:
    // One registry's key behind a handle of ours; `gone` once it was deleted.
    struct Side {
        RegistryKey key;
        bool gone = false;
    };
    // What a handle of ours stands for. HKEY_CURRENT_USER and
    // HKEY_LOCAL_MACHINE keys use one side; a key of the merged view has a side
    // in each registry, opened when it is found there.
    struct Entry {
        Hive hive = Hive::CurrentUser;
        std::string path; // below HKEY_CLASSES_ROOT, for the merged view
        Access access = Access::Read;
        Side user;
        Side machine;
    };

    void closeKey(std::uint64_t id) noexcept override;

    RegistryKey handleFor(Entry entry);
    Entry* entryOf(const RegistryKey& key);
    Registry& storeOf(Hive hive) { return hive == Hive::LocalMachine ? *machine_ : *user_; }
    Side& onlySide(Entry& entry) { return entry.hive == Hive::LocalMachine ? entry.machine : entry.user; }

    // The side's key, opened when it has appeared; nullptr when the key is
    // missing there (`status` Ok) or cannot be reached (`status` says why).
    const RegistryKey* sideKey(Entry& entry, bool user, RegStatus& status);
    // Drops a side whose key answered KeyDeleted; answers whether it did.
    static bool dropIfDeleted(Side& side, RegStatus status);
    RegStatus missingStatus(const Entry& entry) const;
    RegStatus copyForUser(Entry& entry, const RegistryKey*& userKey);

    std::unique_ptr<Registry> user_;
    std::unique_ptr<Registry> machine_;
    std::recursive_mutex mutex_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t nextId_ = 1;
};

} // namespace quor::platform
