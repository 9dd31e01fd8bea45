// The SQLite back end as a file on disk: what it does with files that are not
// a registry, and with other processes and threads using the same file.

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace quor::platform;
namespace fs = std::filesystem;

// Exercises the SQLite registry back end both through its own calls and by looking at the files it
// leaves on disk. The fixture gives each of its tests a new temporary directory, and a test opens
// one or more registries on a path in it. Competition for the file comes from a raw SQLite
// connection, forked children, threads, a second registry object or a spawned process that holds
// the file. Where a test reopens a file or compares its bytes, an inner scope first destroys the
// earlier registry, so that its connection is closed. The last test stands apart from the fixture
// and works on environment variables alone.
extern char** environ;

namespace {

// registry_holder holding a registry file from another process until it is
// destroyed (see tests/support/RegistryHolder.cpp).
class Holder {
public:
    // Starts the program with one pipe as its standard input and another as its standard output,
    // then blocks until it reports on the second. When the constructor returns, the file is
    // already held or held() is false, so a test must check held() before it relies on the lock.
    Holder(const fs::path& file, const char* mode)
    {
        int toHolder[2];
        int fromHolder[2];
        // O_CLOEXEC keeps the child from inheriting the parent's pipe ends. If it had its own copy
        // of toHolder[1], closing input_ in release() would never give it an end of input. The
        // duplicates made for its standard input and output do not carry the flag and survive the
        // exec.
        if (::pipe2(toHolder, O_CLOEXEC) != 0 || ::pipe2(fromHolder, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, toHolder[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&files, fromHolder[1], STDOUT_FILENO);
        std::string program = QUOR_REGISTRY_HOLDER;
        std::string path = file.string();
        std::string modeText = mode;
        char* argv[] = {program.data(), path.data(), modeText.data(), nullptr};
        // posix_spawn returns an error number, and after a failure the contents of pid_ are
        // unspecified. Setting it to -1 keeps release() and running() from waiting for a process
        // that does not exist.
        if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argv, environ) != 0) {
            pid_ = -1;
        }
        // The child has its own copies by now, so the parent gives up the child's pipe ends next.
        // With fromHolder[1] still open here, the fgets below would never see the end of output if
        // the holder died without a word.
        posix_spawn_file_actions_destroy(&files);
        ::close(toHolder[0]);
        ::close(fromHolder[1]);
        input_ = toHolder[1];
        FILE* output = ::fdopen(fromHolder[0], "r");
        char line[16] = {};
        // fgets blocks until the holder has written a line or ended; in the second case it returns
        // null and held_ stays false. "held\n" takes six bytes with its terminator, so it fits the
        // buffer, and any other line counts as a failure.
        held_ = pid_ > 0 && output != nullptr && std::fgets(line, sizeof line, output) != nullptr &&
                std::string(line) == "held\n";
        if (output != nullptr) {
            std::fclose(output);
        }
    }
    ~Holder() { release(); }
    Holder(const Holder&) = delete;
    // A copy would close the same descriptor and wait for the same process a second time.
    Holder& operator=(const Holder&) = delete;

