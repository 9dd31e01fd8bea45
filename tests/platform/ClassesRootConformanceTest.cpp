// HKEY_CLASSES_ROOT as a view of the machine's classes
// (HKEY_LOCAL_MACHINE\Software\Classes) and the user's
// (HKEY_CURRENT_USER\Software\Classes), for a writer that may write the
// machine's: an installer, the test under Wine. Runs against both back ends as
// RegistryConformanceTest.cpp does.

#include "RegistryUnderTest.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quor::platform {

// Google Test finds this by argument-dependent lookup, so it must be declared in RegStatus's own
// namespace and not in the unnamed one below. With it, a failed comparison prints the status in
// readable form.
void PrintTo(RegStatus status, std::ostream* os); // RegistryConformanceTest.cpp

namespace {

// Every key the tests make lies below this one, so deleting it in both hives clears them all.
constexpr std::string_view testKey = "QuorConformanceClasses";

// A path as seen from the classes root. An empty `relative` names the test key itself, without a
// trailing backslash.
std::string under(std::string_view relative)
{
    return std::string(testKey) + (relative.empty() ? "" : "\\") + std::string(relative);
}

// The same key as under() names, but as a path inside one hive: "Server" gives
// "Software\Classes\QuorConformanceClasses\Server".
std::string classesUnder(std::string_view relative)
{
    return "Software\\Classes\\" + under(relative);
}

// The tests work on one side of the view and check the other: classKey() writes straight into one
// hive, merged() opens the same name through HKEY_CLASSES_ROOT, and textOf() and exists() open the
// path afresh for each look, so they do not depend on a key that is already open.
class ClassesRootConformance : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry_ = makeRegistryUnderTest();
        ASSERT_NE(registry_, nullptr);
        // A failed ASSERT leaves only the function it stands in; this wrapper makes SetUp() stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(removeTestKeys());
    }

    void TearDown() override
    {
        // TearDown() also runs after a failed or skipped SetUp(), when there may be no registry.
        if (registry_ != nullptr) {
            removeTestKeys();
        }
    }

    // The reference registry outlives the test program: clear what an
    // earlier run may have left in either hive.
    void removeTestKeys()
    {
        for (const Hive hive : {Hive::CurrentUser, Hive::LocalMachine}) {
            RegistryKey classes;
            // createKey also opens a key that exists, so this works whether or not the hive has
            // classes yet.
            ASSERT_EQ(registry_->createKey(hive, "Software\\Classes", "", classes), RegStatus::Ok);
            const RegStatus status = registry_->deleteTree(classes, testKey);
            // NotFound is the usual answer for a hive that is already empty of test keys.
            ASSERT_TRUE(status == RegStatus::Ok || status == RegStatus::NotFound) << toString(status);
        }
    }

    // A key of `hive`'s own classes, with `text` as its default value when
    // given.
    RegistryKey classKey(Hive hive, std::string_view relative, std::string_view text = {},
                         std::string_view className = "")
    {
        RegistryKey key;
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // After a failure the caller gets a key that was not opened.
        EXPECT_EQ(registry_->createKey(hive, classesUnder(relative), className, key), RegStatus::Ok) << relative;
        // An empty text writes nothing, so such a key has no default value and textOf() answers
        // "(missing)" for it.
        if (!text.empty()) {
            EXPECT_EQ(registry_->setValue(key, "", ValueType::String, stringBytes(text)), RegStatus::Ok);
        }
        return key;
    }

    // The access defaults to ReadWrite because most callers go on to set or delete through the
    // key.
    RegistryKey merged(std::string_view relative, Access access = Access::ReadWrite)
    {
        RegistryKey key;
        EXPECT_EQ(registry_->openKey(Hive::ClassesRoot, under(relative), access, key), RegStatus::Ok) << relative;
        return key;
    }

    // The text of a string value, "(missing)" when the key or value is not
    // there.
    std::string textOf(Hive hive, const std::string& path, std::string_view name = "")
    {
        RegistryKey key;
        if (registry_->openKey(hive, path, Access::Read, key) != RegStatus::Ok) {
            return "(missing)";
        }
        const QueryResult result = registry_->queryValue(key, name, 1024);
        std::string text;
        // A value that is there but cannot be read as a string counts as missing too.
        if (result.status != RegStatus::Ok || !stringFromBytes(result.data, text)) {
            return "(missing)";
        }
        return text;
    }

    bool exists(Hive hive, const std::string& path)
    {
        RegistryKey key;
        return registry_->openKey(hive, path, Access::Read, key) == RegStatus::Ok;
    }

    std::unique_ptr<Registry> registry_;
};

