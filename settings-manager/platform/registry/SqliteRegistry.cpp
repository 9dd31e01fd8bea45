#include "platform/registry/SqliteRegistry.h"

#include "platform/registry/KeyNames.h"
#include "platform/registry/MachineAndUserRegistry.h"
#include "platform/registry/SqliteLibrary.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <thread>

namespace quor::platform {
namespace {

const sqlite::Functions& api()
{
    return sqlite::functions();
}

// This pair is written into registry_format when a file is made and compared when it is opened. A
// file with another version is refused as Unavailable, so changing the version shuts out existing
// files unless something converts them.
constexpr const char* formatName = "quor-registry";
constexpr const char* formatVersion = "1";

// Row ids of the three hive roots.
std::int64_t rootId(Hive hive)
{
    // The enumerators count from 0 and the ids from 1: ClassesRoot is 0 and gets row 1,
    // LocalMachine is 2 and gets row 3. The same numbers are fixed in schemaSql and, for the first
    // two hives, in moveClassesRoot, so reordering Hive would point existing files at the wrong
    // roots.
    return static_cast<std::int64_t>(hive) + 1;
}

// The unique indexes on the folded names make names case-insensitive, while `name` keeps the
// spelling first given. AUTOINCREMENT keeps the id of a deleted key from being given to a later
// one, so an old handle cannot come to mean another key. The cascades work only on a connection
// that has foreign_keys switched on.
constexpr const char* schemaSql = R"sql(
CREATE TABLE registry_format(name TEXT PRIMARY KEY, version TEXT NOT NULL);
CREATE TABLE keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    class TEXT NOT NULL DEFAULT '');
CREATE UNIQUE INDEX keys_by_name ON keys(parent, folded);
CREATE TABLE vals(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL);
CREATE UNIQUE INDEX vals_by_name ON vals(key, folded);
INSERT INTO keys(id, parent, name, folded) VALUES
    (1, NULL, 'HKEY_CLASSES_ROOT', 'HKEY_CLASSES_ROOT'),
    (2, NULL, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER'),
    (3, NULL, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE');
)sql";

std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = api().column_text(statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

std::vector<std::uint8_t> columnBytes(sqlite3_stmt* statement, int column)
{
    const auto* bytes = static_cast<const std::uint8_t*>(api().column_blob(statement, column));
    const int size = api().column_bytes(statement, column);
    return bytes == nullptr ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(bytes, bytes + size);
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    api().bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Text values given without their terminator get one, as the Windows
// registry adds it: whole UTF-16 text whose last unit is not zero.
std::vector<std::uint8_t> withTerminator(ValueType type, const std::vector<std::uint8_t>& data)
{
    // The bytes 41 00 are stored as 41 00 00 00, while 41 00 00 00 stays as it is. Empty data,
    // data of odd length and other types are stored unchanged. A MultiString gets one zero unit at
    // most.
    const bool text = type == ValueType::String || type == ValueType::ExpandString || type == ValueType::MultiString;
    std::vector<std::uint8_t> stored = data;
    if (text && data.size() >= 2 && data.size() % 2 == 0 && (data[data.size() - 2] != 0 || data.back() != 0)) {
        stored.push_back(0);
        stored.push_back(0);
    }
    return stored;
}

// Makes the missing folders of `folder` with `mode` (0700 for the user alone,
// 0755 for every user to read, whatever the umask); folders that exist are
// left as they are.
void makeFolders(const std::string& folder, mode_t mode)
{
    // The search starts at 1 to pass over a leading slash. "/var/lib/quor" gives "/var",
    // "/var/lib" and then, when no slash is left and `end` is npos, the whole path. The chmod
    // after a successful mkdir restores the bits that the umask took away.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (::mkdir(part.c_str(), mode) == 0) {
            ::chmod(part.c_str(), mode);
        } else if (errno != EEXIST) {
            return; // opening the file reports the failure
        }
        if (end == std::string::npos) {
            return;
        }
    }
}

// Creates a missing registry file with `mode` (0600 for the user alone, 0644
// for every user to read). SQLite gives its -wal, -shm and -journal files the
// mode of the file they belong to.
void makeFile(const std::string& path, mode_t mode)
{
    // O_EXCL lets one process alone create the file, so the mode of a file that is already there
    // is not touched. Failure is not reported here; opening the database shows it. The file is
    // left empty, which initialiseSchema takes as a request for a new registry.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
        ::fchmod(fd, mode);
        ::close(fd);
    }
}

// stat follows symbolic links, so a link whose target is missing counts as no file.
bool fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// True when the file exists but neither it nor its folder can be written: the
// write-ahead log cannot be made there, so the file is only read.
bool onReadOnlyLocation(const std::string& path)
{
    // One of the two lacking write permission is enough for true: SQLite puts its journal or log
    // beside the file, so a writable file in an unwritable folder cannot be changed either. A
    // missing file or something other than a regular file answers false.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    const std::size_t slash = path.rfind('/');
    // A bare file name lies in the current folder, and "/name" lies in the root, where cutting at
    // the slash would leave an empty string.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return ::access(folder.c_str(), W_OK) != 0 || ::access(path.c_str(), W_OK) != 0;
}

// "file:" URI of `path` that opens it read-only; `unchanging` also without
// locks or a log, as a file nobody can change.
std::string readOnlyUri(const std::string& path, bool unchanging)
{
    // In a URI these three characters would start an escape, the parameters or a fragment, so they
    // are written as hex: "a?b" becomes "file:a%3Fb?mode=ro".
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri + (unchanging ? "?mode=ro&immutable=1" : "?mode=ro");
}

// The journal a new file starts with. A file that exists keeps the journal
// it has: switching the machine's file to a write-ahead log would leave users
// who may not write its folder unable to read it (see openUnloggedFile).
const char* journalSql(SqliteRegistry::Owner owner)
{
    return owner == SqliteRegistry::Owner::Machine ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
}

// True when the file says it keeps a write-ahead log: bytes 18 and 19 of an
// SQLite file's header are 2 then.
bool keepsWriteAheadLog(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    unsigned char versions[2] = {};
    const bool read = ::pread(fd, versions, sizeof versions, 18) == static_cast<ssize_t>(sizeof versions);
    ::close(fd);
    return read && versions[0] == 2 && versions[1] == 2;
}

// True when a write-ahead log with content lies beside the file: changes that
// only readers with the log's index (the -shm file) can see.
bool hasLogContent(const std::string& path)
{
    struct stat info {};
    return ::stat((path + "-wal").c_str(), &info) == 0 && info.st_size > 0;
}

// The bytes of the file that SQLite's readers lock for reading (its "shared"
// range, above the pending and reserved bytes at 1 GiB). A writer that closes
// the file checkpoints its log into it only when it can lock them for itself.
constexpr off_t sharedLockStart = 0x40000000 + 2;
constexpr off_t sharedLockLength = 510;

// How long a file may go unused before it is closed; zero keeps files open
// (see closeRegistryFilesWhenIdle).
std::atomic<std::chrono::milliseconds::rep> idleLimit{0};

std::chrono::milliseconds idleTime()
{
    return std::chrono::milliseconds(idleLimit.load(std::memory_order_relaxed));
}

} // namespace

