#pragma once

// The registry: a tree of keys under three hives, each key holding a class
// string, sub-keys and typed values. Key and value names are case-insensitive
// and case-preserving; names and paths are UTF-8 here, separated by '\'.
//
// Plain C++ on purpose: the same interface has a back end over an SQLite file
// (this desktop) and one over the Windows registry functions (built with
// mingw, used as the reference the first is checked against).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::platform {

enum class Hive : std::uint8_t { ClassesRoot, CurrentUser, LocalMachine };

// Numbers as the Windows registry stores them, so exported files and the
// reference back end agree.
enum class ValueType : std::uint32_t {
    None = 0,
    String = 1,       // UTF-16LE with its terminator
    ExpandString = 2, // the same, with %variables%
    Binary = 3,
    Dword = 4, // 4 bytes, little-endian
    DwordBigEndian = 5,
    Link = 6,
    MultiString = 7,
    Qword = 11,
};

enum class RegStatus {
    Ok,
    NotFound,        // key or value missing
    MoreData,        // the value does not fit the capacity given
    KeyDeleted,      // the key behind a handle was deleted meanwhile
    AccessDenied,    // not writable, or the key was opened for reading
    InvalidArgument, // an empty or malformed name, a closed handle
    Unavailable,     // the store cannot be opened: unwritable location, not a registry, corrupt
    Busy,            // another process held the store for longer than the call may wait
    Failed,          // any other failure of the store
};

const char* toString(RegStatus status);

enum class Access : std::uint8_t { Read, ReadWrite };

// The longest a call waits for another process that holds the store; a batch
// (Registry::batch) waits at most this long in all unless it is given a limit.
inline constexpr std::chrono::milliseconds registryWaitLimit{1000};

struct Value {
    ValueType type = ValueType::None;
    std::vector<std::uint8_t> data;
};

struct NamedValue {
    std::string name; // "" is the unnamed default value
    Value value;
};

struct QueryResult {
    RegStatus status = RegStatus::NotFound;
    ValueType type = ValueType::None; // set for Ok and MoreData
    std::vector<std::uint8_t> data;   // set for Ok
    std::size_t size = 0;             // bytes stored (also for MoreData: the capacity needed)
};

class Registry;

// An open key. Move-only; closes itself. A default-constructed key is closed.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(Registry* owner, std::uint64_t id, Access access) noexcept : owner_(owner), id_(id), access_(access) {}
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    bool isOpen() const noexcept { return owner_ != nullptr; }
    std::uint64_t id() const noexcept { return id_; }
    Access access() const noexcept { return access_; }
    Registry* owner() const noexcept { return owner_; }
    void close() noexcept;

private:
    Registry* owner_ = nullptr;
    std::uint64_t id_ = 0;
    Access access_ = Access::Read;
};

class Registry {
public:
    virtual ~Registry() = default;

    // Opens the key at `path` below `hive`, creating it and any missing parent
    // with `className` when it does not exist. An existing key keeps its class.
    // `created` (optional) tells whether the key was made by this call.
    virtual RegStatus createKey(Hive hive, std::string_view path, std::string_view className, RegistryKey& key,
                                bool* created = nullptr) = 0;

    // Opens an existing key; a missing one answers NotFound. An empty path
    // opens the hive itself.
    virtual RegStatus openKey(Hive hive, std::string_view path, Access access, RegistryKey& key) = 0;

    // Reads a value into at most `capacity` bytes without looking at its type:
    // Ok with type and bytes, NotFound, or MoreData with the size needed.
    virtual QueryResult queryValue(const RegistryKey& key, std::string_view name, std::size_t capacity) = 0;

    virtual RegStatus setValue(const RegistryKey& key, std::string_view name, ValueType type,
                               const std::vector<std::uint8_t>& data) = 0;
    virtual RegStatus deleteValue(const RegistryKey& key, std::string_view name) = 0;

    // Deletes the key at `path` below `key` together with all its sub-keys.
    // An empty path deletes the sub-keys and values of `key` itself.
    virtual RegStatus deleteTree(const RegistryKey& key, std::string_view path) = 0;

