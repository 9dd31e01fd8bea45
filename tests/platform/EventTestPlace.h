#pragma once

// What the named event tests share: a runtime directory of their own, unique
// scopes and names, and where the events live.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace quor::test {

// A user id that is not ours; the tests run as root, which may give files to it.
inline constexpr uid_t kOtherUser = 65534;

// A scratch directory made the runtime directory of this process and of the
// peers it starts.
class PrivateRuntimeDirectory : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/quor-named-event-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        path_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(path_); }
    static const std::string& path() { return path_; }

private:
    static inline std::string path_;
};

// Unique per test and per process, so that concurrent runs (several build
// trees, ctest -j) never share an event.
inline std::string uniqueName()
{
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '.');
    return "quor-test-" + std::to_string(::getpid()) + "-" + test;
}

inline std::string uniqueScope()
{
    static int counter = 0;
    return "scope-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Where the events live: the user's event directory, one directory per scope,
// one file per event.
inline std::string baseDirectory()
{
    return PrivateRuntimeDirectory::path() + "/quor";
}

inline std::string scopeDirectory(const std::string& scope)
{
    return baseDirectory() + "/" + scope;
}

inline std::string eventFile(const std::string& scope, const std::string& name)
{
    return scopeDirectory(scope) + "/event-" + name;
}

inline bool exists(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

inline bool segmentExists(const std::string& scope, const std::string& name)
{
    return exists(eventFile(scope, name));
}

} // namespace quor::test