TEST_F(ClassesRootConformance, TheMachinesClassesAreSeenThroughTheClassesRoot)
{
    classKey(Hive::LocalMachine, "Server", "machine", "ServerClass");
    classKey(Hive::LocalMachine, "Server\\LocalServer32", "/usr/bin/server");

    const RegistryKey server = merged("Server", Access::Read);
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("Server")), "machine");
    // The lower-case path must find the key made as "Server\LocalServer32": lookup ignores case,
    // while the listing below keeps the stored spelling.
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("server\\localserver32")), "/usr/bin/server");
    std::string className;
    EXPECT_EQ(registry_->keyClass(server, className), RegStatus::Ok);
    EXPECT_EQ(className, "ServerClass");
    std::vector<std::string> names;
    EXPECT_EQ(registry_->subKeys(server, names), RegStatus::Ok);
    EXPECT_EQ(names, std::vector<std::string>{"LocalServer32"});

    RegistryKey missing;
    EXPECT_EQ(registry_->openKey(Hive::ClassesRoot, under("Missing"), Access::Read, missing), RegStatus::NotFound);
    // An empty path opens the classes root itself.
    RegistryKey root;
    EXPECT_EQ(registry_->openKey(Hive::ClassesRoot, "", Access::Read, root), RegStatus::Ok);
}

TEST_F(ClassesRootConformance, ANewKeyGoesToTheMachinesClasses)
{
    RegistryKey key;
    bool created = false;
    // Neither "New" nor "Deeper" exists yet, so one call has to make both levels.
    ASSERT_EQ(registry_->createKey(Hive::ClassesRoot, under("New\\Deeper"), "NewClass", key, &created), RegStatus::Ok);
    EXPECT_TRUE(created);
    ASSERT_EQ(registry_->setValue(key, "", ValueType::String, stringBytes("made")), RegStatus::Ok);

    EXPECT_EQ(textOf(Hive::LocalMachine, classesUnder("New\\Deeper")), "made");
    // Looking for the parent "New" also catches an empty key left behind in the user's hive.
    EXPECT_FALSE(exists(Hive::CurrentUser, classesUnder("New")));
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("New\\Deeper")), "made");
}

TEST_F(ClassesRootConformance, DeletingThroughTheClassesRootRemovesTheMachinesKeysAndValues)
{
    // This key is opened in the machine's hive and stays open, so that the query further down can
    // see through it what was deleted through the merged key.
    const RegistryKey kept = classKey(Hive::LocalMachine, "Kept", "kept");
    ASSERT_EQ(registry_->setValue(kept, "Extra", ValueType::Dword, dwordBytes(1)), RegStatus::Ok);
    classKey(Hive::LocalMachine, "Gone\\Child", "child");

    const RegistryKey top = merged("");
    EXPECT_EQ(registry_->deleteTree(top, "Gone"), RegStatus::Ok);
    EXPECT_FALSE(exists(Hive::LocalMachine, classesUnder("Gone")));
    EXPECT_FALSE(exists(Hive::ClassesRoot, under("Gone")));
    // With one copy in the machine's hive, a second delete finds nothing. Had the user a copy too,
    // it would take two deletes.
    EXPECT_EQ(registry_->deleteTree(top, "Gone"), RegStatus::NotFound);

    const RegistryKey keptMerged = merged("Kept");
    EXPECT_EQ(registry_->deleteValue(keptMerged, "Extra"), RegStatus::Ok);
    EXPECT_EQ(registry_->deleteValue(keptMerged, "Extra"), RegStatus::NotFound);
    EXPECT_EQ(registry_->queryValue(kept, "Extra", 4).status, RegStatus::NotFound);
    // Deleting "Extra" must leave the key and its default value alone.
    EXPECT_EQ(textOf(Hive::LocalMachine, classesUnder("Kept")), "kept");
}