    // Runs `work`, whose calls on this registry form one change: other users of
    // the store see all of it or nothing, and when `work` answers anything but
    // Ok, or the change cannot be committed, nothing of it stays. `Read` reads
    // one consistent state (writes inside are allowed but may answer Busy);
    // `ReadWrite` takes the store for writing first. The batch waits at most
    // `maxWait` in all for other processes; other threads of this process wait
    // until it ends. A batch inside a batch is part of the outer one. Answers
    // what `work` answered, or why the change could not be begun or committed.
    virtual RegStatus batch(Access access, std::chrono::milliseconds maxWait,
                            const std::function<RegStatus()>& work) = 0;

    virtual RegStatus keyClass(const RegistryKey& key, std::string& className) = 0;
    // Sub-key names in case-insensitive order.
    virtual RegStatus subKeys(const RegistryKey& key, std::vector<std::string>& names) = 0;
    // Values in the order they were first set.
    virtual RegStatus values(const RegistryKey& key, std::vector<NamedValue>& values) = 0;

protected:
    friend class RegistryKey;
    virtual void closeKey(std::uint64_t id) noexcept = 0;
};

// The desktop registry, as Windows keeps it: HKEY_CURRENT_USER in the user's
// SQLite file, named by QUOR_REGISTRY, by default
// $XDG_CONFIG_HOME/quor/registry.sqlite3 (~/.config/... without
// XDG_CONFIG_HOME); HKEY_LOCAL_MACHINE in the machine's file, named by
// QUOR_MACHINE_REGISTRY, by default /var/lib/quor/registry.sqlite3; and
// HKEY_CLASSES_ROOT the user's classes over the machine's (see
// MachineAndUserRegistry.h).
std::string defaultRegistryPath();
std::string defaultMachineRegistryPath();
std::unique_ptr<Registry> openDefaultRegistry();
std::unique_ptr<Registry> openMachineAndUserRegistry(const std::string& userPath, const std::string& machinePath);
// One user's file alone, its HKEY_CLASSES_ROOT the user's classes.
std::unique_ptr<Registry> openSqliteRegistry(const std::string& path);

// For a program that keeps its registry open for its whole life: a registry
// file is a handful of pages, and without this each open file reserves a
// cache of twenty pages at its first read instead of taking its pages as it
// needs them. It holds for the whole process, so only a program's own main
// says it, before it opens a registry and before other threads start; said
// later it changes nothing.
void takeRegistryCachePagesAsNeeded();

// For a program that uses its registry now and then and waits in between (the
// settings manager): a registry file that no call has used for `after` is
// closed, and the SQLite library with the last of them, so that the idle
// program holds none of their memory; the next call opens the file again.
// Like the above, only a program's own main says it, before it opens a
// registry.
void closeRegistryFilesWhenIdle(std::chrono::milliseconds after);

// "HKEY_CURRENT_USER" and its short form "HKCU" (any case), likewise for the
// other two hives.
bool parseHive(std::string_view name, Hive& hive);
const char* hiveName(Hive hive);

// Limits of the Windows registry, which every back end keeps: names are
// counted in UTF-16 code units, depth in keys below the hive.
inline constexpr std::size_t maxKeyNameLength = 255;
inline constexpr std::size_t maxValueNameLength = 16383;
inline constexpr std::size_t maxKeyDepth = 512;

// Names (of keys and values) and classes are UTF-8 text; anything else is
// refused with InvalidArgument, so that every name can be written out as text.
bool isUtf8(std::string_view text);

// UTF-8 and UTF-16 conversion. utf8ToUtf16 replaces invalid bytes by U+FFFD;
// utf16ToUtf8 fails on an unpaired surrogate.
std::u16string utf8ToUtf16(std::string_view utf8);
bool utf16ToUtf8(std::u16string_view utf16, std::string& utf8);

// Helpers over the typed bytes.
std::vector<std::uint8_t> dwordBytes(std::uint32_t value);
std::vector<std::uint8_t> stringBytes(std::string_view utf8); // UTF-16LE plus the terminator
// Decodes REG_SZ bytes to UTF-8, stopping at the first terminator; false when
// the bytes are not UTF-16 text (odd length, unpaired surrogate).
bool stringFromBytes(const std::vector<std::uint8_t>& bytes, std::string& utf8);

} // namespace quor::platform
