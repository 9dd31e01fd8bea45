// The machine's registry file beside the user's: an installer that may write
// the machine's file registers a class there, and a user who may only read it
// sees the class, keeps his own changes in his own file and leaves the
// machine's untouched.

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace quor::platform;
namespace fs = std::filesystem;

namespace {

// Opens registries over pairs of SQLite files in a scratch directory and checks which of the two
// files a read, a write or a deletion reaches. The tests of a user without write access first fill
// the machine's file through an installer's registry and close it, then make it read-only, and
// then open it again beside a new user file. That order matters: ReadOnlyForThisUser needs an
// existing file and must take effect before the user's registry is opened.
constexpr const char* classPath = "CLSID\\{5A1B2C3D-0000-4000-8000-00000000CAFE}";
constexpr const char* serverPath = "CLSID\\{5A1B2C3D-0000-4000-8000-00000000CAFE}\\LocalServer32";

// The mask drops the file type and keeps the permission, set-id and sticky bits: a regular file
// with st_mode 0100644 gives 0644. A path that cannot be examined gives 0, which does not match
// the modes the tests expect.
unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Reads raw bytes for an exact comparison of two states of a file. A file that cannot be opened
// reads as an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes one flag and writes the others back as they were. It returns false where the file system
// has no such flags or the process lacks the capability to change this one, and the tests then
// skip.
bool setImmutable(const fs::path& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// The journal a database file says it keeps (SQLite's file header: the
// bytes at 18 and 19 are 1 for a rollback journal, 2 for a write-ahead log).
// bytes at 18 and 19 are 1 for a rollback journal, 2 for a write-ahead log).
constexpr const char* rollback = "rollback journal";
constexpr const char* writeAheadLog = "write-ahead log";
std::string journalOf(const fs::path& file)
{
    const std::string header = readFile(file).substr(0, 20);
    if (header.size() < 20 || header[18] != header[19] || (header[18] != 1 && header[18] != 2)) {
        return "no database header";
    }
    return header[18] == 1 ? rollback : writeAheadLog;
}

// Switches a file's journal mode as another program (the sqlite3 shell, an
// older version of ours) may have done, and closes it again.
bool setJournal(const fs::path& file, const char* mode)
{
    sqlite3* db = nullptr;
    const std::string sql = std::string("PRAGMA journal_mode=") + mode;
    const bool done = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// The machine's file and folder as a user who may not write them sees them:
// read-only modes, or for root, who writes through those, the immutable flag.
class ReadOnlyForThisUser {
public:
    // Members are initialized in the order of their declaration, so file_ is ready when folder_ is
    // taken from it. The parameter has been moved from by then and must not be used instead.
    explicit ReadOnlyForThisUser(fs::path file) : file_(std::move(file)), folder_(file_.parent_path())
    {
        if (::geteuid() != 0) {
            made_ = ::chmod(file_.c_str(), 0444) == 0 && ::chmod(folder_.c_str(), 0555) == 0;
        } else {
            // The folder is included because SQLite creates its journal beside the database, and
            // because a file could otherwise be replaced through its folder.
            made_ = setImmutable(file_, true) && setImmutable(folder_, true);
        }
    }
    // The flags go first, since chmod fails on an immutable file even for root. This runs whether
    // or not made_ is true, because the first of the two steps may have succeeded before the
    // second failed. It happens before TearDown, which could not delete immutable files.
    ~ReadOnlyForThisUser()
    {
        setImmutable(folder_, false);
        setImmutable(file_, false);
        ::chmod(folder_.c_str(), 0755);
        ::chmod(file_.c_str(), 0644);
    }
    // A copy would lift the protection when it is destroyed, while the original still stands for
    // it.
    ReadOnlyForThisUser(const ReadOnlyForThisUser&) = delete;
    ReadOnlyForThisUser& operator=(const ReadOnlyForThisUser&) = delete;

    bool made() const { return made_; }

private:
    fs::path file_;
    fs::path folder_;
    bool made_ = false;
};

class MachineRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/quor-machine-registry-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The three folders above the file do not exist yet; opening or writing the registry has
        // to make them.
        machine_ = dir_ / "var" / "lib" / "quor" / "registry.sqlite3";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // What `quorsm /register` run by an installer leaves: a class with its
    // server, written through HKEY_CLASSES_ROOT.
    void registerClass(Registry& registry, std::string_view server)
    {
        RegistryKey key;
        // The server's key lies below the class's key, so the class's key comes into being here as
        // its parent. The createKey on classPath further down therefore also has to succeed on an
        // existing key.
        ASSERT_EQ(registry.createKey(Hive::ClassesRoot, serverPath, "", key), RegStatus::Ok);
        ASSERT_EQ(registry.setValue(key, "", ValueType::String, stringBytes(server)), RegStatus::Ok);
        ASSERT_EQ(registry.createKey(Hive::ClassesRoot, classPath, "", key), RegStatus::Ok);
        ASSERT_EQ(registry.setValue(key, "", ValueType::String, stringBytes("Quor Settings Manager")), RegStatus::Ok);
    }

    // Returns the status as text when the key or value cannot be read, so one EXPECT_EQ can check
    // either a value or a failure such as "not found", and a mismatch prints the reason.
    static std::string textOf(Registry& registry, Hive hive, const std::string& path, std::string_view name = "")
    {
        RegistryKey key;
        if (const RegStatus status = registry.openKey(hive, path, Access::Read, key); status != RegStatus::Ok) {
            return toString(status);
        }
        const QueryResult result = registry.queryValue(key, name, 1024);
        std::string text;
        if (result.status != RegStatus::Ok || !stringFromBytes(result.data, text)) {
            return toString(result.status);
        }
        return text;
    }

    fs::path dir_;
    fs::path machine_;
};

TEST_F(MachineRegistryTest, AUserWhoseOwnRegistryIsEmptyReadsAClassTheMachineRegistered)
{
    {
        // The inner block closes the installer's registry before the file's modes and bytes are
        // examined.
        auto installer = openMachineAndUserRegistry(dir_ / "root.sqlite3", machine_);
        ASSERT_NO_FATAL_FAILURE(registerClass(*installer, "/usr/bin/quorsm"));
        // A key created through HKEY_CLASSES_ROOT by someone who may write the machine's file must
        // land in the machine's classes, and must leave no copy among the user's.
        EXPECT_EQ(textOf(*installer, Hive::LocalMachine, std::string("Software\\Classes\\") + serverPath),
                  "/usr/bin/quorsm");
        EXPECT_EQ(textOf(*installer, Hive::CurrentUser, "Software\\Classes\\CLSID"), "not found");
    }
    EXPECT_EQ(modeOf(machine_), 0644u);
    EXPECT_EQ(modeOf(machine_.parent_path()), 0755u);
    const std::string machineBefore = readFile(machine_);

    // Declared before the user's registry and so destroyed after it: the file stays read-only for
    // as long as that registry is open.
    const ReadOnlyForThisUser readOnly(machine_);
    if (!readOnly.made()) {
        GTEST_SKIP() << "no way to make the machine's file read-only here";
    }
    const fs::path userFile = dir_ / "home" / "registry.sqlite3";
    auto user = openMachineAndUserRegistry(userFile, machine_);
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, serverPath), "/usr/bin/quorsm");
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, classPath), "Quor Settings Manager");

    // The user's own registration goes to his file and wins over the machine's.
    ASSERT_NO_FATAL_FAILURE(registerClass(*user, "/home/user/bin/quorsm"));
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, serverPath), "/home/user/bin/quorsm");
    EXPECT_EQ(textOf(*user, Hive::CurrentUser, std::string("Software\\Classes\\") + serverPath),
              "/home/user/bin/quorsm");
    // The merged view now gives the user's server, but the machine's own hive still has to give
    // the old one.
    EXPECT_EQ(textOf(*user, Hive::LocalMachine, std::string("Software\\Classes\\") + serverPath), "/usr/bin/quorsm");

    // What only the machine may change is refused, and stays as it was.
    RegistryKey machineKey;
    // Opening for writing succeeds even though the file is read-only; the refusal comes with the
    // write itself.
    ASSERT_EQ(user->openKey(Hive::LocalMachine, "Software\\Classes\\CLSID", Access::ReadWrite, machineKey),
              RegStatus::Ok);
    EXPECT_EQ(user->setValue(machineKey, "Stray", ValueType::Dword, dwordBytes(1)), RegStatus::AccessDenied);
    RegistryKey root;
    ASSERT_EQ(user->openKey(Hive::ClassesRoot, "", Access::ReadWrite, root), RegStatus::Ok);
    // The same call is made twice with different results. The first removes the user's copy, so
    // the server path changes from /home/user/bin/quorsm back to /usr/bin/quorsm. The second finds
    // just the machine's key and is refused.
    EXPECT_EQ(user->deleteTree(root, classPath), RegStatus::Ok); // the user's copy
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, serverPath), "/usr/bin/quorsm");
    EXPECT_EQ(user->deleteTree(root, classPath), RegStatus::AccessDenied); // the machine's
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, serverPath), "/usr/bin/quorsm");
    // Compares the file byte by byte, so a change that none of the lookups above would show is
    // found too.
    EXPECT_EQ(readFile(machine_), machineBefore);
}

