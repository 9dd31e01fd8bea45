// The quorreg executable: exit statuses, messages, output, and the refusals
// without a terminal (its stdin is /dev/null here).

#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace quor::quorreg {
namespace {

// Result of one quorreg run. status stays -1 when the program could not be started or was ended by
// a signal, so it equals no exit status.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary, so that CRLF line ends and the bytes of a registry file compare exactly. A file that
// cannot be opened gives the empty string; callers for whom that matters check it.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement, so
// the text is on its way to the file before quorreg is started.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs quorreg with QUOR_REGISTRY set to `registryPath`.
Outcome quorreg(const std::string& registryPath, const std::vector<std::string>& args, const test::TempRegistry& temp)
{
    // Both streams go to files instead of pipes: quorreg can never block on a full pipe, and this
    // process can simply wait and read afterwards. Every run truncates the files of the run
    // before.
    const std::string outPath = temp.file("stdout").string();
    const std::string errPath = temp.file("stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    // The inherited entry is left out in the loop below, since with two entries of one name it
    // would be open which of them quorreg sees.
    std::vector<std::string> environment{"QUOR_REGISTRY=" + registryPath};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("QUOR_REGISTRY=")) {
            environment.emplace_back(*entry);
        }
    }
    // By convention the first argument is the program itself; the arguments of the test follow it.
    std::vector<std::string> argv{QUORREG_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    // Builds the null-terminated pointer array that posix_spawn expects. The pointers lead into
    // the strings passed in, so those vectors must neither change nor go away before the spawn.
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings) {
            result.push_back(s.data());
        }
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> environmentPointers = pointers(environment);

    Outcome outcome;
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 meaning success, and `pid` is meaningful only
    // then.
    const int spawned =
        posix_spawn(&pid, QUORREG_EXECUTABLE, &actions, nullptr, argvPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << QUORREG_EXECUTABLE;
    int status = 0;
    // Waiting comes before the files are read, so they are complete.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    outcome.out = readFile(outPath);
    outcome.err = readFile(errPath);
    return outcome;
}

// GoogleTest makes a new fixture for each test, so each starts with its own temp_ and keys added
// by one are not seen by another.
class QuorregTool : public ::testing::Test {
protected:
    Outcome run(const std::vector<std::string>& args) { return quorreg(temp_.path(), args, temp_); }

    // Runs a command that must succeed silently.
    void ok(const std::vector<std::string>& args)
    {
        const Outcome result = run(args);
        // EXPECT lets the test go on after a failure; the command's name and its error text are
        // put into the message to tell the calls apart.
        EXPECT_EQ(result.status, 0) << args[0] << ": " << result.err;
        EXPECT_EQ(result.err, "") << args[0];
    }