    bool held() const { return held_; }
    // True while the holder still holds the file.
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    // The order matters: closing the pipe is what tells the holder to finish, and waitpid then
    // blocks until it has, so its locks are gone when this returns. Both members go back to -1,
    // which makes a second call, such as the one from the destructor after an explicit release, do
    // nothing.
    void release()
    {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
        if (pid_ > 0) {
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    // -1 when no process was started or it has been reaped.
    pid_t pid_ = -1;
    // The write end of the holder's standard input; keeping it open keeps the holder waiting.
    int input_ = -1;
    bool held_ = false;
};

// Milliseconds that `call` took.
template <typename Call> long long millisecondsOf(Call call)
{
    // The steady clock does not jump when the system time is set, so the difference is a true
    // duration. The cast below drops fractions: 4999.9 ms counts as 4999.
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// The file mode bits of `path`.
unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    // The mask keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the
    // file type. A failed stat gives 0, which matches none of the modes the tests expect.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets or clears the immutable flag, which even root cannot write through.
bool setImmutable(const fs::path& path, bool on)
{
    // Reading access is enough for the flag calls, and it works for folders as well as files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // The flags are read first and written back with one bit changed, because the second call
    // replaces the whole set. Either call can fail, for want of privilege or on a file system
    // without such flags, and the caller then gets false.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Gives each test an empty directory and the path of a registry file in it that does not exist
// yet; the first registry to use the path makes it.
class SqliteRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, since mkdtemp replaces the X characters in place with the name it
        // chose.
        char pattern[] = "/tmp/quor-registry-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = dir_ / "registry.sqlite3";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string readFile(const fs::path& path)
    {
        // Binary mode, here and in writeFile, keeps the bytes exact, so that two readings can be
        // compared to prove a file unchanged.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const fs::path& path, const std::string& bytes)
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete when the function returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Every kind of call, each expected to fail with `expected`.
    static void expectEveryCallFails(Registry& registry, RegStatus expected)
    {
        // One call that would write and one that would only read, both on the same key object.
        // Besides the status, each must leave the key closed, so that a caller cannot go on with a
        // half-opened one.
        RegistryKey key;
        EXPECT_EQ(registry.createKey(Hive::CurrentUser, "Software\\Test", "", key), expected);
        EXPECT_FALSE(key.isOpen());
        // An empty path names the hive itself, so this cannot fail merely because a key is absent.
        EXPECT_EQ(registry.openKey(Hive::CurrentUser, "", Access::Read, key), expected);
        EXPECT_FALSE(key.isOpen());
    }

    fs::path dir_;
    fs::path file_;
};

// The second registry looks the names up in another case than they were made with:
// "SOFTWARE\\quor" for "Software\\Quor" and "locale" for "Locale". Lookups must therefore ignore
// case after a reload as well, and the class name must come back as given.
TEST_F(SqliteRegistryTest, KeepsKeysAndValuesAcrossReopening)
{
    {
        auto registry = openSqliteRegistry(file_);
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::LocalMachine, "Software\\Quor", "CONFIG", key), RegStatus::Ok);
        ASSERT_EQ(registry->setValue(key, "Locale", ValueType::String, stringBytes("de")), RegStatus::Ok);
    }
    auto registry = openSqliteRegistry(file_);
    RegistryKey key;
    ASSERT_EQ(registry->openKey(Hive::LocalMachine, "SOFTWARE\\quor", Access::Read, key), RegStatus::Ok);
    const QueryResult answer = registry->queryValue(key, "locale", 260);
    ASSERT_EQ(answer.status, RegStatus::Ok);
    EXPECT_EQ(answer.data, stringBytes("de"));
    std::string className;
    ASSERT_EQ(registry->keyClass(key, className), RegStatus::Ok);
    EXPECT_EQ(className, "CONFIG");
}

TEST_F(SqliteRegistryTest, RefusesFilesThatAreNotARegistryAndLeavesThemAlone)
{
    struct Case {
        const char* name;
        std::string contents;
    };
    // A real SQLite database of some other program.
    const fs::path other = dir_ / "other.sqlite3";
    // This file is valid SQLite, so opening it raises no error by itself; the refusal has to come
    // from recognising that the contents are not a registry.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES ('keep me')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    // A registry whose pages after the header were overwritten.
    const fs::path corrupt = dir_ / "corrupt.sqlite3";
    {
        auto registry = openSqliteRegistry(corrupt);
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    }
    std::string corruptBytes = readFile(corrupt);
    // Makes sure that there is something beyond the header to overwrite.
    ASSERT_GT(corruptBytes.size(), 4096u);
    // The first 100 bytes are the SQLite file header and stay intact, so the file still presents
    // itself as a database and the damage shows only further in. The pattern varies with the
    // position: at i = 100, 700 is 0x2BC, the XOR gives 0x219 and the cast keeps 0x19.
    for (std::size_t i = 100; i < corruptBytes.size(); ++i) {
        corruptBytes[i] = static_cast<char>(0xA5 ^ (i * 7));
    }

    const std::vector<Case> cases = {
        {"text file", std::string("this is not a database\n", 23)},
        {"other database", readFile(other)},
        {"corrupt registry", corruptBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / "victim.sqlite3";
        writeFile(path, c.contents);
        // The cases share one path. A log left from the case before would belong to other
        // contents, and SQLite might apply it to the new file.
        fs::remove(dir_ / "victim.sqlite3-wal");
        fs::remove(dir_ / "victim.sqlite3-shm");
        {
            // The registry is destroyed before the bytes are compared, so a write made on closing
            // would be noticed too.
            auto registry = openSqliteRegistry(path);
            expectEveryCallFails(*registry, RegStatus::Unavailable);
        }
        EXPECT_EQ(readFile(path), c.contents);
    }
}

TEST_F(SqliteRegistryTest, AnUnwritableLocationFailsEveryCall)
{
    // A plain file where a folder is needed: nothing can be created below it, whatever rights the
    // user has, so the test also holds for root.
    const fs::path blocker = dir_ / "plain-file";
    writeFile(blocker, "x");
    auto registry = openSqliteRegistry(blocker / "quor" / "registry.sqlite3");
    expectEveryCallFails(*registry, RegStatus::Unavailable);
}

TEST_F(SqliteRegistryTest, WaitsForAnotherProcessHoldingTheFile)
{
    // The key is made before the lock is taken, which leaves setValue as the one call that meets
    // it.
    auto registry = openSqliteRegistry(file_);
    RegistryKey key;
    ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write, so the file is held before
    // the thread starts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Runs while the other connection holds the file for about 300 ms. An Ok here means that the
    // call waited and tried again instead of giving up with Busy at the first refusal.
    const RegStatus status = registry->setValue(key, "Waited", ValueType::Dword, dwordBytes(7));
    // The thread still uses the connection for its COMMIT, so it must end before the connection is
    // closed.
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(status, RegStatus::Ok);
    EXPECT_EQ(registry->queryValue(key, "Waited", 4).data, dwordBytes(7));
}

TEST_F(SqliteRegistryTest, TwoProcessesWritingTheSameKeyBothLand)
{
    constexpr int perProcess = 150;
    {
        // This registry is closed again before the forks. A SQLite connection must not be carried
        // into a child process, so each child and later the parent open their own.
        auto registry = openSqliteRegistry(file_);
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Shared", "", key), RegStatus::Ok);
    }
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto registry = openSqliteRegistry(file_);
            int failures = 0;
            for (int i = 0; i < perProcess; ++i) {
                // Each write opens the key anew, as the settings store does.
                RegistryKey key;
                // The value names carry writer and index, from "w0-0" to "w1-149", so no write
                // replaces another and a lost one shows in the final count. Failures are counted
                // instead of asserted, because a child can report only through its exit status.
                if (registry->createKey(Hive::CurrentUser, "Software\\Shared", "", key) != RegStatus::Ok ||
                    registry->setValue(key, "w" + std::to_string(writer) + "-" + std::to_string(i), ValueType::Dword,
                                       dwordBytes(static_cast<std::uint32_t>(i))) != RegStatus::Ok) {
                    ++failures;
                }
            }
            // _exit ends the child on the spot. Returning would let it run on through the parent's
            // test code and remove the directory in TearDown.
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit status, so WIFEXITED is asked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto registry = openSqliteRegistry(file_);
    RegistryKey key;
    ASSERT_EQ(registry->openKey(Hive::CurrentUser, "Software\\Shared", Access::Read, key), RegStatus::Ok);
    std::vector<NamedValue> values;
    ASSERT_EQ(registry->values(key, values), RegStatus::Ok);
    // Two writers with 150 values each: 300 in all.
    EXPECT_EQ(values.size(), 2u * perProcess);
}

TEST_F(SqliteRegistryTest, ThreadsShareOneRegistry)
{
    auto registry = openSqliteRegistry(file_);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The registry is shared by reference and t is copied, since the loop variable changes
        // while the threads run. All four create or open the same key, but each writes a value of
        // its own, "t0" to "t3".
        threads.emplace_back([&registry, t] {
            for (int i = 0; i < 50; ++i) {
                RegistryKey key;
                if (registry->createKey(Hive::CurrentUser, "Software\\Threads", "", key) == RegStatus::Ok) {
                    registry->setValue(key, "t" + std::to_string(t), ValueType::Dword,
                                       dwordBytes(static_cast<std::uint32_t>(i)));
                    (void)registry->queryValue(key, "t" + std::to_string(t), 4);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    RegistryKey key;
    ASSERT_EQ(registry->openKey(Hive::CurrentUser, "Software\\Threads", Access::Read, key), RegStatus::Ok);
    for (int t = 0; t < 4; ++t) {
        // i runs from 0 to 49 in each thread, so the last write leaves 49.
        EXPECT_EQ(registry->queryValue(key, "t" + std::to_string(t), 4).data, dwordBytes(49));
    }
}

// Another process holds the file (a long transaction, a backup): no call waits
// for it longer than the registry's limit, far below what the holder takes.
TEST_F(SqliteRegistryTest, NoCallWaitsLongForAnotherProcessHoldingTheFile)
{
    {
        auto registry = openSqliteRegistry(file_);
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
        ASSERT_EQ(registry->setValue(key, "Kept", ValueType::Dword, dwordBytes(5)), RegStatus::Ok);
    }
    struct Case {
        const char* mode;
        RegStatus read; // what a read answers meanwhile
    };
    // Under "writer" another process may still read the last committed state, so reads succeed and
    // only writes are Busy. Under "exclusive" reads are refused as well.
    for (const Case& c : {Case{"writer", RegStatus::Ok}, Case{"exclusive", RegStatus::Busy}}) {
        SCOPED_TRACE(c.mode);
        // An exclusive holder cannot take a file that a connection uses, so
        // this one connects only once the file is held.
        auto registry = openSqliteRegistry(file_);
        Holder holder(file_, c.mode);
        ASSERT_TRUE(holder.held());

        // Starts as Ok, as batched does, so a call that never stored its answer would fail the
        // check for Busy.
        RegStatus written = RegStatus::Ok;
        QueryResult read;
        RegStatus batched = RegStatus::Ok;
        const long long readTook = millisecondsOf([&] {
            RegistryKey key;
            // Opening the key is part of the read: when it is refused, its status stands as the
            // answer and no value is asked for.
            read.status = registry->openKey(Hive::CurrentUser, "Software\\Quor", Access::Read, key);
            if (read.status == RegStatus::Ok) {
                read = registry->queryValue(key, "Kept", 4);
            }
        });
        const long long writeTook = millisecondsOf([&] {
            RegistryKey key;
            // The key does not exist yet, so this call has to write.
            written = registry->createKey(Hive::CurrentUser, "Software\\New", "", key);
        });
        const long long batchTook = millisecondsOf([&] {
            // Many writes under one limit. If each of them waited for the full limit in turn, the
            // time would grow with their number; the loop also stops at the first failure.
            batched = registry->batch(Access::ReadWrite, registryWaitLimit, [&] {
                RegistryKey key;
                RegStatus status = registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key);
                for (int i = 0; i < 21 && status == RegStatus::Ok; ++i) {
                    status = registry->setValue(key, "v" + std::to_string(i), ValueType::Dword, dwordBytes(1));
                }
                return status;
            });
        });
        // Shows that the calls gave up by themselves while the file was still held, not because
        // the holder had ended early.
        EXPECT_TRUE(holder.running());
        EXPECT_EQ(read.status, c.read);
        EXPECT_EQ(written, RegStatus::Busy);
        EXPECT_EQ(batched, RegStatus::Busy);
        // Generous bounds: the holder keeps the file until it is released.
        EXPECT_LT(readTook, 5000);
        EXPECT_LT(writeTook, 5000);
        EXPECT_LT(batchTook, 5000);

        holder.release();
        RegistryKey key;
        EXPECT_EQ(registry->createKey(Hive::CurrentUser, "Software\\New", "", key), RegStatus::Ok);
        EXPECT_EQ(registry->openKey(Hive::CurrentUser, "Software\\Quor", Access::Read, key), RegStatus::Ok);
        EXPECT_EQ(registry->queryValue(key, "Kept", 4).data, dwordBytes(5));
        // i runs from 0 to 20, so "v20" is the last value of the refused batch. It must not turn
        // up after the file is free.
        EXPECT_EQ(registry->queryValue(key, "v20", 4).status, RegStatus::NotFound);
        RegistryKey hive;
        ASSERT_EQ(registry->openKey(Hive::CurrentUser, "", Access::ReadWrite, hive), RegStatus::Ok);
        // The next mode needs "Software\\New" to be absent again, so that creating it is once more
        // a write.
        EXPECT_EQ(registry->deleteTree(hive, "Software\\New"), RegStatus::Ok);
    }
}

TEST_F(SqliteRegistryTest, ABatchIsOneChangeForOtherUsers)
{
    auto registry = openSqliteRegistry(file_);
    auto other = openSqliteRegistry(file_); // a connection of its own, as another process has
    RegistryKey key;
    ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Batch", "", key), RegStatus::Ok);
    RegistryKey otherKey;
    ASSERT_EQ(other->openKey(Hive::CurrentUser, "Software\\Batch", Access::Read, otherKey), RegStatus::Ok);

    QueryResult seenMidway;
    ASSERT_EQ(registry->batch(Access::ReadWrite, registryWaitLimit,
                              [&] {
                                  registry->setValue(key, "First", ValueType::Dword, dwordBytes(1));
                                  // Read through the second connection between the two writes. The
                                  // answer must be NotFound: neither the uncommitted 1 nor a Busy.
                                  seenMidway = other->queryValue(otherKey, "First", 4);
                                  return registry->setValue(key, "Second", ValueType::Dword, dwordBytes(2));
                              }),
              RegStatus::Ok);
    EXPECT_EQ(seenMidway.status, RegStatus::NotFound);
    EXPECT_EQ(other->queryValue(otherKey, "First", 4).data, dwordBytes(1));
    EXPECT_EQ(other->queryValue(otherKey, "Second", 4).data, dwordBytes(2));

    // A batch whose work fails leaves nothing behind, keys made inside included.
    EXPECT_EQ(registry->batch(Access::ReadWrite, registryWaitLimit,
                              [&] {
                                  // A status other than Ok from the work undoes the batch and is
                                  // also what batch() returns. The three steps cover a new key, a
                                  // changed value and a deleted value: afterwards "First" is 1 and
                                  // not 9, "Second" is 2 again and the key is gone.
                                  RegistryKey made;
                                  registry->createKey(Hive::CurrentUser, "Software\\Batch\\Made", "", made);
                                  registry->setValue(key, "First", ValueType::Dword, dwordBytes(9));
                                  registry->deleteValue(key, "Second");
                                  return RegStatus::InvalidArgument;
                              }),
              RegStatus::InvalidArgument);
    EXPECT_EQ(other->queryValue(otherKey, "First", 4).data, dwordBytes(1));
    EXPECT_EQ(other->queryValue(otherKey, "Second", 4).data, dwordBytes(2));
    RegistryKey made;
    EXPECT_EQ(other->openKey(Hive::CurrentUser, "Software\\Batch\\Made", Access::Read, made), RegStatus::NotFound);
}

// Inside a batch a key that has been found is not looked for again; it must
// be once it may have gone: deleted inside the batch, or after the batch
// (by another user of the file, or by undoing the batch that made it).
TEST_F(SqliteRegistryTest, AKeyFoundInABatchIsLookedForAgainOnceItMayHaveGone)
{
    struct Case {
        const char* name;
        bool deleteInside;  // the batch deletes the key after using it
        bool undoTheBatch;  // the batch that made the key fails
        bool deleteBetween; // another connection deletes it between two batches
    };
    // Each case sets exactly one flag, so each way of losing the key is tried by itself.
    const Case cases[] = {
        {"deleted inside the batch", true, false, false},
        {"made by a batch that was undone", false, true, false},
        {"deleted by another connection after the batch", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registries of the case before were destroyed at the end of its loop body, so nothing
        // has the file open and every case starts from an empty registry.
        fs::remove(file_);
        auto registry = openSqliteRegistry(file_);
        auto other = openSqliteRegistry(file_);
        RegistryKey key;
        QueryResult insideAfterDelete;
        const RegStatus first = registry->batch(Access::ReadWrite, registryWaitLimit, [&] {
            RegStatus status = registry->createKey(Hive::CurrentUser, "Software\\Gone", "", key);
            if (status == RegStatus::Ok) {
                // Using the key inside the batch means that it has been found there, which is the
                // knowledge that must not outlive the key.
                status = registry->setValue(key, "Kept", ValueType::Dword, dwordBytes(1));
            }
            if (status == RegStatus::Ok && c.deleteInside) {
                RegistryKey software;
                status = registry->openKey(Hive::CurrentUser, "Software", Access::ReadWrite, software);
                status = status == RegStatus::Ok ? registry->deleteTree(software, "Gone") : status;
                // The key object is still open although its key has just been deleted, so the
                // answer must be KeyDeleted and not the value 1 written above.
                insideAfterDelete = registry->queryValue(key, "Kept", 4);
            }
            // Reports a failure although the steps went well, which makes the batch undo the
            // creation of the key while the key object stays open.
            return c.undoTheBatch ? RegStatus::Failed : status;
        });
        ASSERT_EQ(first, c.undoTheBatch ? RegStatus::Failed : RegStatus::Ok);
        if (c.deleteInside) {
            EXPECT_EQ(insideAfterDelete.status, RegStatus::KeyDeleted);
        }
        // The deletion goes through the second connection, so the first registry gets no call that
        // would tell it about the change.
        if (c.deleteBetween) {
            RegistryKey software;
            ASSERT_EQ(other->openKey(Hive::CurrentUser, "Software", Access::ReadWrite, software), RegStatus::Ok);
            ASSERT_EQ(other->deleteTree(software, "Gone"), RegStatus::Ok);
        }
        QueryResult later;
        RegStatus laterSet = RegStatus::Ok;
        ASSERT_EQ(registry->batch(Access::ReadWrite, registryWaitLimit,
                                  [&] {
                                      // The second batch uses the old key object. Its work returns
                                      // Ok whatever happens, so the batch itself succeeds and the
                                      // two statuses are judged separately below; the write must
                                      // not bring the key back.
                                      later = registry->queryValue(key, "Kept", 4);
                                      laterSet = registry->setValue(key, "New", ValueType::Dword, dwordBytes(2));
                                      return RegStatus::Ok;
                                  }),
                  RegStatus::Ok);
        EXPECT_EQ(later.status, RegStatus::KeyDeleted);
        EXPECT_EQ(laterSet, RegStatus::KeyDeleted);
    }
}

TEST_F(SqliteRegistryTest, ARegistryOnAReadOnlyLocationIsReadAndRefusesWrites)
{
    const fs::path folder = dir_ / "read-only";
    const fs::path file = folder / "registry.sqlite3";
    {
        auto registry = openSqliteRegistry(file);
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "CONFIG", key), RegStatus::Ok);
        ASSERT_EQ(registry->setValue(key, "Kept", ValueType::Dword, dwordBytes(5)), RegStatus::Ok);
    }
    ASSERT_FALSE(fs::exists(folder / "registry.sqlite3-wal")); // folded into the file on closing
    // The reference for the comparison at the end, taken once the file holds everything.
    const std::string before = readFile(file);

    // Root writes through permission bits, not through the immutable flag.
    struct ReadOnly {
        // The folder is closed to writes as well as the file, because SQLite would otherwise be
        // able to create its log files there.
        fs::path folder, file;
        bool made = false;
        // made is true only when both the file and the folder were changed. If just one was, the
        // destructor still puts it back.
        ReadOnly(fs::path d, fs::path f) : folder(std::move(d)), file(std::move(f))
        {
            if (::geteuid() != 0) {
                made = ::chmod(file.c_str(), 0444) == 0 && ::chmod(folder.c_str(), 0555) == 0;
            } else {
                made = setImmutable(file, true) && setImmutable(folder, true);
            }
        }
        ~ReadOnly()
        {
            // The flags go first, since the mode of an immutable file cannot be changed. All of it
            // must be undone before TearDown, which could not delete the directory otherwise.
            // Steps that do not apply are harmless, and their results are ignored.
            setImmutable(folder, false);
            setImmutable(file, false);
            ::chmod(folder.c_str(), 0700);
            ::chmod(file.c_str(), 0600);
        }
    };
    {
        // Declared before the registry and so destroyed after it: the registry also closes while
        // the location is still read-only.
        const ReadOnly readOnly(folder, file);
        if (!readOnly.made) {
            // The skip returns from the test, and the destructor of readOnly still runs on the way
            // out.
            GTEST_SKIP() << "no way to make a read-only folder here";
        }
        auto registry = openSqliteRegistry(file);
        RegistryKey key;
        // Asking for write access is not refused on opening; the refusal comes with the first call
        // that has to change something.
        ASSERT_EQ(registry->openKey(Hive::CurrentUser, "SOFTWARE\\quor", Access::ReadWrite, key), RegStatus::Ok);
        EXPECT_EQ(registry->queryValue(key, "Kept", 4).data, dwordBytes(5));
        std::string className;
        EXPECT_EQ(registry->keyClass(key, className), RegStatus::Ok);
        EXPECT_EQ(className, "CONFIG");
        EXPECT_EQ(registry->setValue(key, "New", ValueType::Dword, dwordBytes(1)), RegStatus::AccessDenied);
        RegistryKey other;
        // The key exists, so createKey only has to open it and succeeds. The next call names a new
        // key, needs a write and is denied.
        EXPECT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", other), RegStatus::Ok);
        EXPECT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Other", "", other), RegStatus::AccessDenied);
        EXPECT_EQ(registry->queryValue(key, "Kept", 4).data, dwordBytes(5));
    }
    EXPECT_EQ(readFile(file), before);
}

TEST_F(SqliteRegistryTest, MakesItsFolderAndFilesForTheUserAlone)
{
    // Under this mask, folders and files made with the usual modes would be 0755 and 0644. The
    // stricter modes checked below must therefore come from the back end. The mask applies to the
    // whole process, so the calls up to its restoration use EXPECT, which does not leave the test
    // early.
    const mode_t previous = ::umask(022);
    const fs::path file = dir_ / "config" / "quor" / "registry.sqlite3";
    auto registry = openSqliteRegistry(file);
    RegistryKey key;
    EXPECT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    EXPECT_EQ(registry->setValue(key, "Kept", ValueType::Dword, dwordBytes(5)), RegStatus::Ok);
    ::umask(previous);
    EXPECT_EQ(modeOf(dir_ / "config"), 0700u);
    EXPECT_EQ(modeOf(dir_ / "config" / "quor"), 0700u);
    // The log files exist while the registry is open.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(modeOf(file.string() + suffix), 0600u) << "registry.sqlite3" << suffix;
    }
}

TEST_F(SqliteRegistryTest, RefusesNamesAndDepthsTheWindowsRegistryCannotHold)
{
    auto registry = openSqliteRegistry(file_);
    std::string deepest = "Software";
    // "Software" is the first level and the loop adds the others: with a limit of 512 it appends
    // 511 parts. One more part, as in the fourth case, goes over the limit.
    for (std::size_t level = 1; level < maxKeyDepth; ++level) {
        deepest += "\\k";
    }
    struct Case {
        const char* name;
        std::string path;
        std::string className;
        RegStatus expected;
    };
    // The length and depth limits are tried as pairs, the largest allowed and one more, so an
    // error by one in either direction fails.
    const std::vector<Case> cases = {
        {"name of 255 characters", "Software\\" + std::string(255, 'n'), "", RegStatus::Ok},
        {"name of 256 characters", "Software\\" + std::string(256, 'n'), "", RegStatus::InvalidArgument},
        {"512 levels", deepest, "", RegStatus::Ok},
        {"513 levels", deepest + "\\k", "", RegStatus::InvalidArgument},
        {"name that is not UTF-8", "Software\\bad\xff", "", RegStatus::InvalidArgument},
        {"class that is not UTF-8", "Software\\Classy", "\xc3", RegStatus::InvalidArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryKey key;
        EXPECT_EQ(registry->createKey(Hive::CurrentUser, c.path, c.className, key), c.expected);
        EXPECT_EQ(key.isOpen(), c.expected == RegStatus::Ok);
    }
    RegistryKey refused;
    // The path with the bad class name was valid in itself. The refusal has to come before
    // anything is stored, or the key would exist without its class.
    EXPECT_EQ(registry->openKey(Hive::CurrentUser, "Software\\Classy", Access::Read, refused), RegStatus::NotFound);

    RegistryKey key;
    ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Values", "", key), RegStatus::Ok);
    // Value names have a far higher limit than key names: 16383 characters pass and 16384 do not.
    EXPECT_EQ(registry->setValue(key, std::string(16383, 'v'), ValueType::Dword, dwordBytes(1)), RegStatus::Ok);
    EXPECT_EQ(registry->setValue(key, std::string(16384, 'v'), ValueType::Dword, dwordBytes(1)),
              RegStatus::InvalidArgument);
    EXPECT_EQ(registry->setValue(key, "bad\xfe", ValueType::Dword, dwordBytes(1)), RegStatus::InvalidArgument);

    // The deepest tree still goes as a whole.
    RegistryKey hive;
    ASSERT_EQ(registry->openKey(Hive::CurrentUser, "", Access::ReadWrite, hive), RegStatus::Ok);
    EXPECT_EQ(registry->deleteTree(hive, "Software"), RegStatus::Ok);
    EXPECT_EQ(registry->openKey(Hive::CurrentUser, deepest, Access::Read, key), RegStatus::NotFound);
}

TEST(DefaultRegistryPath, FollowsTheEnvironment)
{
    // getpwuid returns a pointer to storage that a later call may overwrite, so the folder is
    // copied into a string at once.
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string passwordHome = entry->pw_dir;
    ASSERT_EQ(passwordHome.front(), '/');
    // A null pointer means that the variable is unset and "" that it is set but empty; the
    // expected paths treat both alike.
    struct Case {
        const char* registry;
        const char* config;
        const char* home;
        std::string expected;
    };
    // The order of preference is QUOR_REGISTRY as it stands, then a folder below XDG_CONFIG_HOME,
    // then .config below HOME, then the password database. A relative XDG_CONFIG_HOME is passed
    // over: "relative" with HOME "/home/a" gives "/home/a/.config/quor/registry.sqlite3".
    const std::vector<Case> cases = {
        {"/srv/reg.db", "/xdg", "/home/a", "/srv/reg.db"},
        {nullptr, "/xdg", "/home/a", "/xdg/quor/registry.sqlite3"},
        {"", "/xdg", "/home/a", "/xdg/quor/registry.sqlite3"},
        {nullptr, nullptr, "/home/a", "/home/a/.config/quor/registry.sqlite3"},
        {nullptr, "relative", "/home/a", "/home/a/.config/quor/registry.sqlite3"},
        // Without HOME, the home folder of the password database.
        {nullptr, nullptr, nullptr, passwordHome + "/.config/quor/registry.sqlite3"},
        {nullptr, nullptr, "", passwordHome + "/.config/quor/registry.sqlite3"},
    };
    // Each case sets or removes all three variables, so nothing from the case before or from the
    // caller's environment shows through.
    auto set = [](const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    };
    for (const Case& c : cases) {
        set("QUOR_REGISTRY", c.registry);
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        EXPECT_EQ(defaultRegistryPath(), c.expected);
    }
}

} // namespace