TEST_F(MachineRegistryTest, AValueSetOnAMachinesKeyByAUserGoesToTheUsersCopyOfIt)
{
    {
        auto installer = openMachineAndUserRegistry(dir_ / "root.sqlite3", machine_);
        RegistryKey key;
        // The class name is given here so that the test can later see it carried over to the
        // user's copy.
        ASSERT_EQ(installer->createKey(Hive::ClassesRoot, classPath, "QuorClass", key), RegStatus::Ok);
        ASSERT_EQ(installer->setValue(key, "", ValueType::String, stringBytes("machine")), RegStatus::Ok);
        ASSERT_EQ(installer->setValue(key, "Shared", ValueType::Dword, dwordBytes(1)), RegStatus::Ok);
    }
    const ReadOnlyForThisUser readOnly(machine_);
    if (!readOnly.made()) {
        GTEST_SKIP() << "no way to make the machine's file read-only here";
    }
    auto user = openMachineAndUserRegistry(dir_ / "user.sqlite3", machine_);
    RegistryKey key;
    // At this point the key exists in the machine's file alone. The first setValue makes the
    // user's copy, and the same open key must go on working and show both sides merged.
    ASSERT_EQ(user->openKey(Hive::ClassesRoot, classPath, Access::ReadWrite, key), RegStatus::Ok);
    ASSERT_EQ(user->setValue(key, "Shared", ValueType::Dword, dwordBytes(2)), RegStatus::Ok);
    ASSERT_EQ(user->setValue(key, "Mine", ValueType::Dword, dwordBytes(3)), RegStatus::Ok);

    // The user's values first, then the machine's the user has not set.
    std::vector<NamedValue> values;
    ASSERT_EQ(user->values(key, values), RegStatus::Ok);
    // The machine has the default value and Shared, the user has Shared and Mine. The two Shared
    // values count once, so four stored values give three, with the user's 2 in place of the
    // machine's 1.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "Shared");
    EXPECT_EQ(values[0].value.data, dwordBytes(2));
    EXPECT_EQ(values[1].name, "Mine");
    EXPECT_EQ(values[2].name, "");
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, classPath), "machine");
    std::string className;
    RegistryKey copy;
    // Looks at the user's copy directly, since the merged view could take the class name from the
    // machine's key.
    ASSERT_EQ(user->openKey(Hive::CurrentUser, std::string("Software\\Classes\\") + classPath, Access::Read, copy),
              RegStatus::Ok);
    EXPECT_EQ(user->keyClass(copy, className), RegStatus::Ok);
    EXPECT_EQ(className, "QuorClass");

    // Deleting the user's value shows the machine's again.
    EXPECT_EQ(user->deleteValue(key, "Shared"), RegStatus::Ok);
    EXPECT_EQ(user->queryValue(key, "Shared", 4).data, dwordBytes(1));
}

