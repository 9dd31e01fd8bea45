// Where named events live, what is put there by others, and what killed
// processes leave there. Runs with the runtime directory of NamedEventTest.cpp.

#include "EventTestPlace.h"
#include "PeerProcess.h"
#include "platform/NamedEvent.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using quor::platform::NamedEvent;
using quor::test::PeerProcess;
using Lines = std::vector<std::string>;
using Result = NamedEvent::WaitResult;
using namespace quor::test;

// Checks what a named event looks like on disk and how creating one copes with whatever is already
// in its place. An event is a private file in a directory for its scope, below a base directory
// taken from XDG_RUNTIME_DIR or, without that, below TMPDIR. Tests that redirect these variables
// do so through one guard object, which puts them back when the test ends. Under the runtime
// directory, an object with the wrong owner, mode or type makes creation fail and stays untouched;
// under the temporary directory, creation has to work around it. Peer processes stand for other
// holders, some of them killed.
TEST(NamedEventPlace, IsAFileOfItsScopeThatOnlyTheUserMayReach)
{
    const std::string scope = uniqueScope();
    const std::string name = uniqueName();
    NamedEvent event = NamedEvent::create(scope, name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    for (const auto& [path, type] : {std::pair{baseDirectory(), S_IFDIR}, std::pair{scopeDirectory(scope), S_IFDIR},
                                     std::pair{eventFile(scope, name), S_IFREG}}) {
        // lstat describes the path itself, so a symbolic link to a proper directory would show up
        // as a link and fail the type check.
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
        EXPECT_EQ(status.st_mode & S_IFMT, type) << path;
        EXPECT_EQ(status.st_uid, ::geteuid()) << path;
        // 077 selects the permission bits of group and others: 0700 & 077 is 0, while 0755 & 077
        // is 055 and would fail.
        EXPECT_EQ(status.st_mode & 077, 0u) << path;
    }
    event.close();
    EXPECT_FALSE(exists(scopeDirectory(scope))) << "the last holder leaves no empty directory behind";
}

// --- what killed processes and ended sessions leave behind

TEST(NamedEventSweep, ANewEventClearsAwayAbandonedScopesAndKeepsLiveOnes)
{
    // One name is used in all three scopes, so the scope alone keeps the events apart.
    const std::string name = uniqueName();
    const std::string abandoned = uniqueScope();
    const std::string live = uniqueScope();
    {
        PeerProcess killed(abandoned, name, {"open", "hold"});
        // The peer reports "created" only once its event exists. Killing it before that could
        // leave nothing to clear away.
        ASSERT_EQ(killed.readLine(), "created");
        killed.kill(SIGKILL);
        killed.reap();
    }
    // Without this check, the later expectation that the scope is gone would also pass if the peer
    // had never left anything.
    ASSERT_TRUE(segmentExists(abandoned, name)) << "a killed holder cannot remove its file";
    PeerProcess holder(live, name, {"open", "hold"});
    ASSERT_EQ(holder.readLine(), "created");

    // The new event is made in a third scope, so clearing the abandoned one shows that creation
    // looks beyond its own scope.
    const NamedEvent event = NamedEvent::create(uniqueScope(), name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    EXPECT_FALSE(exists(scopeDirectory(abandoned))) << "the abandoned scope is still there";
    EXPECT_TRUE(segmentExists(live, name)) << "an event with a live holder was removed";
    // The line ends the peer's "hold"; it then prints "held" and finishes, which shows it was
    // alive throughout the sweep.
    holder.sendLine();
    EXPECT_EQ(holder.readRemaining(), (Lines{"held"}));
}

// --- things put in the place of an event

// The runtime directory stands for the user's; TMPDIR for the temporary
// directory used without one.
class PlacedEnvironment {
public:
    // A constructor cannot use the ASSERT macros, because they return from the function on
    // failure; hence the EXPECT. Only TMPDIR is redirected here. Each test sets or unsets
    // XDG_RUNTIME_DIR itself, depending on which of the two places it is about.
    PlacedEnvironment()
    {
        // mkdtemp writes the chosen name over the six X characters, so this must be a modifiable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/quor-named-event-place-XXXXXX";
        EXPECT_NE(::mkdtemp(pattern), nullptr);
        path_ = pattern;
        if (const char* temporary = std::getenv("TMPDIR")) {
            savedTemporary_ = temporary;
        }
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    // XDG_RUNTIME_DIR goes back to the directory shared by the whole test program, whatever the
    // test did to it. Events declared after the guard are destroyed before it, so they close while
    // their directory still exists.
    ~PlacedEnvironment()
    {
        ::setenv("XDG_RUNTIME_DIR", PrivateRuntimeDirectory::path().c_str(), 1);
        // A variable that was unset is unset again, since setting it to an empty string would
        // leave a different environment for later tests.
        if (savedTemporary_) {
            ::setenv("TMPDIR", savedTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        // remove_all deletes a symbolic link itself and does not follow it.
        std::filesystem::remove_all(path_);
    }
    // A copy would restore the environment and delete the directory a second time, while the first
    // guard was still in use.
    PlacedEnvironment(const PlacedEnvironment&) = delete;
    PlacedEnvironment& operator=(const PlacedEnvironment&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    // Empty when TMPDIR was not set at all.
    std::optional<std::string> savedTemporary_;
};

// Each kind is wrong in a single respect. The OtherUsers kinds keep a private mode but change
// owner, the Open kinds belong to the user but let others in, and the links lead to targets that
// would themselves be acceptable.
enum class Planted {
    OtherUsersDirectory,
    OpenDirectory,
    LinkToOwnDirectory,
    OtherUsersFile,
    OpenFile,
    LinkToOwnFile,
    Fifo
};

struct PlantedRow {
    const char* label;
    const char* where; // "base", "scope" or "file"
    Planted what;
};

class PlantedInThePlace : public ::testing::TestWithParam<PlantedRow> {};

// Puts `what` at `path`; `spare` is a directory the test may use for link targets.
void plant(const std::string& path, Planted what, const std::string& spare)
{
    // A failed ASSERT returns from this function only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. The kinds with another owner need the privilege to give files away;
    // without it chown fails and so does the test.
    switch (what) {
    case Planted::OtherUsersDirectory:
    case Planted::OpenDirectory:
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
        // The mode is set by chmod because the umask filters the one given to mkdir: under a umask
        // of 077, asking for 0755 would yield 0700 and nothing would be wrong with the directory.
        ASSERT_EQ(what == Planted::OpenDirectory ? ::chmod(path.c_str(), 0755)
                                                 : ::chown(path.c_str(), kOtherUser, kOtherUser),
                  0);
        break;
    case Planted::LinkToOwnDirectory:
        ASSERT_EQ(::mkdir((spare + "/target").c_str(), 0700), 0);
        ASSERT_EQ(::symlink((spare + "/target").c_str(), path.c_str()), 0);
        break;
    case Planted::OtherUsersFile:
    case Planted::OpenFile: {
        // O_EXCL makes the call fail if something is already there, so the planted file is
        // certainly the one made here.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << path;
        ASSERT_EQ(what == Planted::OpenFile ? ::fchmod(fd, 0644) : ::fchown(fd, kOtherUser, kOtherUser), 0);
        ::close(fd);
        break;
    }
    case Planted::LinkToOwnFile: {
        const int fd = ::open((spare + "/target").c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        ASSERT_EQ(::symlink((spare + "/target").c_str(), path.c_str()), 0);
        break;
    }
    case Planted::Fifo:
        // Owner and mode are what an event's file should have; only the type is wrong.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    }
}

TEST_P(PlantedInThePlace, IsRefusedAndLeftAsItIs)
{
    // Everything above the planted object is created properly with mode 0700, so a refusal can
    // only come from the object itself.
    const PlantedRow& row = GetParam();
    const std::string scope = uniqueScope();
    const std::string name = uniqueName();
    PlacedEnvironment environment;
    const std::string where = row.where;
    ::setenv("XDG_RUNTIME_DIR", environment.path().c_str(), 1);
    const std::string base = environment.path() + "/quor";
    std::string path = base;
    // The levels build on each other. "base" stops at <dir>/quor, "scope" goes on to
    // <dir>/quor/<scope>, and "file" passes through both branches to
    // <dir>/quor/<scope>/event-<name>.
    if (where != "base") {
        ASSERT_EQ(::mkdir(base.c_str(), 0700), 0);
        path = base + "/" + scope;
    }
    if (where == "file") {
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        path += "/event-" + name;
    }
    const std::string spare = environment.path() + "/spare";
    ASSERT_EQ(::mkdir(spare.c_str(), 0700), 0);
    ASSERT_NO_FATAL_FAILURE(plant(path, row.what, spare));
    struct stat before {};
    // For the link rows this records the link and not its target.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    const NamedEvent event = NamedEvent::create(scope, name);
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::permission_denied) << event.error().message();
    // The reported place is the very object that was refused, at whichever of the three levels it
    // lies.
    EXPECT_EQ(event.errorPlace(), path);

    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0) << "the planted object was removed";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    // st_mode holds the file type along with the permission bits, so this catches both a changed
    // type and a mode tightened by creation.
    EXPECT_EQ(after.st_mode, before.st_mode);
}

// The labels become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(NamedEvent, PlantedInThePlace,
                         ::testing::Values(PlantedRow{"BaseOfAnotherUser", "base", Planted::OtherUsersDirectory},
                                           PlantedRow{"BaseOthersMayEnter", "base", Planted::OpenDirectory},
                                           PlantedRow{"BaseLinkedToOwnDirectory", "base", Planted::LinkToOwnDirectory},
                                           PlantedRow{"ScopeOfAnotherUser", "scope", Planted::OtherUsersDirectory},
                                           PlantedRow{"ScopeLinkedToOwnDirectory", "scope",
                                                      Planted::LinkToOwnDirectory},
                                           PlantedRow{"FileOfAnotherUser", "file", Planted::OtherUsersFile},
                                           PlantedRow{"FileOthersMayRead", "file", Planted::OpenFile},
                                           PlantedRow{"FileLinkedToOwnFile", "file", Planted::LinkToOwnFile},
                                           PlantedRow{"Fifo", "file", Planted::Fifo}),
                         [](const auto& testRow) { return std::string(testRow.param.label); });

// --- without a runtime directory: the temporary directory, open to every user

// What another user may put in the temporary directory before the user's
// events are made there: under the fixed name quor-<uid> that an earlier
// version used, or under a name of the user's folders.
struct TemporaryPlantRow {
    const char* label;
    const char* name; // "fixed", or "pattern" (quor-<uid>-XXXXXX, holding the scope's directory)
    Planted what;
};

class PlantedInTheTemporaryDirectory : public ::testing::TestWithParam<TemporaryPlantRow> {};

TEST_P(PlantedInTheTemporaryDirectory, DoesNotKeepTheEventsFromWorkingBetweenProcesses)
{
    const TemporaryPlantRow& row = GetParam();
    const std::string scope = uniqueScope();
    const std::string name = uniqueName();
    PlacedEnvironment environment;
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string uid = std::to_string(::geteuid());
    // For user id 1000 the path ends in /quor-1000 or /quor-1000-AAAAAA, the latter having the
    // shape of a folder name already filled in.
    const std::string path =
        environment.path() + (std::string(row.name) == "fixed" ? "/quor-" + uid : "/quor-" + uid + "-AAAAAA");
    const std::string spare = environment.path() + "/spare";
    ASSERT_EQ(::mkdir(spare.c_str(), 0700), 0);
    ASSERT_NO_FATAL_FAILURE(plant(path, row.what, spare));
    if (std::string(row.name) == "pattern") {
        // The scope's directory in it, so that it looks like the one to use.
        ASSERT_EQ(::mkdir((path + "/" + scope).c_str(), 0700), 0);
        // The inner directory belongs to the other user in both "pattern" rows, even where the
        // folder around it is the user's own.
        ASSERT_EQ(::chown((path + "/" + scope).c_str(), kOtherUser, kOtherUser), 0);
    }
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    NamedEvent event = NamedEvent::create(scope, name);
    ASSERT_TRUE(event.isOpen()) << event.error().message() << " at " << event.errorPlace();
    // The set is made before the peer starts and stays pending, so the peer's zero-length wait
    // needs no timing.
    ASSERT_TRUE(event.set());
    PeerProcess peer(scope, name, {"open", "wait:0"});
    // "opened" instead of "created" shows that the peer found an existing event, and "signalled"
    // that it is the one set here.
    EXPECT_EQ(peer.readRemaining(), (Lines{"opened", "signalled"})) << "the other process found another event";

    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0) << "the planted object was removed";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    event.close();
    std::size_t left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(environment.path())) {
        // The comparison adds 0 or 1. A planted "pattern" folder matches the prefix and is
        // excluded by its path; the fixed name quor-<uid> lacks the final dash and does not match.
        left += entry.path().filename().string().starts_with("quor-" + uid + "-") && entry.path() != path;
    }
    EXPECT_EQ(left, 0u) << "the event's folder stayed when its last event closed";
}

INSTANTIATE_TEST_SUITE_P(
    NamedEvent, PlantedInTheTemporaryDirectory,
    ::testing::Values(TemporaryPlantRow{"FixedNameOfAnotherUser", "fixed", Planted::OtherUsersDirectory},
                      TemporaryPlantRow{"FixedNameOthersMayEnter", "fixed", Planted::OpenDirectory},
                      TemporaryPlantRow{"FixedNameLinkedToOwnDirectory", "fixed", Planted::LinkToOwnDirectory},
                      TemporaryPlantRow{"FixedNameAFile", "fixed", Planted::OtherUsersFile},
                      TemporaryPlantRow{"FolderNameOfAnotherUser", "pattern", Planted::OtherUsersDirectory},
                      TemporaryPlantRow{"FolderNameOthersMayEnter", "pattern", Planted::OpenDirectory}),
    [](const auto& testRow) { return std::string(testRow.param.label); });

TEST(NamedEventSweep, ANewEventClearsAwayTheFoldersKilledProcessesLeftInTheTemporaryDirectory)
{
    PlacedEnvironment environment;
    ::unsetenv("XDG_RUNTIME_DIR");
    // Counts the folders of this user's events by prefix, whichever scope they belong to.
    const auto folders = [&environment] {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(environment.path())) {
            count += entry.path().filename().string().starts_with("quor-" + std::to_string(::geteuid()) + "-");
        }
        return count;
    };
    const std::string name = uniqueName();
    {
        PeerProcess killed(uniqueScope(), name, {"open", "hold"});
        ASSERT_EQ(killed.readLine(), "created");
        killed.kill(SIGKILL);
        killed.reap();
    }
    ASSERT_EQ(folders(), 1u) << "a killed holder cannot remove its folder";
    const NamedEvent event = NamedEvent::create(uniqueScope(), name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    // One folder before and one after: the new event adds its own and the abandoned one goes.
    // Without the sweep the count would be 2.
    EXPECT_EQ(folders(), 1u) << "the abandoned folder is still there beside the new event's";
}

TEST(NamedEventPlace, WithoutAnyPlaceSaysWhichDirectoryFailedAndWhy)
{
    PlacedEnvironment environment;
    ::unsetenv("XDG_RUNTIME_DIR");
    // TMPDIR is pointed at a regular file, so nothing can be created below it and the system
    // reports ENOTDIR.
    const std::string file = environment.path() + "/not-a-directory";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ::setenv("TMPDIR", file.c_str(), 1);
    const NamedEvent event = NamedEvent::create(uniqueScope(), uniqueName());
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::not_a_directory) << event.error().message();
    // The error names the configured directory itself, not a path that was to be made inside it.
    EXPECT_EQ(event.errorPlace(), file);
}

TEST(PlantedEvent, InTheSharedMemoryOfAllUsersDoesNotKeepTheUsersEventFromWorking)
{
    // /dev/shm is open to every user, who may take a predictable name there
    // before the user does.
    const std::string name = uniqueName();
    const std::string planted = "/quor-event-" + std::to_string(::geteuid()) + "-" + name;
    const int fd = ::shm_open(planted.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchown(fd, kOtherUser, kOtherUser), 0);
    ::close(fd);
    const std::string scope = uniqueScope();
    // The planted object still exists during this call and is unlinked only afterwards.
    NamedEvent event = NamedEvent::create(scope, name);
    ::shm_unlink(planted.c_str());
    // This check follows the unlink because a failed ASSERT leaves the test at once, and the
    // planted object would outlive it in shared memory.
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    ASSERT_TRUE(event.set());
    PeerProcess peer(scope, name, {"open", "wait:0"});
    EXPECT_EQ(peer.readRemaining(), (Lines{"opened", "signalled"}));
}

TEST(PlantedEvent, AnUnfinishedFileOfTheUserIsReplaced)
{
    // What a creator killed half-way leaves: the user's file, never made ready.
    const std::string scope = uniqueScope();
    const std::string name = uniqueName();
    // An earlier test may have left the base directory, so EEXIST is accepted. The scope is new,
    // so its directory must not exist yet.
    ASSERT_EQ(::mkdir(baseDirectory().c_str(), 0700) == 0 || errno == EEXIST, true);
    ASSERT_EQ(::mkdir(scopeDirectory(scope).c_str(), 0700), 0);
    // The file is empty but has the right owner, type and mode, so only its missing content tells
    // it from a usable event.
    const int fd = ::open(eventFile(scope, name).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    NamedEvent event = NamedEvent::create(scope, name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    // The leftover does not count as an existing event: the caller is told that it created this
    // one.
    EXPECT_FALSE(event.alreadyExisted());
    EXPECT_TRUE(event.set());
    EXPECT_EQ(event.wait(0ms), Result::Signalled);
}

} // namespace
