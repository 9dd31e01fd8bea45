// A program that lets its registry files close while it is idle: the files
// and the SQLite library are let go once no call has used them for the idle
// time, and come back with the next call. The setting holds for the whole
// process, so these cases have a program of their own, which does not link
// SQLite itself.

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace quor::platform;
namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds idleTime{150};

// How many descriptors of this process are open on `path` or its -wal and -shm files.
int openDescriptorsOn(const fs::path& path)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(path.string(), 0) == 0) {
            ++count;
        }
    }
    return count;
}

bool sqliteIsMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libsqlite3") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Waits up to five seconds for the condition.
template <typename Condition> bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class IdleRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { closeRegistryFilesWhenIdle(idleTime); }
    void SetUp() override
    {
        char pattern[] = "/tmp/quor-idle-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        user_ = dir_ / "registry.sqlite3";
        machine_ = dir_ / "machine.sqlite3";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path user_;
    fs::path machine_;
};

TEST_F(IdleRegistryTest, FilesAndTheLibraryGoWhenIdleAndComeBackWithTheNextCall)
{
    ASSERT_FALSE(sqliteIsMapped()) << "this program must not link SQLite itself";
    auto registry = openMachineAndUserRegistry(user_, machine_);
    RegistryKey key;
    ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "CONFIG", key), RegStatus::Ok);
    ASSERT_EQ(registry->setValue(key, "Kept", ValueType::Dword, dwordBytes(5)), RegStatus::Ok);
    RegistryKey machineKey;
    ASSERT_EQ(registry->createKey(Hive::LocalMachine, "Software\\Quor", "CONFIG", machineKey), RegStatus::Ok);
    EXPECT_GT(openDescriptorsOn(user_), 0);
    EXPECT_GT(openDescriptorsOn(machine_), 0);
    EXPECT_TRUE(sqliteIsMapped());

    EXPECT_TRUE(eventually([&] { return openDescriptorsOn(user_) == 0 && openDescriptorsOn(machine_) == 0; }));
    EXPECT_TRUE(eventually([] { return !sqliteIsMapped(); }));

    // Keys opened before stay usable: the next call opens the file again.
    const QueryResult answer = registry->queryValue(key, "Kept", 4);
    EXPECT_EQ(answer.status, RegStatus::Ok);
    EXPECT_EQ(answer.data, dwordBytes(5));
    EXPECT_EQ(registry->setValue(machineKey, "Machine", ValueType::Dword, dwordBytes(6)), RegStatus::Ok);
    EXPECT_EQ(registry->queryValue(machineKey, "Machine", 4).data, dwordBytes(6));
    EXPECT_TRUE(eventually([&] { return openDescriptorsOn(user_) == 0 && !sqliteIsMapped(); }));
}

// A batch that lasts longer than the idle time is one change all the same:
// nothing closes a file while a call or a batch uses it.
TEST_F(IdleRegistryTest, ABatchLongerThanTheIdleTimeStaysOneChange)
{
    auto registry = openSqliteRegistry(user_);
    RegistryKey key;
    ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    const RegStatus status = registry->batch(Access::ReadWrite, registryWaitLimit, [&] {
        RegStatus set = registry->setValue(key, "First", ValueType::Dword, dwordBytes(1));
        std::this_thread::sleep_for(idleTime * 3);
        if (set == RegStatus::Ok) {
            set = registry->setValue(key, "Second", ValueType::Dword, dwordBytes(2));
        }
        return set == RegStatus::Ok ? RegStatus::InvalidArgument : set; // undone as a whole
    });
    EXPECT_EQ(status, RegStatus::InvalidArgument);
    EXPECT_EQ(registry->queryValue(key, "First", 4).status, RegStatus::NotFound);
    EXPECT_EQ(registry->queryValue(key, "Second", 4).status, RegStatus::NotFound);
}

// A registry that goes while it waits to be closed is forgotten: the closing
// thread, woken by the next registry that waits, touches nothing of it (the
// address sanitizer sees any read of what it left behind).
TEST_F(IdleRegistryTest, ARegistryThatGoesWhileItWaitsIsForgotten)
{
    {
        auto gone = openSqliteRegistry(machine_);
        RegistryKey key;
        ASSERT_EQ(gone->createKey(Hive::LocalMachine, "Software\\Quor", "", key), RegStatus::Ok);
        // Long enough for the thread to be waiting for this one's time.
        std::this_thread::sleep_for(idleTime / 3);
    }
    auto registry = openSqliteRegistry(user_);
    RegistryKey key;
    ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    EXPECT_TRUE(eventually([&] { return openDescriptorsOn(user_) == 0; }));
    EXPECT_EQ(openDescriptorsOn(machine_), 0);
}

} // namespace