// A user with no machine file (nothing installed for the machine) and a folder
// where it cannot be made: an empty HKEY_LOCAL_MACHINE, everything else as it
// was, and no file made.
TEST_F(MachineRegistryTest, AMissingMachineFileThatCannotBeMadeIsAnEmptyHive)
{
    // The temporary stream is closed at the end of this statement. A plain file in the middle of a
    // path stops even root from making folders below it, which permissions would not.
    std::ofstream(dir_ / "plain-file") << "not a folder";
    const fs::path unreachable = dir_ / "plain-file" / "quor" / "registry.sqlite3";
    auto user = openMachineAndUserRegistry(dir_ / "user.sqlite3", unreachable);

    RegistryKey machineRoot;
    // The hive's root must open although there is no file behind it.
    ASSERT_EQ(user->openKey(Hive::LocalMachine, "", Access::Read, machineRoot), RegStatus::Ok);
    std::vector<std::string> names;
    EXPECT_EQ(user->subKeys(machineRoot, names), RegStatus::Ok);
    EXPECT_TRUE(names.empty());
    RegistryKey refused;
    EXPECT_EQ(user->createKey(Hive::LocalMachine, "Software\\Quor", "", refused), RegStatus::AccessDenied);

    ASSERT_NO_FATAL_FAILURE(registerClass(*user, "/home/user/bin/quorsm"));
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, serverPath), "/home/user/bin/quorsm");
    // Opening the user's file alone shows that the class was stored there and not just kept in
    // memory.
    auto own = openSqliteRegistry(dir_ / "user.sqlite3");
    EXPECT_EQ(textOf(*own, Hive::ClassesRoot, serverPath), "/home/user/bin/quorsm");
}