    // Gives the exact stdout of a query that must succeed. Tests of missing keys use run()
    // instead, because this reports any other status as a failure.
    std::string query(const std::string& key, const std::vector<std::string>& switches = {})
    {
        std::vector<std::string> args{"query", key};
        args.insert(args.end(), switches.begin(), switches.end());
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    test::TempRegistry temp_;
};

// One line on stderr, "quorreg: ...", nothing on stdout.
void expectOneErrorLine(const Outcome& result, const std::string& what)
{
    EXPECT_TRUE(result.err.starts_with("quorreg: ")) << what << ": " << result.err;
    // Exactly one newline means that the message is both terminated and not followed by a usage
    // text or a second error.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << what << ": " << result.err;
    EXPECT_EQ(result.out, "") << what;
}

TEST_F(QuorregTool, BadArgumentsExitWithStatus2AndAMessage)
{
    // Beside unknown words and missing or doubled switches, these are values just outside their
    // type: 4294967296 is 2^32, 0x10000000000000000 is 2^64, "abc" has an odd number of hex
    // digits, and a\0\0b has an empty string in the middle, which would end a REG_MULTI_SZ list
    // early. /v with /V counts as the same switch twice.
    const std::vector<std::vector<std::string>> cases = {
        {"frobnicate"},
        {"query"},
        {"query", "HKXX\\Software"},
        {"query", "HKCU\\a\\\\b"},
        {"query", "HKCU\\Software", "/z"},
        {"query", "HKCU\\Software", "extra"},
        {"query", "HKCU\\Software", "/v"},
        {"query", "HKCU\\Software", "/v", "a", "/ve"},
        {"query", "HKCU\\Software", "/f"},
        {"add", "HKCU\\Software", "/v", "a", "/V", "b"},
        {"add", "HKCU\\Software", "/v", "a", "/t", "REG_FOO"},
        {"add", "HKCU\\Software", "/v", "a", "/t", "REG_DWORD", "/d", "4294967296"},
        {"add", "HKCU\\Software", "/v", "a", "/t", "REG_DWORD", "/d", "-1"},
        {"add", "HKCU\\Software", "/v", "a", "/t", "REG_QWORD", "/d", "0x10000000000000000"},
        {"add", "HKCU\\Software", "/v", "a", "/t", "REG_BINARY", "/d", "abc"},
        {"add", "HKCU\\Software", "/v", "a", "/t", "REG_MULTI_SZ", "/d", "a\\0\\0b"},
        {"delete", "HKCU"},
        {"delete", "HKCU\\Software", "/v", "a", "/va"},
        {"export", "HKCU\\Software"},
        {"export", "HKCU\\Software", "/y"},
        {"import"},
        {"--version", "HKCU"},
    };
    for (const auto& args : cases) {
        std::string what;
        for (const std::string& arg : args) {
            what += arg + " ";
        }
        const Outcome result = run(args);
        // Status 2 is kept for bad arguments; a well-formed command that cannot be carried out
        // gives 1.
        EXPECT_EQ(result.status, 2) << what;
        expectOneErrorLine(result, what);
    }
}

TEST_F(QuorregTool, PrintsTheUsageWithoutArgumentsOrWithHelp)
{
    // The empty list is a call without arguments. In the last case a dash replaces the slash and
    // the help switch follows a command, which is then not carried out.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"/?"}, {"add", "-?"}}) {
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.starts_with("Usage:")) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// The version comes before the registry: it is printed even when the
// registry file is unusable.
TEST_F(QuorregTool, PrintsTheProjectVersion)
{
    const std::string notARegistry = temp_.file("garbage.sqlite3").string();
    // 4096 bytes of 'x' lack the header that starts every SQLite database, so the file cannot be
    // opened as a registry.
    writeFile(notARegistry, std::string(4096, 'x'));
    for (const std::string& registry : {temp_.path(), notARegistry}) {
        // Calls quorreg() directly because run() would fix the registry to temp_.
        const Outcome result = quorreg(registry, {"--version"}, temp_);
        EXPECT_EQ(result.status, 0) << registry;
        EXPECT_EQ(result.out, "quorreg " QUOR_PROJECT_VERSION "\n") << registry;
        EXPECT_EQ(result.err, "") << registry;
    }
}

TEST_F(QuorregTool, MissingKeysAndValuesAndAnUnusableRegistryFail)
{
    // Creates HKCU\Software along with the key below it. The query with /ve and /s thus fails
    // because no key there has a default value, not because the key is missing.
    ok({"add", "HKCU\\Software\\Here"});
    const std::vector<std::vector<std::string>> cases = {
        {"query", "HKCU\\Software\\Missing"},
        {"query", "HKCU\\Software\\Here", "/v", "missing"},
        {"query", "HKCU\\Software", "/ve", "/s"},
        {"delete", "HKCU\\Software\\Missing", "/f"},
        {"delete", "HKCU\\Software\\Here", "/v", "missing", "/f"},
        {"export", "HKCU\\Software\\Missing", temp_.file("x.reg").string()},
        {"import", temp_.file("missing.reg").string()},
    };
    for (const auto& args : cases) {
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 1) << args[0] << " " << args[1];
        expectOneErrorLine(result, args[0] + " " + args[1]);
    }
    // The failed export above must not leave an empty or partial file.
    EXPECT_FALSE(std::filesystem::exists(temp_.file("x.reg")));

    const std::string notARegistry = temp_.file("garbage.sqlite3").string();
    writeFile(notARegistry, std::string(4096, 'x'));
    const Outcome result = quorreg(notARegistry, {"query", "HKCU"}, temp_);
    EXPECT_EQ(result.status, 1);
    expectOneErrorLine(result, "garbage registry");
    // The message has to name the registry file, so that the user learns which one is unusable.
    EXPECT_NE(result.err.find(notARegistry), std::string::npos) << result.err;
}

// Covers the way in and out for each type: the spellings accepted by add, and the single form in
// which query prints them.
TEST_F(QuorregTool, AddsValuesOfEachTypeAndQueriesThem)
{
    const std::string key = "HKCU\\Software\\Tool";
    // The type name is accepted in lower case and the number in hex; 0x2A is 42 and is printed as
    // 0x2a.
    ok({"add", key, "/v", "Count", "/t", "reg_dword", "/d", "0x2A"});
    ok({"add", key, "/ve", "/d", "text"});
    // Switches may begin with a dash. The data is the four characters a, backslash, 0, b:
    // backslash and 0 separate the two strings of the list.
    ok({"add", key, "-v", "List", "-t", "REG_MULTI_SZ", "-d", "a\\0b"});
    ok({"add", key, "/v", "Blob", "/t", "REG_BINARY", "/d", "0aff"});
    // The largest 64-bit number, 2^64 - 1, printed as sixteen f digits; reading it as a signed
    // number would refuse it.
    ok({"add", key, "/v", "Big", "/t", "REG_QWORD", "/d", "18446744073709551615"});
    // Without /t and /d the value is an empty REG_SZ; its line in the output ends right after the
    // type, with no spaces behind it.
    ok({"add", key, "/v", "Empty"});
    ok({"add", key + "\\Sub", "/v", "Inner", "/t", "REG_DWORD", "/d", "7"});

    // Values are listed in the order they were added, not sorted. Numbers print with lower-case
    // hex digits, binary data with upper-case ones.
    const std::string values = "    Count    REG_DWORD    0x2a\n"
                               "    (Default)    REG_SZ    text\n"
                               "    List    REG_MULTI_SZ    a\\0b\n"
                               "    Blob    REG_BINARY    0AFF\n"
                               "    Big    REG_QWORD    0xffffffffffffffff\n"
                               "    Empty    REG_SZ\n";
    // The key is found whatever the case of its letters but printed as it was created. Without /s
    // the sub-key appears by name alone, after an empty line.
    EXPECT_EQ(query("hkcu\\software\\TOOL"),
              "HKEY_CURRENT_USER\\Software\\Tool\n" + values + "\nHKEY_CURRENT_USER\\Software\\Tool\\Sub\n");
    // With /s the sub-key has a block of its own, including its values.
    EXPECT_EQ(query(key, {"/s"}), "HKEY_CURRENT_USER\\Software\\Tool\n" + values +
                                      "\nHKEY_CURRENT_USER\\Software\\Tool\\Sub\n    Inner    REG_DWORD    0x7\n\n");
    EXPECT_EQ(query(key, {"/v", "count"}), "HKEY_CURRENT_USER\\Software\\Tool\n    Count    REG_DWORD    0x2a\n\n");
    // In a recursive search for one value, keys without it are left out entirely: Tool has no
    // "Inner", so not even its name is printed.
    EXPECT_EQ(query(key, {"/v", "inner", "/s"}),
              "HKEY_CURRENT_USER\\Software\\Tool\\Sub\n    Inner    REG_DWORD    0x7\n\n");
}

TEST_F(QuorregTool, WithoutATerminalRefusesToOverwriteOrDeleteUnlessForced)
{
    const std::string key = "HKCU\\Software\\Tool";
    ok({"add", key, "/v", "x", "/d", "old"});
    ok({"add", key + "\\Sub"});

    // "X" is the existing value "x", so this is an overwrite and needs a confirmation. stdin is
    // /dev/null and cannot give one, and the command must then refuse and point to /f.
    Outcome result = run({"add", key, "/v", "X", "/d", "new"});
    EXPECT_EQ(result.status, 1);
    expectOneErrorLine(result, "add");
    EXPECT_NE(result.err.find("/f"), std::string::npos) << result.err;
    EXPECT_EQ(query(key, {"/v", "x"}), "HKEY_CURRENT_USER\\Software\\Tool\n    x    REG_SZ    old\n\n");
    ok({"add", key, "/v", "X", "/d", "new", "/F"});
    // The data is replaced, but the value keeps the spelling "x" it was created with.
    EXPECT_EQ(query(key, {"/v", "x"}), "HKEY_CURRENT_USER\\Software\\Tool\n    x    REG_SZ    new\n\n");

    // The three extents of a delete: the key with all below it, one value, and all values of the
    // key.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"delete", key}, {"delete", key, "/v", "x"}, {"delete", key, "/va"}}) {
        result = run(args);
        EXPECT_EQ(result.status, 1) << args.size();
        expectOneErrorLine(result, "delete");
    }
    // Shows that none of the three refused deletes took away anything before giving up.
    EXPECT_EQ(query(key, {"/v", "x"}), "HKEY_CURRENT_USER\\Software\\Tool\n    x    REG_SZ    new\n\n");