// Closes the files of the registries that no call has used for the idle
// time: one thread for the process, started by the first registry that
// waits for it, asleep while none does. A registry waits from the end of a
// call until it is closed; calls meanwhile only move its time on, which the
// thread finds when it comes to it.
class SqliteRegistry::IdleCloser {
public:
    static IdleCloser& instance()
    {
        static IdleCloser closer;
        return closer;
    }
    ~IdleCloser()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            wake_.notify_all();
        }
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    IdleCloser(const IdleCloser&) = delete;
    IdleCloser& operator=(const IdleCloser&) = delete;

    void waitToClose(SqliteRegistry* registry, std::chrono::steady_clock::time_point at)
    {
        std::lock_guard lock(mutex_);
        if (due_.emplace(registry, at).second) {
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { run(); });
            }
            wake_.notify_all();
        }
    }
    // After this the thread does not touch the registry again. Its entry
    // goes after any closing of it has ended, which may have put it back.
    void forget(SqliteRegistry* registry)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return closing_ != registry; });
        due_.erase(registry);
    }

private:
    IdleCloser() = default;

    void run()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (due_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const auto next = std::min_element(due_.begin(), due_.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            if (std::chrono::steady_clock::now() < next->second) {
                // A copy: the wait reads its time again after waking, when
                // forget() may have erased the registry's entry.
                const std::chrono::steady_clock::time_point at = next->second;
                wake_.wait_until(lock, at);
                continue;
            }
            closing_ = next->first;
            due_.erase(next);
            lock.unlock();
            closing_->closeIfIdle();
            lock.lock();
            closing_ = nullptr;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<SqliteRegistry*, std::chrono::steady_clock::time_point> due_;
    SqliteRegistry* closing_ = nullptr;
    bool stop_ = false;
    std::thread thread_;
};

// One call of the interface: it holds the lock for its thread and, as the
// outermost call, sets how long the call (or batch) may wait for other processes.
class SqliteRegistry::Call {
public:
    explicit Call(SqliteRegistry& owner, std::chrono::milliseconds maxWait = registryWaitLimit)
        : owner_(owner), lock_(owner.mutex_)
    {
        if (owner_.depth_++ == 0) {
            owner_.deadline_ = std::chrono::steady_clock::now() + maxWait;
        }
    }
    ~Call()
    {
        if (--owner_.depth_ != 0) {
            return;
        }
        // A file read as it is serves one call (see openUnloggedFile).
        if (owner_.snapshotLock_ >= 0) {
            owner_.closeDatabase();
        }
        if (const auto idle = idleTime(); idle.count() > 0 && owner_.db_ != nullptr) {
            owner_.lastUse_ = std::chrono::steady_clock::now();
            IdleCloser::instance().waitToClose(&owner_, owner_.lastUse_ + idle);
        }
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    SqliteRegistry& owner_;
    std::lock_guard<std::recursive_mutex> lock_;
};

// A cached prepared statement, reset and unbound when it goes out of scope.
class SqliteRegistry::Statement {
public:
    Statement(SqliteRegistry& owner, const char* sql) : statement_(owner.prepare(sql)) {}
    ~Statement()
    {
        if (statement_ != nullptr) {
            api().reset(statement_);
            api().clear_bindings(statement_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }
    sqlite3_stmt* get() const { return statement_; }
    int step() { return api().step(statement_); }

private:
    sqlite3_stmt* statement_;
};

SqliteRegistry::SqliteRegistry(std::string path, Owner owner, Use use)
    : path_(std::move(path)), owner_(owner), use_(use)
{}

SqliteRegistry::~SqliteRegistry()
{
    if (idleTime().count() > 0) {
        IdleCloser::instance().forget(this);
    }
    std::lock_guard lock(mutex_);
    closeDatabase();
}

void SqliteRegistry::closeIfIdle()
{
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) {
        return;
    }
    const auto idle = idleTime();
    if (std::chrono::steady_clock::now() - lastUse_ < idle) {
        IdleCloser::instance().waitToClose(this, lastUse_ + idle);
        return;
    }
    closeDatabase();
}

// Waits for another process in short naps, until the deadline of the call.
int SqliteRegistry::onBusy(void* self, int attempts)
{
    using namespace std::chrono;
    // The handler runs inside an SQLite call made by the thread that holds the lock, so deadline_
    // can be read without taking it again.
    const auto deadline = static_cast<const SqliteRegistry*>(self)->deadline_;
    const auto now = steady_clock::now();
    if (now >= deadline) {
        // Zero tells SQLite to give up; the statement then fails with SQLITE_BUSY, which statusOf
        // turns into Busy.
        return 0;
    }
    // `attempts` counts the earlier tries for the same lock: the naps are 1, 3, 5 and so on up to
    // 19 ms, about 100 ms together, then 25 ms each. The last nap is cut so that it does not pass
    // the deadline.
    const milliseconds nap(attempts < 10 ? 1 + 2 * attempts : 25);
    std::this_thread::sleep_for(std::min<steady_clock::duration>(nap, deadline - now));
    return 1;
}

void SqliteRegistry::closeDatabase() noexcept
{
    for (auto& [sql, statement] : statements_) {
        api().finalize(statement);
    }
    statements_.clear();
    confirmedKey_ = 0;
    if (db_ != nullptr) {
        api().close_v2(db_);
        db_ = nullptr;
    }
    if (holdsLibrary_) {
        holdsLibrary_ = false;
        sqlite::release();
    }
    standIn_ = false;
    if (snapshotLock_ >= 0) {
        ::close(snapshotLock_);
        snapshotLock_ = -1;
    }
}

bool SqliteRegistry::holdLibrary()
{
    holdsLibrary_ = holdsLibrary_ || sqlite::hold() != nullptr;
    return holdsLibrary_;
}

sqlite3_stmt* SqliteRegistry::prepare(const char* sql)
{
    if (auto found = statements_.find(sql); found != statements_.end()) {
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (api().prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

// Connections report extended codes, whose low byte is the primary code: SQLITE_BUSY_SNAPSHOT is
// 517, and 517 & 0xFF is 5, SQLITE_BUSY. This is more than a translation, because some codes also
// set reopen_, so it should be given real results of this connection.
RegStatus SqliteRegistry::statusOf(int sqliteResult)
{
    switch (sqliteResult & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return RegStatus::Ok;
    case SQLITE_READONLY:
        // A file opened read-only is tried again for writing on the next call.
        reopen_ = reopen_ || readOnly_;
        return RegStatus::AccessDenied;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return RegStatus::AccessDenied;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return RegStatus::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
        // The next call drops the connection and looks at the file again.
        reopen_ = true;
        return RegStatus::Unavailable;
    default:
        return RegStatus::Failed;
    }
}

RegStatus SqliteRegistry::ensureOpen()
{
    if (inBatch_) {
        // A batch keeps its connection: dropping it would drop its changes.
        return db_ != nullptr && !reopen_ ? RegStatus::Ok : RegStatus::Unavailable;
    }
    if (standIn_ && fileExists(path_)) {
        reopen_ = true; // the machine's file has been made meanwhile
    }
    if (reopen_) {
        closeDatabase();
        reopen_ = false;
    }
    if (db_ != nullptr) {
        return RegStatus::Ok;
    }
    if (use_ == Use::Lookups && !fileExists(path_ + "-wal") && !fileExists(path_ + "-journal") &&
        openUnloggedFile() == RegStatus::Ok) {
        if (owner_ != Owner::User || !classesRootNeedsMoving()) {
            return RegStatus::Ok;
        }
        closeDatabase(); // opened as ever below, which moves them
    }
    const RegStatus status = openFile(false);
    if (status == RegStatus::Unavailable && onReadOnlyLocation(path_)) {
        const RegStatus readOnly = openFile(true);
        if (readOnly == RegStatus::Unavailable && keepsWriteAheadLog(path_)) {
            return openUnloggedFile();
        }
        return readOnly;
    }
    if (status == RegStatus::Unavailable && owner_ == Owner::Machine && !fileExists(path_)) {
        return openEmptyStandIn();
    }
    return status;
}

// The machine's registry where its file is missing and cannot be made: an
// empty registry that every write refuses with AccessDenied.
RegStatus SqliteRegistry::openEmptyStandIn()
{
    if (!holdLibrary()) {
        return RegStatus::Unavailable;
    }
    if (api().open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        closeDatabase();
        return RegStatus::Unavailable;
    }
    api().extended_result_codes(db_, 1);
    if (const RegStatus status = initialiseSchema(); status != RegStatus::Ok) {
        closeDatabase();
        return status;
    }
    api().exec(db_, "PRAGMA foreign_keys=ON; PRAGMA query_only=ON;", nullptr, nullptr, nullptr);
    readOnly_ = true;
    standIn_ = true;
    return RegStatus::Ok;
}

// A file with a write-ahead log on a location this user may not write:
// SQLite reads such a file only through the log's index, the -shm file beside
// it, which only a writer can make, and it is not there once the last writer
// has closed the file. The log is empty then and the file holds every
// change, so it is read as it is, for one call at a time (the next call looks
// again, so a writer's later changes are seen), with the bytes that readers
// lock held for reading, so that a writer cannot fold its log into the file
// meanwhile. A log with content but without its index cannot be read by
// anybody but a writer: the file is then unavailable.
RegStatus SqliteRegistry::openUnloggedFile()
{
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return RegStatus::Unavailable;
    }
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    shared.l_start = sharedLockStart;
    shared.l_len = sharedLockLength;
    // An open file description's lock: SQLite closing its own descriptors of
    // the file does not release it.
    while (::fcntl(fd, F_OFD_SETLK, &shared) != 0) {
        const bool held = errno == EAGAIN || errno == EACCES;
        if (!held || !onBusy(this, 10)) {
            ::close(fd);
            return held ? RegStatus::Busy : RegStatus::Unavailable;
        }
    }
    if (hasLogContent(path_) || openFile(true, true) != RegStatus::Ok) {
        ::close(fd);
        return RegStatus::Unavailable;
    }
    snapshotLock_ = fd;
    return RegStatus::Ok;
}

RegStatus SqliteRegistry::openFile(bool readOnly, bool unchanging)
{
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path_;
    const bool machine = owner_ == Owner::Machine;
    if (readOnly) {
        // The machine's file changes under its readers when an installer writes it.
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = readOnlyUri(path_, unchanging || !machine);
    } else {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (const std::size_t slash = path_.rfind('/'); slash != std::string::npos && slash > 0) {
            makeFolders(path_.substr(0, slash), machine ? 0755 : 0700);
        }
        makeFile(path_, machine ? 0644 : 0600);
    }
    if (!holdLibrary()) {
        return RegStatus::Unavailable;
    }
    if (api().open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        closeDatabase();
        return RegStatus::Unavailable;
    }
    readOnly_ = readOnly;
    api().extended_result_codes(db_, 1);
    api().busy_handler(db_, &SqliteRegistry::onBusy, this);

    const RegStatus status = initialiseSchema();
    if (status != RegStatus::Ok) {
        closeDatabase();
        return status;
    }
    api().exec(db_, "PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (owner_ == Owner::User && !readOnly_) {
        moveClassesRoot();
    }
    return RegStatus::Ok;
}

// Files of earlier versions kept the user's classes under a root of their own;
// they move to HKEY_CURRENT_USER\Software\Classes, where a key or value of the
// same name that is already there wins. Left for the next opening when the
// file cannot be changed now.
bool SqliteRegistry::classesRootNeedsMoving()
{
    sqlite3_stmt* statement = nullptr;
    if (api().prepare_v2(db_,
                         "SELECT EXISTS (SELECT 1 FROM keys WHERE parent = 1) OR "
                         "EXISTS (SELECT 1 FROM vals WHERE key = 1)",
                         -1, &statement, nullptr) != SQLITE_OK) {
        api().finalize(statement);
        return false;
    }
    const bool needed = api().step(statement) == SQLITE_ROW && api().column_int(statement, 0) != 0;
    api().finalize(statement);
    return needed;
}

void SqliteRegistry::moveClassesRoot()
{
    if (!classesRootNeedsMoving()) {
        return;
    }
    constexpr const char* moveSql = R"sql(
BEGIN IMMEDIATE;
INSERT OR IGNORE INTO keys(parent, name, folded) VALUES (2, 'Software', 'SOFTWARE');
INSERT OR IGNORE INTO keys(parent, name, folded)
    SELECT id, 'Classes', 'CLASSES' FROM keys WHERE parent = 2 AND folded = 'SOFTWARE';
CREATE TEMP TABLE classes_root AS
    SELECT c.id AS id FROM keys AS c JOIN keys AS s ON c.parent = s.id
    WHERE s.parent = 2 AND s.folded = 'SOFTWARE' AND c.folded = 'CLASSES';
UPDATE OR IGNORE keys SET parent = (SELECT id FROM classes_root) WHERE parent = 1;
UPDATE OR IGNORE vals SET key = (SELECT id FROM classes_root) WHERE key = 1;
DELETE FROM keys WHERE parent = 1;
DELETE FROM vals WHERE key = 1;
DROP TABLE classes_root;
COMMIT;
)sql";
    if (api().exec(db_, moveSql, nullptr, nullptr, nullptr) != SQLITE_OK && api().get_autocommit(db_) == 0) {
        api().exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    api().exec(db_, "DROP TABLE IF EXISTS temp.classes_root", nullptr, nullptr, nullptr);
}

// The path's components below the hive they are kept in: HKEY_CLASSES_ROOT is
// HKEY_CURRENT_USER\Software\Classes.
RegStatus SqliteRegistry::locate(Hive& hive, std::string_view path, std::vector<std::string>& components)
{
    // `hive` is changed as well as read, so callers must take rootId after this call. ClassesRoot
    // with ".txt\shell" becomes CurrentUser with Software, Classes, .txt, shell; with an empty
    // path the two added components remain, and the key meant is Classes itself.
    if (!keynames::split(path, components)) {
        return RegStatus::InvalidArgument;
    }
    if (hive == Hive::ClassesRoot) {
        components.insert(components.begin(), {std::string("Software"), std::string("Classes")});
        hive = Hive::CurrentUser;
    }
    return RegStatus::Ok;
}

// Recognises our own file, makes a new one in an empty file, and refuses
// anything else without touching it.
RegStatus SqliteRegistry::initialiseSchema()
{
    auto isOurs = [this]() -> int {
        sqlite3_stmt* statement = nullptr;
        int result =
            api().prepare_v2(db_, "SELECT version FROM registry_format WHERE name = ?", -1, &statement, nullptr);
        if (result != SQLITE_OK) {
            api().finalize(statement);
            return result;
        }
        api().bind_text(statement, 1, formatName, -1, SQLITE_STATIC);
        result = api().step(statement);
        const bool matches = result == SQLITE_ROW && columnText(statement, 0) == formatVersion;
        api().finalize(statement);
        return matches ? SQLITE_OK : SQLITE_MISMATCH;
    };
    auto tableCount = [this](int& count) {
        sqlite3_stmt* statement = nullptr;
        int result = api().prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &statement, nullptr);
        if (result == SQLITE_OK) {
            result = api().step(statement);
            count = api().column_int(statement, 0);
            result = result == SQLITE_ROW ? SQLITE_OK : result;
        }
        api().finalize(statement);
        return result;
    };

    int count = 0;
    int result = tableCount(count);
    if (result != SQLITE_OK) {
        return statusOf(result) == RegStatus::AccessDenied ? RegStatus::Unavailable : statusOf(result);
    }
    if (count > 0) {
        return isOurs() == SQLITE_OK ? RegStatus::Ok : RegStatus::Unavailable;
    }

    // An empty file: make it a registry, unless another process just did.
    if (api().exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return RegStatus::Unavailable;
    }
    result = tableCount(count);
    if (result == SQLITE_OK && count == 0) {
        result = api().exec(db_, schemaSql, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            result = api().prepare_v2(db_, "INSERT INTO registry_format(name, version) VALUES (?, ?)", -1, &statement,
                                      nullptr);
            if (result == SQLITE_OK) {
                api().bind_text(statement, 1, formatName, -1, SQLITE_STATIC);
                api().bind_text(statement, 2, formatVersion, -1, SQLITE_STATIC);
                result = api().step(statement) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            }
            api().finalize(statement);
        }
    }
    if (result != SQLITE_OK) {
        api().exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return RegStatus::Unavailable;
    }
    if (api().exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        api().exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return RegStatus::Unavailable;
    }
    if (isOurs() != SQLITE_OK) {
        return RegStatus::Unavailable;
    }
    api().exec(db_, journalSql(owner_), nullptr, nullptr, nullptr);
    return RegStatus::Ok;
}

RegStatus SqliteRegistry::execute(const char* sql)
{
    return statusOf(api().exec(db_, sql, nullptr, nullptr, nullptr));
}

// A batch already has a transaction open, and SQLite does not nest BEGIN, hence the savepoint.
// Outside a batch IMMEDIATE takes the write lock at the start, where the busy handler can wait for
// it; a transaction that began by reading may be refused at once when it turns to writing.
RegStatus SqliteRegistry::beginChange()
{
    return execute(inBatch_ ? "SAVEPOINT change" : "BEGIN IMMEDIATE");
}

// Commits or, when `status` is not Ok, undoes the change; answers the outcome.
RegStatus SqliteRegistry::endChange(RegStatus status)
{
    if (db_ == nullptr) {
        return status == RegStatus::Ok ? RegStatus::Unavailable : status;
    }
    const bool inner = inBatch_;
    if (status == RegStatus::Ok) {
        status = execute(inner ? "RELEASE change" : "COMMIT");
    }
    if (status != RegStatus::Ok && db_ != nullptr) {
        confirmedKey_ = 0;
        api().exec(db_, inner ? "ROLLBACK TO change; RELEASE change" : "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return status;
}

RegStatus SqliteRegistry::batch(Access access, std::chrono::milliseconds maxWait,
                                const std::function<RegStatus()>& work)
{
    Call call(*this, maxWait);
    if (inBatch_) {
        return work();
    }
    if (const RegStatus status = ensureOpen(); status != RegStatus::Ok) {
        return status;
    }
    if (const RegStatus status = execute(access == Access::ReadWrite ? "BEGIN IMMEDIATE" : "BEGIN");
        status != RegStatus::Ok) {
        return status;
    }
    inBatch_ = true;
    RegStatus status = work();
    inBatch_ = false;
    confirmedKey_ = 0;
    if (status == RegStatus::Ok) {
        status = execute("COMMIT");
    }
    if (status != RegStatus::Ok && db_ != nullptr && api().get_autocommit(db_) == 0) {
        api().exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return status;
}

RegStatus SqliteRegistry::keyExists(std::int64_t id)
{
    Statement statement(*this, "SELECT 1 FROM keys WHERE id = ?");
    if (!statement) {
        return statusOf(api().errcode(db_));
    }
    api().bind_int64(statement.get(), 1, id);
    const int result = statement.step();
    if (result == SQLITE_ROW) {
        return RegStatus::Ok;
    }
    return result == SQLITE_DONE ? RegStatus::KeyDeleted : statusOf(result);
}

RegStatus SqliteRegistry::checkKey(const RegistryKey& key, Access needed)
{
    if (key.owner() != this) {
        return RegStatus::InvalidArgument;
    }
    if (needed == Access::ReadWrite && key.access() != Access::ReadWrite) {
        return RegStatus::AccessDenied;
    }
    if (const RegStatus status = ensureOpen(); status != RegStatus::Ok) {
        return status;
    }
    const auto id = static_cast<std::int64_t>(key.id());
    if (id == confirmedKey_ && inTransaction()) {
        return RegStatus::Ok;
    }
    const RegStatus status = keyExists(id);
    if (status == RegStatus::Ok) {
        confirm(id);
    }
    return status;
}

// Inside a batch's transaction nobody else can delete a key, so one that has
// been found once is there until this connection deletes something or the
// batch ends.
bool SqliteRegistry::inTransaction() const
{
    return inBatch_ && db_ != nullptr && api().get_autocommit(db_) == 0;
}

void SqliteRegistry::confirm(std::int64_t id)
{
    confirmedKey_ = inTransaction() ? id : 0;
}

RegStatus SqliteRegistry::findChild(std::int64_t parent, const std::string& folded, std::int64_t& child)
{
    Statement statement(*this, "SELECT id FROM keys WHERE parent = ? AND folded = ?");
    if (!statement) {
        return statusOf(api().errcode(db_));
    }
    api().bind_int64(statement.get(), 1, parent);
    bindText(statement.get(), 2, folded);
    const int result = statement.step();
    if (result == SQLITE_ROW) {
        child = api().column_int64(statement.get(), 0);
        return RegStatus::Ok;
    }
    return result == SQLITE_DONE ? RegStatus::NotFound : statusOf(result);
}

// Walks down from `from`; `found` counts the components that exist and `id`
// is the deepest key reached.
RegStatus SqliteRegistry::resolve(std::int64_t from, const std::vector<std::string>& components, std::int64_t& id,
                                  std::size_t& found)
{
    id = from;
    found = 0;
    for (const std::string& component : components) {
        std::int64_t child = 0;
        const RegStatus status = findChild(id, keynames::fold(component), child);
        // A missing component is no error here: the answer is Ok with `found` below the number of
        // components. For A\B\C where only A exists, `found` is 1 and `id` is the row of A, which
        // is just where createKey goes on inserting.
        if (status == RegStatus::NotFound) {
            return RegStatus::Ok;
        }
        if (status != RegStatus::Ok) {
            return status;
        }
        id = child;
        ++found;
    }
    return RegStatus::Ok;
}

RegStatus SqliteRegistry::createKey(Hive hive, std::string_view path, std::string_view className, RegistryKey& key,
                                    bool* created)
{
    key.close();
    std::vector<std::string> components;
    if (locate(hive, path, components) != RegStatus::Ok || !isUtf8(className)) {
        return RegStatus::InvalidArgument;
    }
    Call call(*this);
    if (const RegStatus status = ensureOpen(); status != RegStatus::Ok) {
        return status;
    }
    std::int64_t id = 0;
    std::size_t found = 0;
    if (const RegStatus status = resolve(rootId(hive), components, id, found); status != RegStatus::Ok) {
        return status;
    }
    if (found == components.size()) {
        if (created != nullptr) {
            *created = false;
        }
        confirm(id);
        key = RegistryKey(this, static_cast<std::uint64_t>(id), Access::ReadWrite);
        return RegStatus::Ok;
    }

    if (const RegStatus status = beginChange(); status != RegStatus::Ok) {
        return status;
    }
    // Walk again: another process may have created part of the path meanwhile.
    RegStatus status = resolve(rootId(hive), components, id, found);
    const bool creating = status == RegStatus::Ok && found < components.size();
    for (std::size_t i = found; status == RegStatus::Ok && i < components.size(); ++i) {
        Statement insert(*this, "INSERT INTO keys(parent, name, folded, class) VALUES (?, ?, ?, ?)");
        if (!insert) {
            status = statusOf(api().errcode(db_));
            break;
        }
        api().bind_int64(insert.get(), 1, id);
        bindText(insert.get(), 2, components[i]);
        bindText(insert.get(), 3, keynames::fold(components[i]));
        bindText(insert.get(), 4, className);
        const int result = insert.step();
        status = result == SQLITE_DONE ? RegStatus::Ok : statusOf(result);
        id = api().last_insert_rowid(db_);
    }
    if (status = endChange(status); status != RegStatus::Ok) {
        return status;
    }
    if (created != nullptr) {
        *created = creating;
    }
    confirm(id);
    key = RegistryKey(this, static_cast<std::uint64_t>(id), Access::ReadWrite);
    return RegStatus::Ok;
}

RegStatus SqliteRegistry::openKey(Hive hive, std::string_view path, Access access, RegistryKey& key)
{
    key.close();
    std::vector<std::string> components;
    if (locate(hive, path, components) != RegStatus::Ok) {
        return RegStatus::InvalidArgument;
    }
    Call call(*this);
    if (const RegStatus status = ensureOpen(); status != RegStatus::Ok) {
        return status;
    }
    std::int64_t id = 0;
    std::size_t found = 0;
    if (const RegStatus status = resolve(rootId(hive), components, id, found); status != RegStatus::Ok) {
        return status;
    }
    if (found < components.size()) {
        return RegStatus::NotFound;
    }
    confirm(id);
    key = RegistryKey(this, static_cast<std::uint64_t>(id), access);
    return RegStatus::Ok;
}

QueryResult SqliteRegistry::queryValue(const RegistryKey& key, std::string_view name, std::size_t capacity)
{
    QueryResult answer;
    Call call(*this);
    if (answer.status = checkKey(key, Access::Read); answer.status != RegStatus::Ok) {
        return answer;
    }
    Statement statement(*this, "SELECT type, data FROM vals WHERE key = ? AND folded = ?");
    if (!statement) {
        answer.status = statusOf(api().errcode(db_));
        return answer;
    }
    api().bind_int64(statement.get(), 1, static_cast<std::int64_t>(key.id()));
    bindText(statement.get(), 2, keynames::fold(name));
    const int result = statement.step();
    if (result != SQLITE_ROW) {
        answer.status = result == SQLITE_DONE ? RegStatus::NotFound : statusOf(result);
        return answer;
    }
    answer.type = static_cast<ValueType>(api().column_int64(statement.get(), 0));
    answer.size = static_cast<std::size_t>(api().column_bytes(statement.get(), 1));
    if (answer.size > capacity) {
        answer.status = RegStatus::MoreData;
        return answer;
    }
    answer.data = columnBytes(statement.get(), 1);
    answer.status = RegStatus::Ok;
    return answer;
}

RegStatus SqliteRegistry::setValue(const RegistryKey& key, std::string_view name, ValueType type,
                                   const std::vector<std::uint8_t>& data)
{
    if (!keynames::validValueName(name)) {
        return RegStatus::InvalidArgument;
    }
    const std::vector<std::uint8_t> stored = withTerminator(type, data);
    Call call(*this);
    if (const RegStatus status = checkKey(key, Access::ReadWrite); status != RegStatus::Ok) {
        return status;
    }
    // One statement, so that it commits on its own and waits for a busy file.
    Statement statement(*this, R"sql(
        INSERT INTO vals(key, name, folded, type, data)
        SELECT ?1, ?2, ?3, ?4, ?5 WHERE EXISTS (SELECT 1 FROM keys WHERE id = ?1)
        ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data)sql");
    if (!statement) {
        return statusOf(api().errcode(db_));
    }
    api().bind_int64(statement.get(), 1, static_cast<std::int64_t>(key.id()));
    bindText(statement.get(), 2, name);
    bindText(statement.get(), 3, keynames::fold(name));
    api().bind_int64(statement.get(), 4, static_cast<std::int64_t>(type));
    if (stored.empty()) {
        api().bind_zeroblob(statement.get(), 5, 0); // a null pointer would bind NULL
    } else {
        api().bind_blob(statement.get(), 5, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    }
    const int result = statement.step();
    if (result != SQLITE_DONE) {
        return statusOf(result);
    }
    return api().changes(db_) > 0 ? RegStatus::Ok : RegStatus::KeyDeleted;
}

RegStatus SqliteRegistry::deleteValue(const RegistryKey& key, std::string_view name)
{
    Call call(*this);
    if (const RegStatus status = checkKey(key, Access::ReadWrite); status != RegStatus::Ok) {
        return status;
    }
    Statement statement(*this, "DELETE FROM vals WHERE key = ? AND folded = ?");
    if (!statement) {
        return statusOf(api().errcode(db_));
    }
    api().bind_int64(statement.get(), 1, static_cast<std::int64_t>(key.id()));
    bindText(statement.get(), 2, keynames::fold(name));
    const int result = statement.step();
    if (result != SQLITE_DONE) {
        return statusOf(result);
    }
    return api().changes(db_) > 0 ? RegStatus::Ok : RegStatus::NotFound;
}

RegStatus SqliteRegistry::deleteTree(const RegistryKey& key, std::string_view path)
{
    std::vector<std::string> components;
    if (!keynames::split(path, components)) {
        return RegStatus::InvalidArgument;
    }
    Call call(*this);
    if (const RegStatus status = checkKey(key, Access::ReadWrite); status != RegStatus::Ok) {
        return status;
    }
    confirmedKey_ = 0; // the key, or one of its sub-keys, goes
    if (const RegStatus status = beginChange(); status != RegStatus::Ok) {
        return status;
    }
    std::int64_t id = 0;
    std::size_t found = 0;
    RegStatus status = resolve(static_cast<std::int64_t>(key.id()), components, id, found);
    if (status == RegStatus::Ok && found < components.size()) {
        status = RegStatus::NotFound;
    }
    if (status == RegStatus::Ok) {
        // Sub-keys go with their parent through the foreign keys.
        const char* sql = components.empty() ? "DELETE FROM keys WHERE parent = ?" : "DELETE FROM keys WHERE id = ?";
        Statement statement(*this, sql);
        status = statement ? RegStatus::Ok : statusOf(api().errcode(db_));
        if (status == RegStatus::Ok) {
            api().bind_int64(statement.get(), 1, id);
            status = statusOf(statement.step());
        }
    }
    if (status == RegStatus::Ok && components.empty()) {
        Statement statement(*this, "DELETE FROM vals WHERE key = ?");
        status = statement ? RegStatus::Ok : statusOf(api().errcode(db_));
        if (status == RegStatus::Ok) {
            api().bind_int64(statement.get(), 1, id);
            status = statusOf(statement.step());
        }
    }
    return endChange(status);
}

RegStatus SqliteRegistry::keyClass(const RegistryKey& key, std::string& className)
{
    className.clear();
    Call call(*this);
    if (const RegStatus status = checkKey(key, Access::Read); status != RegStatus::Ok) {
        return status;
    }
    Statement statement(*this, "SELECT class FROM keys WHERE id = ?");
    if (!statement) {
        return statusOf(api().errcode(db_));
    }
    api().bind_int64(statement.get(), 1, static_cast<std::int64_t>(key.id()));
    const int result = statement.step();
    if (result != SQLITE_ROW) {
        return result == SQLITE_DONE ? RegStatus::KeyDeleted : statusOf(result);
    }
    className = columnText(statement.get(), 0);
    return RegStatus::Ok;
}

RegStatus SqliteRegistry::subKeys(const RegistryKey& key, std::vector<std::string>& names)
{
    names.clear();
    Call call(*this);
    if (const RegStatus status = checkKey(key, Access::Read); status != RegStatus::Ok) {
        return status;
    }
    Statement statement(*this, "SELECT name FROM keys WHERE parent = ? ORDER BY folded");
    if (!statement) {
        return statusOf(api().errcode(db_));
    }
    api().bind_int64(statement.get(), 1, static_cast<std::int64_t>(key.id()));
    int result = SQLITE_ROW;
    while ((result = statement.step()) == SQLITE_ROW) {
        names.push_back(columnText(statement.get(), 0));
    }
    return result == SQLITE_DONE ? RegStatus::Ok : statusOf(result);
}

RegStatus SqliteRegistry::values(const RegistryKey& key, std::vector<NamedValue>& values)
{
    values.clear();
    Call call(*this);
    if (const RegStatus status = checkKey(key, Access::Read); status != RegStatus::Ok) {
        return status;
    }
    Statement statement(*this, "SELECT name, type, data FROM vals WHERE key = ? ORDER BY id");
    if (!statement) {
        return statusOf(api().errcode(db_));
    }
    api().bind_int64(statement.get(), 1, static_cast<std::int64_t>(key.id()));
    int result = SQLITE_ROW;
    while ((result = statement.step()) == SQLITE_ROW) {
        values.push_back(
            {columnText(statement.get(), 0),
             {static_cast<ValueType>(api().column_int64(statement.get(), 1)), columnBytes(statement.get(), 2)}});
    }
    return result == SQLITE_DONE ? RegStatus::Ok : statusOf(result);
}

void SqliteRegistry::closeKey(std::uint64_t) noexcept
{
    // A key is a row id; there is nothing to release.
}

namespace {

// The user's home folder as the password database has it; "" (so the root
// folder) when it has none.
std::string homeFromPasswordDatabase()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system names no limit, and 16384 bytes are tried then. The size
    // is a hint in any case, so the loop below doubles the buffer as long as the entry does not
    // fit.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    // pw_dir points into `buffer`, so the text is copied before the buffer is freed on return.
    return found != nullptr && found->pw_dir != nullptr ? std::string(found->pw_dir) : std::string();
}

} // namespace

std::string defaultRegistryPath()
{
    if (const char* path = std::getenv("QUOR_REGISTRY"); path != nullptr && *path != '\0') {
        return path;
    }
    std::string base;
    // XDG_CONFIG_HOME counts only as an absolute path; a relative one is passed over as if unset.
    // With only HOME=/home/u set, the answer is /home/u/.config/quor/registry.sqlite3.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::string(home) + "/.config";
    } else {
        base = homeFromPasswordDatabase() + "/.config";
    }
    return base + "/quor/registry.sqlite3";
}

std::unique_ptr<Registry> openSqliteRegistry(const std::string& path)
{
    return std::make_unique<SqliteRegistry>(path);
}

void takeRegistryCachePagesAsNeeded()
{
    sqlite::takeCachePagesAsNeeded();
}

void closeRegistryFilesWhenIdle(std::chrono::milliseconds after)
{
    idleLimit.store(std::max<std::chrono::milliseconds::rep>(after.count(), 1), std::memory_order_relaxed);
    sqlite::unloadWhenUnused();
}

std::string defaultMachineRegistryPath()
{
    if (const char* path = std::getenv("QUOR_MACHINE_REGISTRY"); path != nullptr && *path != '\0') {
        return path;
    }
    return "/var/lib/quor/registry.sqlite3";
}

std::unique_ptr<Registry> openMachineAndUserRegistry(const std::string& userPath, const std::string& machinePath)
{
    return std::make_unique<MachineAndUserRegistry>(
        std::make_unique<SqliteRegistry>(userPath, SqliteRegistry::Owner::User),
        std::make_unique<SqliteRegistry>(machinePath, SqliteRegistry::Owner::Machine));
}

std::unique_ptr<Registry> openDefaultRegistry()
{
    return openMachineAndUserRegistry(defaultRegistryPath(), defaultMachineRegistryPath());
}

} // namespace quor::platform