// The machine's file is read by users who may not write it, so it keeps no
// write-ahead log they could not see, and it is made for every user to read
// even under a strict umask.
TEST_F(MachineRegistryTest, TheMachineFileIsMadeForEveryUserToReadWithoutALog)
{
    // Under this umask a file asked for with 0666 would get 0600 and a folder asked for with 0777
    // would get 0700, so the modes below must be set explicitly. The umask belongs to the whole
    // process, so it is put back before the first assertion that could leave the test.
    const mode_t umaskBefore = ::umask(077);
    auto installer = openMachineAndUserRegistry(dir_ / "root.sqlite3", machine_);
    RegistryKey key;
    const RegStatus status = installer->createKey(Hive::LocalMachine, "Software\\Quor", "", key);
    ::umask(umaskBefore);
    ASSERT_EQ(status, RegStatus::Ok);
    ASSERT_EQ(installer->setValue(key, "Installed", ValueType::Dword, dwordBytes(1)), RegStatus::Ok);

    EXPECT_EQ(modeOf(machine_), 0644u);
    // From the inside out these are quor, lib and var, the folders that had to be made for the
    // file. Another user needs to pass through each of them.
    for (const fs::path& folder : {machine_.parent_path(), machine_.parent_path().parent_path(),
                                   machine_.parent_path().parent_path().parent_path()}) {
        EXPECT_EQ(modeOf(folder), 0755u) << folder;
    }
    // SQLite removes the log when the last connection closes, so a later check would pass even if
    // a log had been used.
    EXPECT_FALSE(fs::exists(machine_.string() + "-wal")); // while the installer still has it open
}

