#pragma once

#include "platform/registry/Registry.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quor::platform {

// The registry kept in one SQLite file. Keys are rows with a parent; names are
// matched through a case-folded copy, so they stay case-preserving. The file is
// opened on first use and again after a failure, so a registry that cannot be
// reached answers Unavailable on every call instead of failing once for ever
// (and again after it was closed for being idle, see
// closeRegistryFilesWhenIdle). Statements are prepared once per connection.
// Several processes may use the same file: a new file runs in WAL mode (an
// existing one keeps the journal it has), and a call (or a batch) waits at
// most registryWaitLimit for a process that holds it, then answers Busy. A
// file on a location that cannot be written is read as it is, and every write
// answers AccessDenied. Calls from several threads are serialised.
// HKEY_CLASSES_ROOT of one file is its user's classes, the key
// HKEY_CURRENT_USER\Software\Classes.
//
// A user's file is private (folders 0700, file 0600, WAL mode). The machine's
// file is for every user to read (folders 0755, file 0644) and starts with a
// rollback journal, so that a user who may not write it still reads its
// latest state; where it is missing and cannot be made it reads as an empty
// registry.
//
// A registry made for lookups only (Use::Lookups) reads a file that no
// process has open (no log or journal beside it) as it is, for one call at a
// time, under the readers' lock, instead of making the write-ahead log and
// its index that a connection of its own makes and removes again; otherwise,
// and for an older file whose classes are still to be moved, it opens the
// file as ever. It is not for writing.
class SqliteRegistry final : public Registry {
public:
    enum class Owner : std::uint8_t { User, Machine };
    enum class Use : std::uint8_t { Any, Lookups };
    explicit SqliteRegistry(std::string path, Owner owner = Owner::User, Use use = Use::Any);
    ~SqliteRegistry() override;
    SqliteRegistry(const SqliteRegistry&) = delete;
    SqliteRegistry& operator=(const SqliteRegistry&) = delete;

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
    class Statement;
    class Call;
    class IdleCloser;

    void closeKey(std::uint64_t id) noexcept override;
    static int onBusy(void* self, int attempts);

    RegStatus ensureOpen();
    bool holdLibrary();
    void closeIfIdle();
    RegStatus openFile(bool readOnly, bool unchanging = false);
    RegStatus openUnloggedFile();
    RegStatus initialiseSchema();
    RegStatus openEmptyStandIn();
    void moveClassesRoot();
    bool classesRootNeedsMoving();
    RegStatus locate(Hive& hive, std::string_view path, std::vector<std::string>& components);
    void closeDatabase() noexcept;
    RegStatus statusOf(int sqliteResult);
    sqlite3_stmt* prepare(const char* sql);

    RegStatus checkKey(const RegistryKey& key, Access needed);
    bool inTransaction() const;
    void confirm(std::int64_t id);
    RegStatus keyExists(std::int64_t id);
    RegStatus findChild(std::int64_t parent, const std::string& folded, std::int64_t& child);
    RegStatus resolve(std::int64_t from, const std::vector<std::string>& components, std::int64_t& id,
                      std::size_t& found);
    RegStatus execute(const char* sql);
    // A change of several statements: a transaction of its own, or a
    // savepoint inside a batch.
    RegStatus beginChange();
    RegStatus endChange(RegStatus status);

    std::string path_;
    Owner owner_;
    Use use_;
    std::recursive_mutex mutex_;
    int depth_ = 0; // calls running on the thread that holds mutex_
    std::chrono::steady_clock::time_point deadline_;
    bool inBatch_ = false;
    std::int64_t confirmedKey_ = 0; // a key known to exist in this batch; 0 none
    sqlite3* db_ = nullptr;
    bool reopen_ = false;
    bool readOnly_ = false; // opened as a file on a read-only location
    bool standIn_ = false;  // an empty registry in memory in place of a missing machine file
    int snapshotLock_ = -1; // the file read as it is for this call: its descriptor holding the readers' lock
    std::map<const char*, sqlite3_stmt*> statements_;
    bool holdsLibrary_ = false;
    std::chrono::steady_clock::time_point lastUse_; // when the last outermost call ended
};

} // namespace quor::platform
