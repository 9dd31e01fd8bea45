// The SQLite back end as a file on disk: what it does with files that are not
// a registry, and with other processes and threads using the same file.

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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

namespace {

class SqliteRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quor-registry-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = dir_ / "registry.sqlite3";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Every kind of call, each expected to fail with `expected`.
    static void expectEveryCallFails(Registry& registry, RegStatus expected)
    {
        RegistryKey key;
        EXPECT_EQ(registry.createKey(Hive::CurrentUser, "Software\\Test", "", key), expected);
        EXPECT_FALSE(key.isOpen());
        EXPECT_EQ(registry.openKey(Hive::CurrentUser, "", Access::Read, key), expected);
        EXPECT_FALSE(key.isOpen());
    }

    fs::path dir_;
    fs::path file_;
};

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
    ASSERT_GT(corruptBytes.size(), 4096u);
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
        fs::remove(dir_ / "victim.sqlite3-wal");
        fs::remove(dir_ / "victim.sqlite3-shm");
        {
            auto registry = openSqliteRegistry(path);
            expectEveryCallFails(*registry, RegStatus::Unavailable);
        }
        EXPECT_EQ(readFile(path), c.contents);
    }
}

TEST_F(SqliteRegistryTest, AnUnwritableLocationFailsEveryCall)
{
    const fs::path blocker = dir_ / "plain-file";
    writeFile(blocker, "x");
    auto registry = openSqliteRegistry(blocker / "quor" / "registry.sqlite3");
    expectEveryCallFails(*registry, RegStatus::Unavailable);
}

TEST_F(SqliteRegistryTest, WaitsForAnotherProcessHoldingTheFile)
{
    auto registry = openSqliteRegistry(file_);
    RegistryKey key;
    ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const RegStatus status = registry->setValue(key, "Waited", ValueType::Dword, dwordBytes(7));
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(status, RegStatus::Ok);
    EXPECT_EQ(registry->queryValue(key, "Waited", 4).data, dwordBytes(7));
}

TEST_F(SqliteRegistryTest, TwoProcessesWritingTheSameKeyBothLand)
{
    constexpr int perProcess = 150;
    {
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
                if (registry->createKey(Hive::CurrentUser, "Software\\Shared", "", key) != RegStatus::Ok ||
                    registry->setValue(key, "w" + std::to_string(writer) + "-" + std::to_string(i), ValueType::Dword,
                                       dwordBytes(static_cast<std::uint32_t>(i))) != RegStatus::Ok) {
                    ++failures;
                }
            }
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto registry = openSqliteRegistry(file_);
    RegistryKey key;
    ASSERT_EQ(registry->openKey(Hive::CurrentUser, "Software\\Shared", Access::Read, key), RegStatus::Ok);
    std::vector<NamedValue> values;
    ASSERT_EQ(registry->values(key, values), RegStatus::Ok);
    EXPECT_EQ(values.size(), 2u * perProcess);
}

TEST_F(SqliteRegistryTest, ThreadsShareOneRegistry)
{
    auto registry = openSqliteRegistry(file_);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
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
        EXPECT_EQ(registry->queryValue(key, "t" + std::to_string(t), 4).data, dwordBytes(49));
    }
}

TEST(DefaultRegistryPath, FollowsTheEnvironment)
{
    struct Case {
        const char* registry;
        const char* config;
        const char* home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/srv/reg.db", "/xdg", "/home/a", "/srv/reg.db"},
        {nullptr, "/xdg", "/home/a", "/xdg/quor/registry.sqlite3"},
        {"", "/xdg", "/home/a", "/xdg/quor/registry.sqlite3"},
        {nullptr, nullptr, "/home/a", "/home/a/.config/quor/registry.sqlite3"},
        {nullptr, "relative", "/home/a", "/home/a/.config/quor/registry.sqlite3"},
    };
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