// Whoever opens an existing file, as its owner or not, for reading or writing,
// leaves its journal as it was: root's quorreg pointed at the machine's file
// must not give it a write-ahead log that users cannot read, and the
// installer's program must not take a user's file off its log.
TEST_F(MachineRegistryTest, OpeningAnExistingFileLeavesItsJournalAsItWas)
{
    {
        auto installer = openMachineAndUserRegistry(dir_ / "root.sqlite3", machine_);
        ASSERT_NO_FATAL_FAILURE(registerClass(*installer, "/usr/bin/quorsm"));
    }
    const fs::path userFile = dir_ / "user.sqlite3";
    {
        auto user = openSqliteRegistry(userFile);
        RegistryKey key;
        ASSERT_EQ(user->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    }
    ASSERT_EQ(journalOf(machine_), rollback);
    ASSERT_EQ(journalOf(userFile), writeAheadLog);

    // The machine's file opened as a user's file (QUOR_REGISTRY naming it), and
    // the user's file opened as the machine's, read and written.
    auto asUsers = openSqliteRegistry(machine_);
    auto asMachines = openMachineAndUserRegistry(dir_ / "root.sqlite3", userFile);
    EXPECT_EQ(textOf(*asUsers, Hive::ClassesRoot, serverPath), "not found"); // not under the user's classes
    for (const auto& [registry, hive] :
         {std::pair{asUsers.get(), Hive::CurrentUser}, std::pair{asMachines.get(), Hive::LocalMachine}}) {
        RegistryKey key;
        ASSERT_EQ(registry->createKey(hive, "Software\\Quor", "", key), RegStatus::Ok);
        EXPECT_EQ(registry->setValue(key, "Seen", ValueType::Dword, dwordBytes(1)), RegStatus::Ok);
    }
    EXPECT_EQ(journalOf(machine_), rollback);
    EXPECT_EQ(journalOf(userFile), writeAheadLog);
    asUsers.reset();
    asMachines.reset();
    EXPECT_EQ(journalOf(machine_), rollback);
    EXPECT_EQ(journalOf(userFile), writeAheadLog);
    EXPECT_FALSE(fs::exists(machine_.string() + "-wal"));
}

// A machine's file that another program left with a write-ahead log: SQLite
// reads such a file only through a -shm file that a user who may not write
// the folder cannot make. Its last writer has closed it, so the file holds
// every change, and that user reads it, again and again as it changes.
TEST_F(MachineRegistryTest, AUserWhoMayNotWriteReadsAMachineFileLeftWithAWriteAheadLog)
{
    {
        auto installer = openMachineAndUserRegistry(dir_ / "root.sqlite3", machine_);
        ASSERT_NO_FATAL_FAILURE(registerClass(*installer, "/usr/bin/quorsm"));
    }
    ASSERT_TRUE(setJournal(machine_, "WAL"));
    ASSERT_EQ(journalOf(machine_), writeAheadLog);
    ASSERT_FALSE(fs::exists(machine_.string() + "-wal"));

    auto user = openMachineAndUserRegistry(dir_ / "home" / "registry.sqlite3", machine_);
    {
        const ReadOnlyForThisUser readOnly(machine_);
        if (!readOnly.made()) {
            GTEST_SKIP() << "no way to make the machine's file read-only here";
        }
        EXPECT_EQ(textOf(*user, Hive::ClassesRoot, serverPath), "/usr/bin/quorsm");
        EXPECT_EQ(textOf(*user, Hive::ClassesRoot, classPath), "Quor Settings Manager");
    }
    {
        // The installer registers again, with the log it found.
        auto installer = openMachineAndUserRegistry(dir_ / "root.sqlite3", machine_);
        ASSERT_NO_FATAL_FAILURE(registerClass(*installer, "/opt/quor/bin/quorsm"));
    }
    const ReadOnlyForThisUser readOnly(machine_);
    EXPECT_EQ(textOf(*user, Hive::ClassesRoot, serverPath), "/opt/quor/bin/quorsm");
    EXPECT_EQ(journalOf(machine_), writeAheadLog);
    for (const char* suffix : {"-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(machine_.string() + suffix)) << suffix;
    }
}

// Files written before the machine's registry existed kept the user's classes
// under a root of their own; they are the user's classes from now on.
TEST_F(MachineRegistryTest, ClassesKeptUnderTheOldClassesRootBecomeTheUsersClasses)
{
    const fs::path file = dir_ / "old.sqlite3";
    {
        // Creates the file with its tables and root keys, then closes it so the rows below can be
        // added through SQLite directly.
        auto registry = openSqliteRegistry(file);
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string server = "/usr/bin/old-quorsm";
    // Row 100 puts CLSID under key 1, the old classes root, and row 101 puts Old under row 100,
    // which makes the path CLSID\Old. The folded column holds the name in upper case.
    const char* sql = "INSERT INTO keys(id, parent, name, folded) VALUES (100, 1, 'CLSID', 'CLSID');"
                      "INSERT INTO keys(id, parent, name, folded) VALUES (101, 100, 'Old', 'OLD');";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO vals(key, name, folded, type, data) VALUES (101, '', '', 1, ?)", -1,
                                 &insert, nullptr),
              SQLITE_OK);
    // The text is bound as a blob in the registry's own encoding, because a plain SQL string would
    // not be stored as the same bytes.
    const std::vector<std::uint8_t> bytes = stringBytes(server);
    sqlite3_bind_blob(insert, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // An unfinished statement would make sqlite3_close fail and leave the connection open.
    sqlite3_finalize(insert);
    sqlite3_close(db);

    auto registry = openMachineAndUserRegistry(file, dir_ / "plain-missing" / "registry.sqlite3");
    EXPECT_EQ(textOf(*registry, Hive::ClassesRoot, "CLSID\\Old"), server);
    EXPECT_EQ(textOf(*registry, Hive::CurrentUser, "Software\\Classes\\CLSID\\Old"), server);
}

TEST_F(MachineRegistryTest, TheDefaultRegistryTakesBothFilesFromTheEnvironment)
{
    const fs::path user = dir_ / "user.sqlite3";
    // Both variables must be set before openDefaultRegistry, which takes its paths from them.
    ASSERT_EQ(::setenv("QUOR_REGISTRY", user.c_str(), 1), 0);
    ASSERT_EQ(::setenv("QUOR_MACHINE_REGISTRY", machine_.c_str(), 1), 0);
    EXPECT_EQ(defaultMachineRegistryPath(), machine_.string());
    {
        auto registry = openDefaultRegistry();
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::LocalMachine, "Software\\Quor", "", key), RegStatus::Ok);
        ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    }
    ::unsetenv("QUOR_MACHINE_REGISTRY");
    // The path changes as soon as the variable is gone, so it must be read from the environment on
    // each call and not remembered.
    EXPECT_EQ(defaultMachineRegistryPath(), "/var/lib/quor/registry.sqlite3");
    ::unsetenv("QUOR_REGISTRY");

    // Opening each file alone shows where the two keys went. The NotFound below matters most: the
    // machine's key must not have been written to the user's file as well.
    auto machine = openSqliteRegistry(machine_);
    auto own = openSqliteRegistry(user);
    RegistryKey key;
    EXPECT_EQ(machine->openKey(Hive::LocalMachine, "Software\\Quor", Access::Read, key), RegStatus::Ok);
    EXPECT_EQ(own->openKey(Hive::LocalMachine, "Software\\Quor", Access::Read, key), RegStatus::NotFound);
    EXPECT_EQ(own->openKey(Hive::CurrentUser, "Software\\Quor", Access::Read, key), RegStatus::Ok);
}

} // namespace
