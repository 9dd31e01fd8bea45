// Finding the program registered for a class in the user's and the machine's
// registry files: the answer of the merged HKEY_CLASSES_ROOT, read from the
// user's file alone where it holds the class.

#include "platform/registry/LocalServer.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace quor::platform;
namespace fs = std::filesystem;

namespace {

// Each row of a table builds the two registry files in a fresh folder, asks registeredLocalServer
// for the class's program, and compares the answer with the row's expectation. It also checks that
// the lookup left missing files missing and, where the row says so, that the merged view gives the
// same answer. A second, separate test builds an older user's file by raw SQL and runs the same
// lookup on it.
constexpr const char* clsid = "{5A1B2C3D-0000-4000-8000-00000000CAFE}";
constexpr const char* serverKey = "Software\\Classes\\CLSID\\{5A1B2C3D-0000-4000-8000-00000000CAFE}\\LocalServer32";

// The two programs differ so that an answer shows which file it came from.
constexpr const char* package = "/usr/bin/quorsm";
const std::string mine = "/home/user/bin/quorsm";

// What a file holds at the class's LocalServer32 key.
enum class Entry { None, EmptyKey, Text, Number, Damaged, NoFile };

// One row of the table: what each file holds and the program the lookup must give, where nullopt
// means none. asMerged is false in the rows where the user's file is missing or either file is
// damaged; there only the lookup itself is checked.
struct Case {
    const char* name;
    Entry user;
    Entry machine;
    std::optional<std::string> expected;
    bool asMerged; // the merged view answers the same
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class LocalServerLookupTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so it needs a writable string rather than a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "quor-local-server-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        user_ = dir_ / "user.sqlite3";
        machine_ = dir_ / "machine.sqlite3";
    }
    void TearDown() override
    {
        // The error_code overload does not throw, so a failed cleanup cannot fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Brings one file into the state the entry names. The registry goes out of scope on return,
    // before the lookup opens the file by its path.
    void write(const fs::path& file, Hive hive, Entry entry, const std::string& program)
    {
        if (entry == Entry::NoFile) {
            return;
        }
        // The file exists but has no SQLite header, which is a different case from NoFile.
        if (entry == Entry::Damaged) {
            std::ofstream(file) << "not a registry, whatever it was once\n";
            return;
        }
        // The machine's file as an installer writes it, beside a user's file of its own.
        auto registry = hive == Hive::CurrentUser
                            ? openSqliteRegistry(file.string())
                            : openMachineAndUserRegistry((dir_ / "installer.sqlite3").string(), file.string());
        RegistryKey key;
        // None still makes a real registry file, with the CLSID parent but not the class. EmptyKey
        // goes down to LocalServer32 and sets nothing there.
        const char* path = entry == Entry::None ? "Software\\Classes\\CLSID" : serverKey;
        ASSERT_EQ(registry->createKey(hive, path, "", key), RegStatus::Ok);
        if (entry == Entry::Text) {
            // The empty name is the key's default value, where the program's path is kept.
            ASSERT_EQ(registry->setValue(key, "", ValueType::String, stringBytes(program)), RegStatus::Ok);
        } else if (entry == Entry::Number) {
            ASSERT_EQ(registry->setValue(key, "", ValueType::Dword, dwordBytes(7)), RegStatus::Ok);
        }
    }

    // The merged view's answer, as openDefaultRegistry gives it to a program.
    std::optional<std::string> merged()
    {
        auto registry = openMachineAndUserRegistry(user_.string(), machine_.string());
        RegistryKey key;
        if (registry->openKey(Hive::ClassesRoot, std::string("CLSID\\") + clsid + "\\LocalServer32", Access::Read,
                              key) != RegStatus::Ok) {
            return std::nullopt;
        }
        const QueryResult value = registry->queryValue(key, "", 4096);
        std::string text;
        // A number stored as the default value ends here as no answer, just as a missing key does
        // above.
        if (value.status != RegStatus::Ok || value.type != ValueType::String || !stringFromBytes(value.data, text)) {
            return std::nullopt;
        }
        return text;
    }

    // SetUp only names the two files; they appear on disk when write makes them.
    fs::path dir_;
    fs::path user_;
    fs::path machine_;
};

TEST_P(LocalServerLookupTest, AnswersAsTheMergedClasses)
{
    const Case& c = GetParam();
    write(machine_, Hive::LocalMachine, c.machine, package);
    write(user_, Hive::CurrentUser, c.user, mine);

    EXPECT_EQ(registeredLocalServer(user_.string(), machine_.string(), clsid), c.expected);
    // A lookup makes no file of its own.
    EXPECT_EQ(fs::exists(user_), c.user != Entry::NoFile);
    EXPECT_EQ(fs::exists(machine_), c.machine != Entry::NoFile);
    // This comes last because merged opens both paths as a full registry, while the existence
    // checks above must see only what the lookup did.
    if (c.asMerged) {
        EXPECT_EQ(merged(), c.expected);
    }
}

// A user's key without a value lets the machine's through: EmptyKey with Text gives the package's
// program. A user's value of the wrong type hides it: Number with Text gives nullopt. Row names
// become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Registrations, LocalServerLookupTest,
    ::testing::Values(Case{"UsersOwn", Entry::Text, Entry::NoFile, mine, true},
                      Case{"PackagesWithAUserFile", Entry::None, Entry::Text, package, true},
                      Case{"PackagesWithoutAUserFile", Entry::NoFile, Entry::Text, package, false},
                      Case{"UsersHidesPackages", Entry::Text, Entry::Text, mine, true},
                      Case{"UsersKeyWithoutValue", Entry::EmptyKey, Entry::Text, package, true},
                      Case{"UsersValueNotText", Entry::Number, Entry::Text, std::nullopt, true},
                      Case{"PackagesValueNotText", Entry::None, Entry::Number, std::nullopt, true},
                      Case{"Neither", Entry::None, Entry::None, std::nullopt, true},
                      Case{"NoFiles", Entry::NoFile, Entry::NoFile, std::nullopt, false},
                      // The machine's file is not read: its damage does not hide the user's class.
                      Case{"UsersBesideADamagedMachineFile", Entry::Text, Entry::Damaged, mine, false},
                      Case{"DamagedUserFile", Entry::Damaged, Entry::Text, std::nullopt, false}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// Files of earlier versions kept the user's classes under a root of their
// own: a lookup finds them there as the merged view does.
TEST(LocalServerLookupOlderFileTest, FindsClassesUnderTheOldClassesRoot)
{
    std::string pattern = (fs::temp_directory_path() / "quor-local-server-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path user = dir / "old.sqlite3";
    {
        // Creating any key makes the file with its tables, which the raw inserts below need. The
        // scope closes the registry before SQLite opens the file directly.
        auto registry = openSqliteRegistry(user.string());
        RegistryKey key;
        ASSERT_EQ(registry->createKey(Hive::CurrentUser, "Software\\Quor", "", key), RegStatus::Ok);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(user.c_str(), &db), SQLITE_OK);
    // The rows form a chain by parent: 1, then 100 for CLSID, 101 for the class and 102 for
    // LocalServer32. The folded column holds the name in upper case; clsid already is, so it
    // serves for both.
    const std::string sql = std::string("INSERT INTO keys(id, parent, name, folded) VALUES (100, 1, 'CLSID', 'CLSID');"
                                        "INSERT INTO keys(id, parent, name, folded) VALUES (101, 100, '") +
                            clsid + "', '" + clsid + "');"
                                                     "INSERT INTO keys(id, parent, name, folded) VALUES "
                                                     "(102, 101, 'LocalServer32', 'LOCALSERVER32');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO vals(key, name, folded, type, data) VALUES (102, '', '', 1, ?)", -1,
                                 &insert, nullptr),
              SQLITE_OK);
    const std::vector<std::uint8_t> bytes = stringBytes(mine);
    sqlite3_bind_blob(insert, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // The statement must be finalized first, or sqlite3_close reports busy and leaves the database
    // open.
    sqlite3_finalize(insert);
    sqlite3_close(db);

    // No machine file was made here, so the answer can only come from the rows inserted above.
    EXPECT_EQ(registeredLocalServer(user.string(), (dir / "machine.sqlite3").string(), clsid), mine);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace
