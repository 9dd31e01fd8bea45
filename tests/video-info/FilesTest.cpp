// The text file helpers of the platform layer, in a scratch folder that
// stands in for the temporary directory.

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace quor::platform;

// A missing file gives the same empty string as an empty one, because the stream simply has
// nothing to copy. A test that must tell the two apart has to check for existence as well.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The stream is a temporary that closes at the end of the statement, so the content is on file
// before the code under test opens the path.
void writeAll(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// A fresh folder per test, set as TMPDIR for its duration.
class Files : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quor-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The canonical form has no links left in it, so the tests can compare paths as text with
        // what tempDirectory() and tempFileName() return.
        dir_ = fs::canonical(pattern);
        // The old value is copied because the pointer from getenv may not outlive the setenv that
        // follows.
        if (const char* old = std::getenv("TMPDIR")) {
            oldTmpDir_ = old;
        }
        ::setenv("TMPDIR", dir_.c_str(), 1);
    }

    // TMPDIR is put back before the next SetUp, which asks for the temporary directory again and
    // would fail on the folder deleted here.
    void TearDown() override
    {
        if (oldTmpDir_) {
            ::setenv("TMPDIR", oldTmpDir_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        fs::remove_all(dir_);
    }

    fs::path dir_;
    // Holds nothing when TMPDIR was unset, which TearDown answers with unsetenv and not with an
    // empty value.
    std::optional<std::string> oldTmpDir_;
};

// --- modes

struct ModeCase {
    const char* label;
    const char* mode;
    bool exists; // the file holds "old!" before the open
    bool opens;
    std::optional<std::string> content; // after writing "NEW"; nothing: the write fails
};

// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const ModeCase& c)
{
    return out << c.label;
}

// WithParamInterface adds the parameter to the Files fixture. TestWithParam would bring in a
// second testing::Test base.
class FileModes : public Files, public testing::WithParamInterface<ModeCase> {};

TEST_P(FileModes, OpenWriteAndRead)
{
    const ModeCase& c = GetParam();
    const fs::path path = dir_ / "file.txt";
    if (c.exists) {
        writeAll(path, "old!");
    }
    FilePtr file = openFile(path.string(), c.mode);
    ASSERT_EQ(file != nullptr, c.opens);
    if (!file) {
        EXPECT_EQ(fs::exists(path), c.exists) << "a failed open creates nothing";
        return;
    }
    const std::size_t written = writeFile(*file, "NEW");
    EXPECT_EQ(written, c.content ? 3u : 0u);
    closeFile(std::move(file));
    // Where the write is refused, the file must be as it was before the open: "old!" if it
    // existed. For "r+" the three letters replace the first three of "old!" and leave "NEW!".
    EXPECT_EQ(readAll(path), c.content.value_or(c.exists ? "old!" : ""));
}

// In the rows whose open fails, the content stays empty and is not looked at, since the test
// returns before writing. The labels become test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Files, FileModes,
                         testing::Values(ModeCase{"WriteTruncates", "w", true, true, "NEW"},
                                         ModeCase{"WriteCreates", "w", false, true, "NEW"},
                                         ModeCase{"WritePlusTruncates", "w+", true, true, "NEW"},
                                         ModeCase{"BinaryLetterIgnored", "wb", true, true, "NEW"},
                                         ModeCase{"ReadAndWriteActsAsWrite", "rw", true, true, "NEW"},
                                         ModeCase{"AppendWritesAfterTheEnd", "a", true, true, "old!NEW"},
                                         ModeCase{"AppendCreates", "a", false, true, "NEW"},
                                         ModeCase{"AppendPlus", "a+", true, true, "old!NEW"},
                                         ModeCase{"AppendPlusCreates", "a+", false, true, "NEW"},
                                         ModeCase{"SeparatedPlusActsAsAppend", "ab+", true, true, "old!NEW"},
                                         ModeCase{"ReadPlusOverwritesAtTheStart", "r+", true, true, "NEW!"},
                                         ModeCase{"ReadPlusNeedsTheFile", "r+", false, false, {}},
                                         ModeCase{"ReadCannotWrite", "r", true, true, {}},
                                         ModeCase{"ReadNeedsTheFile", "r", false, false, {}},
                                         ModeCase{"ExclusiveCreates", "wx", false, true, "NEW"},
                                         ModeCase{"ExclusiveRefusesAnExistingFile", "wx", true, false, {}},
                                         ModeCase{"NoModeLetter", "b+", true, false, {}},
                                         ModeCase{"EmptyMode", "", false, false, {}}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST_F(Files, WritingNothingReturnsZero)
{
    const fs::path path = dir_ / "file.txt";
    FilePtr file = openFile(path.string(), "w");
    ASSERT_NE(file, nullptr);
    // Zero is also the result of a failed write, so a caller cannot tell the two apart for empty
    // text.
    EXPECT_EQ(writeFile(*file, ""), 0u);
    EXPECT_EQ(writeFile(*file, "Created with: x\r\n"), 17u);
    closeFile(std::move(file));
    EXPECT_EQ(readAll(path), "Created with: x\r\n");
}

TEST_F(Files, WriteToAReadOnlyFileFails)
{
    const fs::path path = dir_ / "file.txt";
    writeAll(path, "old");
    FilePtr file = openFile(path.string(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(writeFile(*file, "NEW"), 0u);
}

// The origins are 0 for the start, 1 for the current position and 2 for the end. With ten bytes
// written the steps give 2, then 2 + 3 = 5, then 10 - 4 = 6.
TEST_F(Files, SeekFromEachOrigin)
{
    const fs::path path = dir_ / "file.txt";
    FilePtr file = openFile(path.string(), "w+");
    ASSERT_NE(file, nullptr);
    writeFile(*file, "0123456789");
    EXPECT_EQ(seekFile(*file, 2, 0), 2);
    EXPECT_EQ(seekFile(*file, 3, 1), 5);
    EXPECT_EQ(seekFile(*file, -4, 2), 6);
    EXPECT_EQ(seekFile(*file, 1, 7), 1); // any other origin counts from the start
    // From position 1 this would land at -19, before the start of the file.
    EXPECT_EQ(seekFile(*file, -20, 1), -1);
    EXPECT_EQ(seekFile(*file, 0, 1), 1) << "a failed seek leaves the position";
    EXPECT_EQ(seekFile(*file, std::int64_t{1} << 32, 0), std::int64_t{1} << 32) << "64-bit positions";
    // The position lies far past the end, so this one byte stretches the file to 2^32 + 1 bytes.
    // The gap takes no disk space where the file system supports sparse files.
    writeFile(*file, "X");
    closeFile(std::move(file));
    EXPECT_EQ(fs::file_size(path), (std::uintmax_t{1} << 32) + 1);
}

TEST_F(Files, OpenFailsWithoutCreatingAnything)
{
    EXPECT_EQ(openFile((dir_ / "missing" / "file.txt").string(), "w"), nullptr);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    fs::create_directory(dir_ / "folder");
    // Linux lets a folder be opened for plain reading, so for "r" the null result needs more than
    // passing on the system's own error.
    for (const char* mode : {"r", "r+", "w", "a"}) {
        EXPECT_EQ(openFile((dir_ / "folder").string(), mode), nullptr) << mode;
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

TEST_F(Files, ExclusiveCreationNeverFollowsALink)
{
    const fs::path victim = dir_ / "victim";
    writeAll(victim, "precious");
    fs::create_symlink(victim, dir_ / "planted.txt");
    // The target does not exist, so a check that follows links would take this name for free, and
    // a plain create would make "nowhere".
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling.txt");

    EXPECT_EQ(openFile((dir_ / "planted.txt").string(), "wx"), nullptr);
    EXPECT_EQ(openFile((dir_ / "dangling.txt").string(), "wx"), nullptr);
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

// Whatever the umask allows, a file the layer creates is the user's alone.
TEST_F(Files, NewFilesAreTheUsersAlone)
{
    // With a mask of zero the file keeps exactly the bits it was created with. Under a mask of 077
    // even a request for 0666 would show as 0600 and the test would prove nothing.
    const mode_t oldMask = ::umask(0);
    for (const char* mode : {"w", "w+", "a", "a+", "wx"}) {
        // The name differs per mode, so each open really creates its file; an existing one would
        // keep its old permissions.
        const fs::path path = dir_ / (std::string("new-") + mode);
        FilePtr file = openFile(path.string(), mode);
        ASSERT_NE(file, nullptr) << mode;
        closeFile(std::move(file));
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0) << mode;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << mode;
    }
    ::umask(oldMask);
}

// --- temporary directory and names

TEST_F(Files, TempDirectoryIsTmpDir)
{
    EXPECT_EQ(tempDirectory(), dir_.string());
    EXPECT_EQ(pathSeparator(), "/");
    ::setenv("TMPDIR", (dir_ / "gone").c_str(), 1);
    // The variable is changed after a first call in the same test, so an answer remembered from
    // that call would fail here.
    EXPECT_EQ(tempDirectory(), "");
    EXPECT_EQ(tempFileName(), "");
}

TEST_F(Files, TempFileNameCreatesANewEmptyPrivateFileEachCall)
{
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string name = tempFileName();
        ASSERT_FALSE(name.empty());
        const fs::path path(name);
        EXPECT_EQ(path.parent_path(), dir_);
        const std::string file = path.filename().string();
        EXPECT_EQ(file.substr(0, 3), "aax");
        // "aax", six characters that vary and ".tmp" make 13.
        EXPECT_EQ(file.size(), 3u + 6u + 4u);
        EXPECT_EQ(path.extension(), ".tmp");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(fs::file_size(path), 0u);
        struct stat status {};
        ASSERT_EQ(::stat(name.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);
    // Exactly one entry per call: no helper file is left beside the reserved ones.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 20);
}

// The export's path: the reserved name with ".txt" for its last four
// characters, created new beside it.
TEST_F(Files, ExportBesideTheReservedName)
{
    const std::string reserved = tempFileName();
    ASSERT_FALSE(reserved.empty());
    const std::string name = reserved.substr(reserved.rfind(pathSeparator()) + 1);
    // Of the 13 characters the first 9 are kept, so the export shares the stem of the reserved
    // name. That name ends in ".tmp", which leaves the ".txt" one free for "wx".
    const std::string exportPath = tempDirectory() + pathSeparator() + name.substr(0, name.size() - 4) + ".txt";
    FilePtr file = openFile(exportPath, "wx");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(writeFile(*file, "Created with: QuorEnc\r\nCodec Settings: \r\n"), 41u);
    closeFile(std::move(file));
    EXPECT_EQ(readAll(exportPath), "Created with: QuorEnc\r\nCodec Settings: \r\n");
    // Writing the export does not remove the reservation; that is left to the caller.
    EXPECT_TRUE(fs::exists(reserved));
}

} // namespace
