/*
 * Checks how the executable path, the system directory and the temporary directory are worked out
 * from the running process and its environment. The two directory suites are tables: a row sets or
 * unsets one variable through a guard, calls the function while the guard lives and compares the
 * path. The temporary directory rows use a real tree, built anew for each row, because there links
 * and existence matter. The environment belongs to the whole process, so these tests must not run
 * in parallel threads.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using quor::platform::executablePath;
using quor::platform::systemDirectory;
using quor::platform::temporaryDirectory;

// Sets or unsets an environment variable for one test and restores it after.
class ScopedEnvironment {
public:
    // The old value is copied before apply(), since changing the environment may invalidate the
    // pointer from getenv. An empty optional unsets the variable, while an empty string sets it to
    // nothing; the tables test the two separately.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        apply(value);
    }
    ~ScopedEnvironment() { apply(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void apply(const std::optional<std::string>& value)
    {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, ExecutablePathIsThisTestProgram)
{
    const std::string path = executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(fs::path(path).filename(), "platform_services_test");
    // Compares the files themselves rather than the spelling of their paths.
    EXPECT_TRUE(fs::equivalent(path, "/proc/self/exe"));
}

// --- system directory

struct SystemDirCase {
    const char* label;
    std::optional<std::string> variable; // QUOR_SYSTEM_DIR; nothing: unset
    std::optional<std::string> expected; // nothing: next to the executable
};

class SystemDirectory : public ::testing::TestWithParam<SystemDirCase> {};

TEST_P(SystemDirectory, FollowsTheEnvironment)
{
    const ScopedEnvironment environment("QUOR_SYSTEM_DIR", GetParam().variable);
    // The executable sits in <prefix>/<dir>/; the data lives in <prefix>/share/quor.
    const std::string besideExecutable =
        (fs::path(executablePath()).parent_path().parent_path() / "share" / "quor").string();
    EXPECT_EQ(systemDirectory(), GetParam().expected.value_or(besideExecutable));
}

// An empty variable counts as unset. The cleaning works on the text: in
// "/opt//quor/./lib/../share/quor" the "lib/.." pair cancels out, and a directory that does not
// exist is still returned.
INSTANTIATE_TEST_SUITE_P(
    Paths, SystemDirectory,
    ::testing::Values(SystemDirCase{"Unset", std::nullopt, std::nullopt}, SystemDirCase{"Empty", "", std::nullopt},
                      SystemDirCase{"Plain", "/opt/quor/share/quor", "/opt/quor/share/quor"},
                      SystemDirCase{"TrailingSlash", "/opt/quor/share/quor/", "/opt/quor/share/quor"},
                      SystemDirCase{"DotsAndDoubleSlashes", "/opt//quor/./lib/../share/quor", "/opt/quor/share/quor"},
                      SystemDirCase{"NeedNotExist", "/nonexistent/quor", "/nonexistent/quor"}),
    [](const auto& testRow) { return std::string(testRow.param.label); });

// --- temporary directory

// A real directory tree under /tmp: <base>/real and <base>/link -> real.
class TemporaryDirectoryFixture {
public:
    TemporaryDirectoryFixture()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string. If
        // it fails, base_ stays empty, which the test checks before going on.
        std::string pattern = (fs::temp_directory_path() / "quor-paths-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            // Made canonical because the expected results are built from it and the function under
            // test returns paths with links resolved.
            base_ = fs::canonical(pattern).string();
            fs::create_directory(base_ + "/real");
            fs::create_directory_symlink(base_ + "/real", base_ + "/link");
        }
    }
    ~TemporaryDirectoryFixture()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    TemporaryDirectoryFixture(const TemporaryDirectoryFixture&) = delete;
    TemporaryDirectoryFixture& operator=(const TemporaryDirectoryFixture&) = delete;

    const std::string& base() const { return base_; }

private:
    std::string base_;
};

struct TempDirCase {
    const char* label;
    std::optional<std::string> variable; // TMPDIR, "@" standing for the fixture's base
    std::string expected;                // "@" as above; empty: no directory
};

// With the base "/tmp/t", "@/link/" becomes "/tmp/t/link/"; text without a leading "@", including
// an empty one, comes back unchanged.
std::string expand(const std::string& text, const std::string& base)
{
    return text.starts_with('@') ? base + text.substr(1) : text;
}

class TemporaryDirectory : public ::testing::TestWithParam<TempDirCase> {};

TEST_P(TemporaryDirectory, FollowsTheEnvironment)
{
    // The tree must be built before TMPDIR is replaced, because its own location comes from
    // temp_directory_path().
    const TemporaryDirectoryFixture tree;
    ASSERT_FALSE(tree.base().empty());
    const TempDirCase& row = GetParam();
    const std::optional<std::string> variable =
        row.variable ? std::optional<std::string>(expand(*row.variable, tree.base())) : std::nullopt;
    const ScopedEnvironment environment("TMPDIR", variable);
    EXPECT_EQ(temporaryDirectory(), expand(row.expected, tree.base()));
}

// Unlike the system directory, this one must exist: Missing yields an empty string. The link row
// gives "@/real", and "//" is reduced to "/" without losing the root.
INSTANTIATE_TEST_SUITE_P(Paths, TemporaryDirectory,
                         ::testing::Values(TempDirCase{"Unset", std::nullopt, fs::canonical("/tmp").string()},
                                           TempDirCase{"Empty", "", fs::canonical("/tmp").string()},
                                           TempDirCase{"Plain", "@/real", "@/real"},
                                           TempDirCase{"TrailingSlashes", "@/real//", "@/real"},
                                           TempDirCase{"DotsAndDoubleSlashes", "@//./real/../real", "@/real"},
                                           TempDirCase{"SymbolicLinkResolved", "@/link/", "@/real"},
                                           TempDirCase{"Missing", "@/missing", ""}, TempDirCase{"Root", "//", "/"}),
                         [](const auto& testRow) { return std::string(testRow.param.label); });

} // namespace