// Windows merges the user's classes over the machine's; Wine answers
// HKEY_CLASSES_ROOT from the machine's alone, so these cases hold the
// desktop's back end to Windows and are left out under Wine.
class MergedClassesConformance : public ClassesRootConformance {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp() before the base class makes a registry, so registry_ stays null
        // for TearDown().
        if (!classesRootMergesUserClasses()) {
            GTEST_SKIP() << "this registry does not merge the user's classes into HKEY_CLASSES_ROOT";
        }
        ClassesRootConformance::SetUp();
    }
};

TEST_F(MergedClassesConformance, TheUsersKeysAndValuesComeBeforeTheMachines)
{
    classKey(Hive::LocalMachine, "Server", "machine");
    classKey(Hive::LocalMachine, "Server\\LocalServer32", "/usr/bin/machine");
    classKey(Hive::LocalMachine, "Server\\beta");
    classKey(Hive::LocalMachine, "MachineOnly", "machine only");
    classKey(Hive::CurrentUser, "Server", "user");
    // Spelled in another case than the machine's key on purpose: both must count as one key.
    classKey(Hive::CurrentUser, "Server\\localserver32", "/home/user/bin/server");
    classKey(Hive::CurrentUser, "Server\\Alpha");
    classKey(Hive::CurrentUser, "UserOnly", "user only");

    EXPECT_EQ(textOf(Hive::ClassesRoot, under("Server")), "user");
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("Server\\LocalServer32")), "/home/user/bin/server");
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("UserOnly")), "user only");
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("MachineOnly")), "machine only");

    std::vector<std::string> names;
    EXPECT_EQ(registry_->subKeys(merged("Server", Access::Read), names), RegStatus::Ok);
    // Four subkeys give three names: the two spellings of LocalServer32 merge into one entry, in
    // the user's spelling, and the order ignores which hive a name came from.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "localserver32"}));
    // `names` still holds the last answer, so this also checks that subKeys() replaces the list
    // and does not append to it.
    EXPECT_EQ(registry_->subKeys(merged("", Access::Read), names), RegStatus::Ok);
    EXPECT_EQ(names, (std::vector<std::string>{"MachineOnly", "Server", "UserOnly"}));
}

TEST_F(MergedClassesConformance, AValueGoesToTheUsersKeyWhenTheUserHasIt)
{
    classKey(Hive::LocalMachine, "Server", "machine");
    classKey(Hive::CurrentUser, "Server", "user");

    const RegistryKey server = merged("Server");
    // Both hives have the key, so the write has to choose one: the user's copy changes and the
    // machine's keeps its text.
    ASSERT_EQ(registry_->setValue(server, "", ValueType::String, stringBytes("changed")), RegStatus::Ok);

    EXPECT_EQ(textOf(Hive::CurrentUser, classesUnder("Server")), "changed");
    EXPECT_EQ(textOf(Hive::LocalMachine, classesUnder("Server")), "machine");
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("Server")), "changed");
}

TEST_F(MergedClassesConformance, DeletingTheUsersCopyShowsTheMachinesAgain)
{
    classKey(Hive::LocalMachine, "Server", "machine");
    classKey(Hive::CurrentUser, "Server", "user");
    classKey(Hive::CurrentUser, "Server\\UserChild");

    const RegistryKey top = merged("");
    // The first delete takes the user's tree only. "UserChild" goes with it, as the machine has no
    // such key, while "Server" stays visible with the machine's text.
    EXPECT_EQ(registry_->deleteTree(top, "Server"), RegStatus::Ok);
    EXPECT_FALSE(exists(Hive::CurrentUser, classesUnder("Server")));
    EXPECT_EQ(textOf(Hive::ClassesRoot, under("Server")), "machine");
    EXPECT_FALSE(exists(Hive::ClassesRoot, under("Server\\UserChild")));

    // The same call through the same key now reaches the machine's copy, the only one left, and
    // the name disappears from the view.
    EXPECT_EQ(registry_->deleteTree(top, "Server"), RegStatus::Ok);
    EXPECT_FALSE(exists(Hive::ClassesRoot, under("Server")));
}

} // namespace
} // namespace quor::platform
