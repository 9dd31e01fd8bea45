/*
 * Joins two registries into one: calls on the user's or the machine's hive go straight to one of
 * them, and calls on HKEY_CLASSES_ROOT are answered from both, the user's before the machine's. A
 * handle given out stands for an Entry in entries_, found again by its id, which owns the keys
 * open underneath. For a call through a merged handle, sideKey() supplies the key of one side, the
 * call is made on it, and dropIfDeleted() retires that side if its key has vanished meanwhile.
 * mutex_ guards the entries and stays held during the calls on both registries.
 */
#include "platform/registry/MachineAndUserRegistry.h"

#include "platform/registry/KeyNames.h"

#include <algorithm>
#include <set>

namespace quor::platform {
namespace {

// Where the classes below HKEY_CLASSES_ROOT\`below` are kept in either hive.
std::string classesPath(std::string_view below)
{
    // "CLSID" becomes "Software\Classes\CLSID"; an empty `below` names the classes' own root and
    // gets no trailing separator, which split() would refuse.
    std::string path = "Software\\Classes";
    if (!below.empty()) {
        path += '\\';
        path += below;
    }
    return path;
}

std::string joined(const std::vector<std::string>& components)
{
    std::string path;
    for (const std::string& component : components) {
        // Path is empty for the first component only, because split() lets no empty component
        // through.
        path += path.empty() ? "" : "\\";
        path += component;
    }
    return path;
}

} // namespace

MachineAndUserRegistry::MachineAndUserRegistry(std::unique_ptr<Registry> user, std::unique_ptr<Registry> machine)
    : user_(std::move(user)), machine_(std::move(machine))
{}

MachineAndUserRegistry::~MachineAndUserRegistry()
{
    // The side keys are closed here while user_ and machine_ still exist, since a RegistryKey
    // calls its owner when destroyed.
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// Expects mutex_ to be held. Ids count up from 1 and are not given out again, so the id of a
// closed handle cannot lead to a later entry.
RegistryKey MachineAndUserRegistry::handleFor(Entry entry)
{
    const std::uint64_t id = nextId_++;
    // Read before the entry is moved into the map.
    const Access access = entry.access;
    entries_.emplace(id, std::move(entry));
    return RegistryKey(this, id, access);
}

MachineAndUserRegistry::Entry* MachineAndUserRegistry::entryOf(const RegistryKey& key)
{
    // Ids are unique within one registry only, so a key of another one must be refused before its
    // id is looked up.
    if (key.owner() != this) {
        return nullptr;
    }
    const auto found = entries_.find(key.id());
    // The pointer stays good while other entries are added or erased, because std::map does not
    // move its nodes; it ends when this handle is closed.
    return found == entries_.end() ? nullptr : &found->second;
}

// Reached from RegistryKey::close(). Erasing the entry destroys its side keys, which closes them
// in the underlying registries as well. The mutex is recursive, so work running inside batch() can
// close handles on the same thread.
void MachineAndUserRegistry::closeKey(std::uint64_t id) noexcept
{
    std::lock_guard lock(mutex_);
    entries_.erase(id);
}

const RegistryKey* MachineAndUserRegistry::sideKey(Entry& entry, bool user, RegStatus& status)
{
    Side& side = user ? entry.user : entry.machine;
    status = RegStatus::Ok;
    // A deleted side is not looked up again, so a key made later under the same path does not pass
    // for the old one. A side that was merely missing is retried on each call and is picked up
    // once it appears.
    if (side.gone) {
        return nullptr;
    }
    if (!side.key.isOpen()) {
        const RegStatus opened =
            user ? user_->openKey(Hive::CurrentUser, classesPath(entry.path), entry.access, side.key)
                 : machine_->openKey(Hive::LocalMachine, classesPath(entry.path), entry.access, side.key);
        if (opened != RegStatus::Ok) {
            // Absence is no error here: the caller goes on to the other registry. Other failures,
            // such as Busy, are passed on, because the side may hold the key without being
            // reachable.
            status = opened == RegStatus::NotFound ? RegStatus::Ok : opened;
            return nullptr;
        }
    }
    return &side.key;
}

bool MachineAndUserRegistry::dropIfDeleted(Side& side, RegStatus status)
{
    if (status != RegStatus::KeyDeleted) {
        return false;
    }
    side.key.close();
    side.gone = true;
    return true;
}

// What a call answers through a merged key found in neither registry: the
// hive itself is there even when empty; any other key has been deleted.
RegStatus MachineAndUserRegistry::missingStatus(const Entry& entry) const
{
    return entry.path.empty() ? RegStatus::NotFound : RegStatus::KeyDeleted;
}

RegStatus MachineAndUserRegistry::createKey(Hive hive, std::string_view path, std::string_view className,
                                            RegistryKey& key, bool* created)
{
    // Closed before anything can fail, so after an error the caller is not left with the earlier
    // handle.
    key.close();
    std::lock_guard lock(mutex_);
    Entry entry;
    entry.hive = hive;
    entry.access = Access::ReadWrite;
    if (hive != Hive::ClassesRoot) {
        // The underlying key is opened directly into the entry. If that fails, the entry is
        // dropped and no handle is made.
        const RegStatus status = storeOf(hive).createKey(hive, path, className, onlySide(entry).key, created);
        if (status == RegStatus::Ok) {
            key = handleFor(std::move(entry));
        }
        return status;
    }
    std::vector<std::string> components;
    if (!keynames::split(path, components) || !isUtf8(className)) {
        return RegStatus::InvalidArgument;
    }
    entry.path = joined(components);
    const std::string stored = classesPath(entry.path);
    // Both registries are searched before anything is made: a key found in either one counts as
    // existing, and `created` then becomes false.
    const RegStatus user = user_->openKey(Hive::CurrentUser, stored, Access::ReadWrite, entry.user.key);
    if (user != RegStatus::Ok && user != RegStatus::NotFound) {
        return user;
    }
    const RegStatus machine = machine_->openKey(Hive::LocalMachine, stored, Access::ReadWrite, entry.machine.key);
    if (machine != RegStatus::Ok && machine != RegStatus::NotFound) {
        return machine;
    }
    bool made = false;
    if (user == RegStatus::NotFound && machine == RegStatus::NotFound) {
        // The machine's registry is tried first, and only its AccessDenied leads to the user's.
        // Another failure is returned as it is, so that a busy machine registry does not scatter
        // new classes among the users.
        RegStatus status = machine_->createKey(Hive::LocalMachine, stored, className, entry.machine.key, &made);
        if (status == RegStatus::AccessDenied) {
            status = user_->createKey(Hive::CurrentUser, stored, className, entry.user.key, &made);
        }
        if (status != RegStatus::Ok) {
            return status;
        }
    }
    // For a merged key, `created` is written on success only.
    if (created != nullptr) {
        *created = made;
    }
    key = handleFor(std::move(entry));
    return RegStatus::Ok;
}

RegStatus MachineAndUserRegistry::openKey(Hive hive, std::string_view path, Access access, RegistryKey& key)
{
    key.close();
    std::lock_guard lock(mutex_);
    Entry entry;
    entry.hive = hive;
    entry.access = access;
    if (hive != Hive::ClassesRoot) {
        const RegStatus status = storeOf(hive).openKey(hive, path, access, onlySide(entry).key);
        if (status == RegStatus::Ok) {
            key = handleFor(std::move(entry));
        }
        return status;
    }
    std::vector<std::string> components;
    if (!keynames::split(path, components)) {
        return RegStatus::InvalidArgument;
    }
    entry.path = joined(components);
    const std::string stored = classesPath(entry.path);
    // The key is opened on both sides where it exists, so later calls can fall back from one to
    // the other. A failure other than NotFound ends the call, since the view would otherwise
    // silently lack a side.
    const RegStatus user = user_->openKey(Hive::CurrentUser, stored, access, entry.user.key);
    if (user != RegStatus::Ok && user != RegStatus::NotFound) {
        return user;
    }
    const RegStatus machine = machine_->openKey(Hive::LocalMachine, stored, access, entry.machine.key);
    if (machine != RegStatus::Ok && machine != RegStatus::NotFound) {
        return machine;
    }
    // The empty path is HKEY_CLASSES_ROOT itself, which opens even when neither registry has a
    // classes key; sideKey() looks for the sides again on later calls.
    if (user == RegStatus::NotFound && machine == RegStatus::NotFound && !entry.path.empty()) {
        return RegStatus::NotFound;
    }
    key = handleFor(std::move(entry));
    return RegStatus::Ok;
}

QueryResult MachineAndUserRegistry::queryValue(const RegistryKey& key, std::string_view name, std::size_t capacity)
{
    std::lock_guard lock(mutex_);
    QueryResult answer;
    Entry* entry = entryOf(key);
    if (entry == nullptr) {
        answer.status = RegStatus::InvalidArgument;
        return answer;
    }
    if (entry->hive != Hive::ClassesRoot) {
        return storeOf(entry->hive).queryValue(onlySide(*entry).key, name, capacity);
    }
    // Tells a value missing from an existing key apart from a key that has gone from both
    // registries.
    bool seen = false;
    for (const bool user : {true, false}) {
        const RegistryKey* side = sideKey(*entry, user, answer.status);
        if (answer.status != RegStatus::Ok) {
            return answer;
        }
        if (side == nullptr) {
            continue;
        }
        QueryResult found = (user ? *user_ : *machine_).queryValue(*side, name, capacity);
        // A user's key deleted since it was opened no longer hides the machine's, so the search
        // goes on there.
        if (dropIfDeleted(user ? entry->user : entry->machine, found.status)) {
            continue;
        }
        seen = true;
        // Anything but NotFound is the answer, failures included. If the user's value is larger
        // than `capacity` and gives MoreData, the machine's value of that name is not tried in its
        // place.
        if (found.status != RegStatus::NotFound) {
            return found;
        }
    }
    answer.status = seen ? RegStatus::NotFound : missingStatus(*entry);
    return answer;
}

// A copy of a key the user has only from the machine, for values the machine's
// registry refuses: its class goes with it.
RegStatus MachineAndUserRegistry::copyForUser(Entry& entry, const RegistryKey*& userKey)
{
    std::string className;
    // The status is not looked at: the copy is made even when the class cannot be read.
    if (entry.machine.key.isOpen()) {
        machine_->keyClass(entry.machine.key, className);
    }
    // Takes back the mark of an earlier deletion; otherwise sideKey() would go on skipping the
    // user's side although the copy exists. Values are not copied, as the machine's still show
    // through the merged view.
    entry.user.gone = false;
    const RegStatus status =
        user_->createKey(Hive::CurrentUser, classesPath(entry.path), className, entry.user.key, nullptr);
    userKey = status == RegStatus::Ok ? &entry.user.key : nullptr;
    return status;
}

RegStatus MachineAndUserRegistry::setValue(const RegistryKey& key, std::string_view name, ValueType type,
                                           const std::vector<std::uint8_t>& data)
{
    std::lock_guard lock(mutex_);
    Entry* entry = entryOf(key);
    if (entry == nullptr) {
        return RegStatus::InvalidArgument;
    }
    // Checked on the handle itself, before either registry is touched.
    if (entry->access != Access::ReadWrite) {
        return RegStatus::AccessDenied;
    }
    if (entry->hive != Hive::ClassesRoot) {
        return storeOf(entry->hive).setValue(onlySide(*entry).key, name, type, data);
    }
    RegStatus status = RegStatus::Ok;
    // Where the user has the key, the result of writing there is final, even a refusal. Only a key
    // found deleted lets the call go on to the machine's.
    if (const RegistryKey* userKey = sideKey(*entry, true, status); userKey != nullptr) {
        const RegStatus set = user_->setValue(*userKey, name, type, data);
        if (!dropIfDeleted(entry->user, set)) {
            return set;
        }
    } else if (status != RegStatus::Ok) {
        return status;
    }
    const RegistryKey* machineKey = sideKey(*entry, false, status);
    if (status != RegStatus::Ok) {
        return status;
    }
    if (machineKey == nullptr && entry->path.empty()) {
        // The machine's classes themselves are missing: made where they may be.
        status = machine_->createKey(Hive::LocalMachine, classesPath({}), "", entry->machine.key, nullptr);
        // After AccessDenied machineKey stays null, the write to the machine below is skipped and
        // the value goes to the user's classes.
        machineKey = status == RegStatus::Ok ? &entry->machine.key : nullptr;
        if (status != RegStatus::Ok && status != RegStatus::AccessDenied) {
            return status;
        }
    } else if (machineKey == nullptr) {
        // The key is in neither registry any more. Writing must not bring a deleted key back, so
        // no copy is made in this case.
        return RegStatus::KeyDeleted;
    }
    if (machineKey != nullptr) {
        const RegStatus set = machine_->setValue(*machineKey, name, type, data);
        // The machine's key vanished during the call and the user has none, so the merged key as a
        // whole is deleted.
        if (dropIfDeleted(entry->machine, set)) {
            return RegStatus::KeyDeleted;
        }
        if (set != RegStatus::AccessDenied) {
            return set;
        }
    }
    const RegistryKey* userKey = nullptr;
    // Reached only when the machine's registry has refused. For a key "CLSID\{x}" that only the
    // machine has, this makes "Software\Classes\CLSID\{x}" in the user's hive and sets the value
    // there; later reads find it first.
    if (status = copyForUser(*entry, userKey); status != RegStatus::Ok) {
        return status;
    }
    return user_->setValue(*userKey, name, type, data);
}

RegStatus MachineAndUserRegistry::deleteValue(const RegistryKey& key, std::string_view name)
{
    std::lock_guard lock(mutex_);
    Entry* entry = entryOf(key);
    if (entry == nullptr) {
        return RegStatus::InvalidArgument;
    }
    if (entry->access != Access::ReadWrite) {
        return RegStatus::AccessDenied;
    }
    if (entry->hive != Hive::ClassesRoot) {
        return storeOf(entry->hive).deleteValue(onlySide(*entry).key, name);
    }
    bool seen = false;
    for (const bool user : {true, false}) {
        RegStatus status = RegStatus::Ok;
        const RegistryKey* side = sideKey(*entry, user, status);
        if (status != RegStatus::Ok) {
            return status;
        }
        if (side == nullptr) {
            continue;
        }
        status = (user ? *user_ : *machine_).deleteValue(*side, name);
        if (dropIfDeleted(user ? entry->user : entry->machine, status)) {
            continue;
        }
        seen = true;
        // Stops at the first side that had the value or failed. If the user's value was removed, a
        // machine's value of the same name shows through from then on.
        if (status != RegStatus::NotFound) {
            return status;
        }
    }
    return seen ? RegStatus::NotFound : missingStatus(*entry);
}

RegStatus MachineAndUserRegistry::deleteTree(const RegistryKey& key, std::string_view path)
{
    std::lock_guard lock(mutex_);
    Entry* entry = entryOf(key);
    if (entry == nullptr) {
        return RegStatus::InvalidArgument;
    }
    if (entry->access != Access::ReadWrite) {
        return RegStatus::AccessDenied;
    }
    if (entry->hive != Hive::ClassesRoot) {
        return storeOf(entry->hive).deleteTree(onlySide(*entry).key, path);
    }
    // The components serve to refuse a malformed path and to tell emptying the key (no components)
    // from deleting a sub-key; the registries get the path as given.
    std::vector<std::string> components;
    if (!keynames::split(path, components)) {
        return RegStatus::InvalidArgument;
    }
    bool seen = false;
    RegStatus outcome = RegStatus::Ok;
    for (const bool user : {true, false}) {
        RegStatus status = RegStatus::Ok;
        const RegistryKey* side = sideKey(*entry, user, status);
        if (status != RegStatus::Ok) {
            return status;
        }
        if (side == nullptr) {
            continue;
        }
        status = (user ? *user_ : *machine_).deleteTree(*side, path);
        if (dropIfDeleted(user ? entry->user : entry->machine, status)) {
            continue;
        }
        seen = true;
        // A named sub-key is removed from one side only, so the machine's key of that name becomes
        // visible once the user's is gone.
        if (!components.empty() && status != RegStatus::NotFound) {
            return status; // the user's key, else the machine's
        }
        // The first failure is kept while the other side is still emptied: AccessDenied from the
        // user's registry stays the outcome even if the machine's then succeeds.
        if (components.empty() && outcome == RegStatus::Ok) {
            outcome = status; // emptying empties both
        }
    }
    if (!seen) {
        // Emptying HKEY_CLASSES_ROOT when neither registry has any classes succeeds, as there is
        // nothing to remove.
        return entry->path.empty() && components.empty() ? RegStatus::Ok : missingStatus(*entry);
    }
    return components.empty() ? outcome : RegStatus::NotFound;
}

RegStatus MachineAndUserRegistry::batch(Access access, std::chrono::milliseconds maxWait,
                                        const std::function<RegStatus()>& work)
{
    using namespace std::chrono;
    // Held until the work is done, so other threads wait for the whole batch. The work can still
    // call this registry on its own thread because the mutex is recursive.
    std::lock_guard lock(mutex_);
    const auto deadline = steady_clock::now() + maxWait;
    return user_->batch(access, maxWait, [&] {
        // Both registries share one time limit: with a maxWait of 500 ms, if 200 ms pass before
        // the user's batch starts, the machine's gets 300 ms. Past the deadline it gets 0, never a
        // negative wait.
        const auto left = std::max(milliseconds(0), duration_cast<milliseconds>(deadline - steady_clock::now()));
        bool began = false;
        const std::function<RegStatus()> inner = [&] {
            // Separates a refusal by the machine's registry to start the batch from an
            // AccessDenied that the work itself returned. Without this the second case would run
            // the work twice.
            began = true;
            return work();
        };
        const RegStatus status = machine_->batch(access, left, inner);
        if (!began && access == Access::ReadWrite && status == RegStatus::AccessDenied) {
            return machine_->batch(Access::Read, left, inner); // a machine this user only reads
        }
        return status;
    });
}

RegStatus MachineAndUserRegistry::keyClass(const RegistryKey& key, std::string& className)
{
    std::lock_guard lock(mutex_);
    className.clear();
    Entry* entry = entryOf(key);
    if (entry == nullptr) {
        return RegStatus::InvalidArgument;
    }
    if (entry->hive != Hive::ClassesRoot) {
        return storeOf(entry->hive).keyClass(onlySide(*entry).key, className);
    }
    // The first side that has the key decides, even with an empty class; the machine's class is
    // used only when the user has no such key.
    for (const bool user : {true, false}) {
        RegStatus status = RegStatus::Ok;
        const RegistryKey* side = sideKey(*entry, user, status);
        if (status != RegStatus::Ok) {
            return status;
        }
        if (side != nullptr) {
            status = (user ? *user_ : *machine_).keyClass(*side, className);
            if (!dropIfDeleted(user ? entry->user : entry->machine, status)) {
                return status;
            }
        }
    }
    return entry->path.empty() ? RegStatus::Ok : RegStatus::KeyDeleted;
}

RegStatus MachineAndUserRegistry::subKeys(const RegistryKey& key, std::vector<std::string>& names)
{
    std::lock_guard lock(mutex_);
    names.clear();
    Entry* entry = entryOf(key);
    if (entry == nullptr) {
        return RegStatus::InvalidArgument;
    }
    if (entry->hive != Hive::ClassesRoot) {
        return storeOf(entry->hive).subKeys(onlySide(*entry).key, names);
    }
    bool seen = false;
    // Keyed by the folded name, and emplace() keeps what is already there: with "clsid" from the
    // user and "CLSID" from the machine, the list shows "clsid" once. The names come out ordered
    // by their folded form.
    std::map<std::string, std::string> byFoldedName; // the user's spelling first
    for (const bool user : {true, false}) {
        RegStatus status = RegStatus::Ok;
        const RegistryKey* side = sideKey(*entry, user, status);
        if (status != RegStatus::Ok) {
            return status;
        }
        if (side == nullptr) {
            continue;
        }
        std::vector<std::string> found;
        status = (user ? *user_ : *machine_).subKeys(*side, found);
        if (dropIfDeleted(user ? entry->user : entry->machine, status)) {
            continue;
        }
        // One side failing fails the whole call. `names` is still empty then, because it is filled
        // only after both sides have been read.
        if (status != RegStatus::Ok) {
            return status;
        }
        seen = true;
        for (std::string& name : found) {
            // std::move is just a cast here, so fold() reads the full name whichever argument is
            // evaluated first.
            byFoldedName.emplace(keynames::fold(name), std::move(name));
        }
    }
    for (auto& [folded, name] : byFoldedName) {
        names.push_back(std::move(name));
    }
    return seen || entry->path.empty() ? RegStatus::Ok : RegStatus::KeyDeleted;
}

RegStatus MachineAndUserRegistry::values(const RegistryKey& key, std::vector<NamedValue>& values)
{
    std::lock_guard lock(mutex_);
    values.clear();
    Entry* entry = entryOf(key);
    if (entry == nullptr) {
        return RegStatus::InvalidArgument;
    }
    if (entry->hive != Hive::ClassesRoot) {
        return storeOf(entry->hive).values(onlySide(*entry).key, values);
    }
    bool seen = false;
    std::set<std::string> names;
    for (const bool user : {true, false}) {
        RegStatus status = RegStatus::Ok;
        const RegistryKey* side = sideKey(*entry, user, status);
        if (status != RegStatus::Ok) {
            return status;
        }
        if (side == nullptr) {
            continue;
        }
        std::vector<NamedValue> found;
        status = (user ? *user_ : *machine_).values(*side, found);
        if (dropIfDeleted(user ? entry->user : entry->machine, status)) {
            continue;
        }
        if (status != RegStatus::Ok) {
            return status;
        }
        seen = true;
        for (NamedValue& value : found) {
            // The first value under a folded name wins, so a user's "Path" hides a machine's
            // "PATH". Unlike the sub-keys, values keep the order in which the registries list
            // them, the user's first.
            if (names.insert(keynames::fold(value.name)).second) {
                values.push_back(std::move(value));
            }
        }
    }
    // The hive itself lists as empty when neither side has it; any other key must have been seen
    // on at least one side.
    return seen || entry->path.empty() ? RegStatus::Ok : RegStatus::KeyDeleted;
}

} // namespace quor::platform