    const std::string file = temp_.file("out.reg").string();
    writeFile(file, "keep me");
    result = run({"export", key, file});
    EXPECT_EQ(result.status, 1);
    expectOneErrorLine(result, "export");
    EXPECT_EQ(readFile(file), "keep me");
    // For export the switch that skips the question is /y, not /f.
    ok({"export", key, file, "/y"});
    EXPECT_TRUE(readFile(file).starts_with("REGEDIT4\r\n"));

    // /va empties the key of its values but leaves the key and its sub-keys; the delete after it
    // removes the whole tree.
    ok({"delete", key, "/va", "/f"});
    EXPECT_EQ(query(key), "HKEY_CURRENT_USER\\Software\\Tool\n\nHKEY_CURRENT_USER\\Software\\Tool\\Sub\n");
    ok({"delete", key, "/f"});
    EXPECT_EQ(run({"query", key}).status, 1);
}

// A link planted at the export's name (by another user, in a folder both may
// write) is neither followed nor replaced, with /y or without: its target,
// there or not, stays as it was. A file that is there is replaced by a rename,
// keeping its permissions, and leaves nothing else behind.
TEST_F(QuorregTool, ExportNeverWritesThroughALink)
{
    namespace fs = std::filesystem;
    const std::string key = "HKCU\\Software\\Tool";
    ok({"add", key, "/v", "x", "/d", "value"});
    const fs::path folder = temp_.file("shared");
    fs::create_directory(folder);
    const fs::path victim = folder / "victim.txt";
    writeFile(victim, "keep me");
    const fs::path missing = folder / "not-there.txt";
    fs::create_symlink(victim, folder / "existing.reg");
    // The link's target does not exist. A check that follows links would take the name for free,
    // and opening it for writing would then create the target.
    fs::create_symlink(missing, folder / "dangling.reg");

    for (const char* name : {"existing.reg", "dangling.reg"}) {
        // Both names are tried with and without /y, since permission to overwrite a file must not
        // extend to a link.
        for (const bool force : {false, true}) {
            std::vector<std::string> args{"export", key, (folder / name).string()};
            if (force) {
                args.emplace_back("/y");
            }
            const Outcome result = run(args);
            EXPECT_EQ(result.status, 1) << name << " " << force;
            expectOneErrorLine(result, name);
            EXPECT_NE(result.err.find("symbolic link"), std::string::npos) << result.err;
            // is_symlink looks at the link itself, so it holds for the dangling one as well.
            EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
        }
    }
    // Checked after all four runs: the existing target is unchanged and the missing one was not
    // created.
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_FALSE(fs::exists(missing));

    const fs::path file = folder / "out.reg";
    writeFile(file, "old");
    // Owner read and write plus group read, 0640. The file that takes the place of the old one by
    // rename is a new file and must be given this mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ok({"export", key, file.string(), "/y"});
    EXPECT_TRUE(readFile(file).starts_with("REGEDIT4\r\n"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified. The full list of names shows that no temporary file of the
    // export stayed behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dangling.reg", "existing.reg", "out.reg", "victim.txt"}));
}

TEST_F(QuorregTool, ExportDeleteImportRestoresTheTree)
{
    const std::string key = "HKCU\\Software\\Tool";
    // Data that an export has to treat with care: a quote and a backslash, which need escaping in
    // the file, and a letter of two UTF-8 bytes.
    ok({"add", key, "/ve", "/d", "quote \" and \\ and \xc3\xa9"});
    ok({"add", key + "\\B\\Deep", "/v", "n", "/t", "REG_DWORD", "/d", "1"});
    // 300 hex digits make 150 bytes of 0xEE.
    ok({"add", key + "\\a", "/v", "bin", "/t", "REG_BINARY", "/d", std::string(300, 'e')});
    const std::string before = query(key, {"/s"});
    const std::string file = temp_.file("tree.reg").string();
    ok({"export", key, file});
    ok({"delete", key, "/f"});
    ok({"import", file});
    // Compares the recursive listing as text, so names, spelling, types, data and the order of
    // keys all have to survive the round trip.
    EXPECT_EQ(query(key, {"/s"}), before);
}

TEST_F(QuorregTool, ImportOfAMalformedFileChangesNothing)
{
    const std::string file = temp_.file("bad.reg").string();
    // The sixth line is the bad one, as xyz is not a hex number. The key and value before it are
    // valid, so an import that writes as it reads would already have stored them.
    writeFile(file, "REGEDIT4\r\n"
                    "\r\n"
                    "[HKEY_CURRENT_USER\\Software\\Imported]\r\n"
                    "\"a\"=\"1\"\r\n"
                    "\r\n"
                    "\"b\"=dword:xyz\r\n");
    const Outcome result = run({"import", file});
    EXPECT_EQ(result.status, 1);
    expectOneErrorLine(result, "import");
    EXPECT_NE(result.err.find("line 6"), std::string::npos) << result.err;
    // Status 1 here means that the key does not exist: the valid part was not kept.
    EXPECT_EQ(run({"query", "HKCU\\Software\\Imported"}).status, 1);
}

TEST_F(QuorregTool, ImportOfNamesTheRegistryCannotHoldChangesNothing)
{
    ok({"add", "HKCU\\Software\\Before", "/v", "kept", "/d", "1"});
    const std::string registryBefore = readFile(temp_.path());
    // readFile() gives the empty string for an unreadable file, and two such strings would make
    // the comparison below pass without meaning.
    ASSERT_FALSE(registryBefore.empty());
    std::string deepKey = "HKEY_CURRENT_USER\\Software";
    // Adds 512 levels, from 1 to 512, below Software, which is itself the first level under the
    // root: 513 in all.
    for (int level = 1; level < 513; ++level) {
        deepKey += "\\k";
    }
    // Each case is one beyond a limit of the registry: 255 characters for a key name, 16383 for a
    // value name and 512 levels of keys. The value line belongs to the key [..\Imported] written
    // ahead of it.
    const struct {
        const char* what;
        std::string lines;
    } cases[] = {
        {"key name of 256 characters", "[HKEY_CURRENT_USER\\Software\\" + std::string(256, 'n') + "]\r\n"},
        {"value name of 16384 characters", "\"" + std::string(16384, 'v') + "\"=\"1\"\r\n"},
        {"key 513 levels deep", "[" + deepKey + "]\r\n"},
    };
    for (const auto& c : cases) {
        const std::string file = temp_.file("names.reg").string();
        // A valid key first, which a write that stops half-way would leave behind.
        writeFile(file, "REGEDIT4\r\n"
                        "\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Imported]\r\n"
                        "\"a\"=\"1\"\r\n" +
                            c.lines);
        const Outcome result = run({"import", file});
        EXPECT_EQ(result.status, 1) << c.what;
        expectOneErrorLine(result, c.what);
        EXPECT_NE(result.err.find("nothing imported"), std::string::npos) << c.what << ": " << result.err;
        // Comparing the bytes of the registry file is stricter than a query: it also catches a
        // change that was written and then undone by a second write.
        EXPECT_EQ(readFile(temp_.path()), registryBefore) << c.what;
    }
}

TEST_F(QuorregTool, QueryShowsControlCharactersEscaped)
{
    const std::string key = "HKCU\\Software\\Ctl\x1b";
    // Covers a tab, an escape sequence, a bell and U+009B, which UTF-8 stores as the bytes C2 9B.
    // Printed raw, a terminal would act on them.
    ok({"add", key, "/v", "tab\there", "/d", "red \x1b[31m and bell \x07 and \xc2\x9b"});
    // Each control character becomes \x and two hex digits of its code point, so U+009B shows as
    // \x9B and not as its two bytes. Key names, value names and data are all treated alike.
    EXPECT_EQ(query(key), "HKEY_CURRENT_USER\\Software\\Ctl\\x1B\n"
                          "    tab\\x09here    REG_SZ    red \\x1B[31m and bell \\x07 and \\x9B\n"
                          "\n");
    // Sub-keys are listed after the key's block.
    EXPECT_EQ(query("HKCU\\Software"), "HKEY_CURRENT_USER\\Software\n"
                                       "\n"
                                       "HKEY_CURRENT_USER\\Software\\Ctl\\x1B\n");
}

// HKLM is the machine's file, HKCR the user's classes over the machine's: what
// an installer registered is seen by a user, the user's own registration wins,
// and deleting it uncovers the machine's again.
TEST_F(QuorregTool, ShowsTheMachinesHiveAndTheUsersClassesOverIt)
{
    // Points QUOR_MACHINE_REGISTRY at a file of this test for as long as the object lives. The
    // quorreg processes see it because their environment is copied from this process's at each
    // start.
    struct MachineRegistry {
        std::string before;
        bool wasSet = false;
        explicit MachineRegistry(const std::string& path)
        {
            // The value is copied, since the pointer may not outlive the setenv below. wasSet
            // keeps a variable that was set but empty apart from one that was not set.
            if (const char* value = std::getenv("QUOR_MACHINE_REGISTRY"); value != nullptr) {
                before = value;
                wasSet = true;
            }
            ::setenv("QUOR_MACHINE_REGISTRY", path.c_str(), 1);
        }
        ~MachineRegistry()
        {
            // Runs on a failed assertion too, so that later tests find the environment as it was.
            if (wasSet) {
                ::setenv("QUOR_MACHINE_REGISTRY", before.c_str(), 1);
            } else {
                ::unsetenv("QUOR_MACHINE_REGISTRY");
            }
        }
    } const machine(temp_.file("machine").string() + "/registry.sqlite3");

    // The installer has a user registry of its own, distinct from the one run() uses, so an entry
    // seen through both can have come only from the machine's file.
    const std::string installer = temp_.file("installer.sqlite3").string();
    const Outcome registered =
        quorreg(installer, {"add", "HKCR\\quorsm\\CLSID", "/ve", "/d", "{machine}", "/f"}, temp_);
    // The rest of the test builds on this entry, so it stops here if the entry could not be made.
    ASSERT_EQ(registered.status, 0) << registered.err;
    // A new class added through HKCR must go to the machine's file and leave the installer's own
    // user classes without it.
    EXPECT_EQ(quorreg(installer, {"query", "HKCU\\Software\\Classes\\quorsm"}, temp_).status, 1);

    const std::string machineEntry = "HKEY_CLASSES_ROOT\\quorsm\\CLSID\n    (Default)    REG_SZ    {machine}\n";
    EXPECT_EQ(query("HKCR\\quorsm\\CLSID"), machineEntry + "\n");
    // The same entry seen at its place in the machine's hive, of which HKCR is a merged view.
    EXPECT_NE(query("HKLM\\Software\\Classes\\quorsm", {"/s"}).find("{machine}"), std::string::npos);

    ok({"add", "HKCU\\Software\\Classes\\quorsm\\CLSID", "/ve", "/d", "{user}", "/f"});
    // One default value is printed, not two: the user's entry hides the machine's.
    EXPECT_EQ(query("HKCR\\quorsm\\CLSID"), "HKEY_CLASSES_ROOT\\quorsm\\CLSID\n    (Default)    REG_SZ    {user}\n\n");

    // Deleting through the merged view must take away the user's key alone; if it reached the
    // machine's key as well, the query after it would fail.
    ok({"delete", "HKCR\\quorsm", "/f"});
    EXPECT_EQ(query("HKCR\\quorsm\\CLSID"), machineEntry + "\n");
}

} // namespace
} // namespace quor::quorreg
