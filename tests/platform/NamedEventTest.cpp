// Named events between real processes: the test process and named_event_peer.
// Every test runs with a runtime directory of its own (XDG_RUNTIME_DIR), so
// that it neither sees nor leaves anything in the user's.

#include "platform/NamedEvent.h"
#include "PeerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// A user id that is not ours; the tests run as root, which may give files to it.
constexpr uid_t kOtherUser = 65534;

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

const auto* const runtimeDirectory = ::testing::AddGlobalTestEnvironment(new PrivateRuntimeDirectory);

// Unique per test and per process, so that concurrent runs (several build
// trees, ctest -j) never share an event.
std::string uniqueName()
{
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '.');
    return "quor-test-" + std::to_string(::getpid()) + "-" + test;
}

std::string uniqueScope()
{
    static int counter = 0;
    return "scope-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Where the events live: the user's event directory, one directory per scope,
// one file per event.
std::string baseDirectory()
{
    return PrivateRuntimeDirectory::path() + "/quor";
}

std::string scopeDirectory(const std::string& scope)
{
    return baseDirectory() + "/" + scope;
}

std::string eventFile(const std::string& scope, const std::string& name)
{
    return scopeDirectory(scope) + "/event-" + name;
}

bool exists(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool segmentExists(const std::string& scope, const std::string& name)
{
    return exists(eventFile(scope, name));
}

// Starts peers that wait on the event without a time limit and returns once
// each of them is blocked in its wait.
std::vector<std::unique_ptr<PeerProcess>> blockedWaiters(const std::string& scope, const std::string& name, int count)
{
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (int i = 0; i < count; ++i) {
        peers.push_back(std::make_unique<PeerProcess>(scope, name, Lines{"open", "wait:-1"}));
        EXPECT_EQ(peers.back()->readLine(), "opened");
        EXPECT_TRUE(peers.back()->waitUntilSleeping());
    }
    return peers;
}

// Index of the first peer that prints a line within the bound, -1 if none.
int firstToSpeak(std::vector<std::unique_ptr<PeerProcess>>& peers, std::string& line)
{
    for (int round = 0; round < 600; ++round) {
        for (std::size_t i = 0; i < peers.size(); ++i) {
            if (std::optional<std::string> spoken = peers[i]->readLine(50ms)) {
                line = *spoken;
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

class NamedEventTest : public ::testing::Test {
protected:
    const std::string scope_ = uniqueScope();
    const std::string name_ = uniqueName();
};

// --- names

TEST_F(NamedEventTest, AcceptsTheSystemsNamesAndNamesUpToTheBound)
{
    EXPECT_TRUE(NamedEvent::isValidName("QUOR_DECODER"));
    EXPECT_TRUE(NamedEvent::isValidName("QUOR_DEMUX"));
    const std::string longest = name_ + std::string(NamedEvent::kMaxNameLength - name_.size(), 'x');
    const NamedEvent event = NamedEvent::create(scope_, longest);
    EXPECT_TRUE(event.isOpen()) << event.error().message();
}

struct Malformed {
    const char* label;
    std::string name;
};

class MalformedName : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedName, IsRejected)
{
    EXPECT_FALSE(NamedEvent::isValidName(GetParam().name));
    const NamedEvent event = NamedEvent::create(uniqueScope(), GetParam().name);
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(NamedEvent, MalformedName,
                         ::testing::Values(Malformed{"Empty", ""}, Malformed{"Slash", "QUOR/DEMUX"},
                                           Malformed{"LeadingSlash", "/QUOR_DEMUX"},
                                           Malformed{"Nul", std::string("QUOR\0DEMUX", 10)},
                                           Malformed{"TooLong", std::string(NamedEvent::kMaxNameLength + 1, 'x')}),
                         [](const auto& testRow) { return std::string(testRow.param.label); });

// --- auto-reset semantics across processes

struct SetsThenPeerWaits {
    const char* label;
    int sets;
    Lines peerActions;
    Lines peerSays;
};

class SetsBeforeAWait : public ::testing::TestWithParam<SetsThenPeerWaits> {};

TEST_P(SetsBeforeAWait, ReleaseOneWaitAndReset)
{
    const SetsThenPeerWaits& row = GetParam();
    const std::string scope = uniqueScope();
    NamedEvent event = NamedEvent::create(scope, uniqueName());
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    EXPECT_FALSE(event.alreadyExisted());
    for (int i = 0; i < row.sets; ++i) {
        ASSERT_TRUE(event.set());
    }
    PeerProcess peer(scope, event.name(), row.peerActions);
    EXPECT_EQ(peer.readRemaining(), row.peerSays);
    EXPECT_EQ(peer.waitForExit(), 0);
    EXPECT_EQ(event.wait(0ms), Result::TimedOut) << "a release was left over";
}

INSTANTIATE_TEST_SUITE_P(
    NamedEvent, SetsBeforeAWait,
    ::testing::Values(
        SetsThenPeerWaits{"NothingSetTimesOut", 0, {"open", "wait:100"}, {"opened", "timeout"}},
        SetsThenPeerWaits{"OneSetWakesOnce", 1, {"open", "wait:100", "wait:100"}, {"opened", "signalled", "timeout"}},
        SetsThenPeerWaits{"TwoSetsWakeOnce", 2, {"open", "wait:100", "wait:100"}, {"opened", "signalled", "timeout"}},
        SetsThenPeerWaits{"ZeroTimeoutTakesASet", 1, {"open", "wait:0", "wait:0"}, {"opened", "signalled", "timeout"}}),
    [](const auto& testRow) { return std::string(testRow.param.label); });

TEST_F(NamedEventTest, SetsFromAnotherProcessReachThisOneAndCountAsOne)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    PeerProcess peer(scope_, name_, {"open", "set", "set"});
    EXPECT_EQ(peer.readRemaining(), (Lines{"opened", "set", "set"}));
    EXPECT_EQ(event.wait(5s), Result::Signalled);
    EXPECT_EQ(event.wait(100ms), Result::TimedOut);
}

TEST_F(NamedEventTest, CreatingAnExistingNameOpensTheSameEvent)
{
    NamedEvent first = NamedEvent::create(scope_, name_);
    NamedEvent second = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    EXPECT_FALSE(first.alreadyExisted());
    EXPECT_TRUE(second.alreadyExisted());
    EXPECT_TRUE(first.set());
    EXPECT_EQ(second.wait(0ms), Result::Signalled);
    EXPECT_EQ(first.wait(0ms), Result::TimedOut);
}

// --- blocked waiters

TEST_F(NamedEventTest, EachSetReleasesOneBlockedWaiter)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    auto peers = blockedWaiters(scope_, name_, 2);

    ASSERT_TRUE(event.set());
    std::string line;
    const int first = firstToSpeak(peers, line);
    ASSERT_NE(first, -1);
    EXPECT_EQ(line, "signalled");
    EXPECT_EQ(event.wait(0ms), Result::TimedOut) << "one set released more than one waiter";

    ASSERT_TRUE(event.set());
    PeerProcess& other = *peers[first == 0 ? 1 : 0];
    EXPECT_EQ(other.readLine(), "signalled");
    EXPECT_EQ(event.wait(0ms), Result::TimedOut);
}

TEST_F(NamedEventTest, SetsInQuickSuccessionReleaseAsManyBlockedWaiters)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    auto peers = blockedWaiters(scope_, name_, 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(event.set());
    }
    for (auto& peer : peers) {
        EXPECT_EQ(peer->readLine(), "signalled");
    }
    EXPECT_EQ(event.wait(0ms), Result::TimedOut);
}

TEST_F(NamedEventTest, WaitersKilledWhileBlockedNeitherTakeNorBlockASet)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    for (auto& ghost : blockedWaiters(scope_, name_, 3)) {
        ghost->kill(SIGKILL);
        ghost->reap();
    }
    ASSERT_TRUE(event.set());
    EXPECT_EQ(event.wait(0ms), Result::Signalled) << "the set went to a killed waiter";

    auto live = blockedWaiters(scope_, name_, 1);
    ASSERT_TRUE(event.set());
    EXPECT_EQ(live.front()->readLine(), "signalled");
}

// --- lifetime

TEST_F(NamedEventTest, LivesWhileAnyProcessHoldsItAndEndsWithTheLast)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    PeerProcess holder(scope_, name_, {"open", "hold", "close"});
    ASSERT_EQ(holder.readLine(), "opened");
    ASSERT_TRUE(event.set());
    event.close();

    event = NamedEvent::create(scope_, name_);
    EXPECT_TRUE(event.alreadyExisted()) << "the peer still holds it";
    EXPECT_EQ(event.wait(0ms), Result::Signalled);
    ASSERT_TRUE(event.set());

    holder.sendLine();
    EXPECT_EQ(holder.readRemaining(), (Lines{"held", "closed"}));
    EXPECT_TRUE(segmentExists(scope_, name_));
    event.close();
    EXPECT_FALSE(segmentExists(scope_, name_)) << "the last holder must remove the event's file";
    event = NamedEvent::create(scope_, name_);
    EXPECT_FALSE(event.alreadyExisted()) << "the last holder closed it";
    EXPECT_EQ(event.wait(0ms), Result::TimedOut) << "a new event starts not signalled";
}

struct KilledHolder {
    const char* label;
    bool reaped;         // false: the killed holder stays a zombie
    bool testHoldsAlong; // the test process holds the event while the peer is killed
};

class KilledHolderTest : public ::testing::TestWithParam<KilledHolder> {};

TEST_P(KilledHolderTest, DoesNotKeepTheEventAlive)
{
    const KilledHolder& row = GetParam();
    const std::string scope = uniqueScope();
    const std::string name = uniqueName();
    PeerProcess peer(scope, name, {"open", "set", "hold"});
    ASSERT_EQ(peer.readLine(), "created");
    ASSERT_EQ(peer.readLine(), "set");
    NamedEvent along;
    if (row.testHoldsAlong) {
        along = NamedEvent::create(scope, name);
        ASSERT_TRUE(along.alreadyExisted());
    }
    peer.kill(SIGKILL);
    if (row.reaped) {
        peer.reap();
    } else {
        ASSERT_TRUE(peer.waitUntilZombie());
    }
    if (row.testHoldsAlong) {
        along.close();
        EXPECT_FALSE(segmentExists(scope, name)) << "the last live holder must remove the event's file";
    }

    const NamedEvent event = NamedEvent::create(scope, name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    EXPECT_FALSE(event.alreadyExisted());
}

INSTANTIATE_TEST_SUITE_P(NamedEvent, KilledHolderTest,
                         ::testing::Values(KilledHolder{"Reaped", true, false}, KilledHolder{"Zombie", false, false},
                                           KilledHolder{"ReapedWhileAnotherHolds", true, true},
                                           KilledHolder{"ZombieWhileAnotherHolds", false, true}),
                         [](const auto& testRow) { return std::string(testRow.param.label); });

// --- creation and removal racing

TEST_F(NamedEventTest, ProcessesCreatingAtOnceEndOnOneEvent)
{
    constexpr int kPeers = 4;
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (int i = 0; i < kPeers; ++i) {
        peers.push_back(std::make_unique<PeerProcess>(scope_, name_, Lines{"hold", "open", "wait:-1"}));
    }
    for (auto& peer : peers) {
        peer->sendLine(); // all start creating at about the same moment
    }
    int created = 0;
    for (auto& peer : peers) {
        EXPECT_EQ(peer->readLine(), "held");
        const std::optional<std::string> opened = peer->readLine();
        created += opened == "created";
        EXPECT_TRUE(opened == "created" || opened == "opened") << opened.value_or("(nothing)");
        EXPECT_TRUE(peer->waitUntilSleeping());
    }
    EXPECT_EQ(created, 1);

    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.alreadyExisted());
    for (int i = 0; i < kPeers; ++i) {
        ASSERT_TRUE(event.set());
    }
    for (auto& peer : peers) {
        EXPECT_EQ(peer->readLine(), "signalled") << "a peer is on another event";
    }
}

TEST_F(NamedEventTest, ThreadsCreatingAndClosingTogetherShareEachRoundsEvent)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 100;
    std::atomic<int> created{0};
    std::atomic<int> signalled{0};
    std::atomic<int> failures{0};
    std::barrier sync(kThreads);
    std::vector<int> createdPerRound(kRounds);
    std::vector<int> signalledPerRound(kRounds);
    auto worker = [&](int index) {
        for (int round = 0; round < kRounds; ++round) {
            NamedEvent event = NamedEvent::create(scope_, name_);
            failures += !event.isOpen();
            created += event.isOpen() && !event.alreadyExisted();
            sync.arrive_and_wait();
            if (index == 0) {
                createdPerRound[round] = created.exchange(0);
                failures += !event.set();
            }
            sync.arrive_and_wait();
            signalled += event.wait(0ms) == Result::Signalled;
            sync.arrive_and_wait();
            if (index == 0) {
                signalledPerRound[round] = signalled.exchange(0);
            }
            event.close();
            sync.arrive_and_wait();
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(worker, i);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(createdPerRound, std::vector<int>(kRounds, 1)) << "rounds must each start a new event";
    EXPECT_EQ(signalledPerRound, std::vector<int>(kRounds, 1)) << "a set must release exactly one wait";
}

TEST_F(NamedEventTest, OpeningAndClosingRacesWithAnotherProcess)
{
    PeerProcess peer(scope_, name_, {"cycle:300"});
    int failures = 0;
    for (int i = 0; i < 300; ++i) {
        failures += !NamedEvent::create(scope_, name_).isOpen();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(peer.readRemaining(), (Lines{"cycled"}));
    EXPECT_EQ(peer.waitForExit(), 0);
}

// --- scopes

TEST_F(NamedEventTest, TheSameNameInTwoScopesIsTwoEvents)
{
    const std::string otherScope = uniqueScope();
    NamedEvent event = NamedEvent::create(scope_, name_);
    NamedEvent other = NamedEvent::create(otherScope, name_);
    ASSERT_TRUE(event.isOpen() && other.isOpen());
    EXPECT_FALSE(other.alreadyExisted());
    auto waiters = blockedWaiters(otherScope, name_, 1);

    ASSERT_TRUE(event.set());
    PeerProcess sameScope(scope_, name_, {"open", "wait:0"});
    EXPECT_EQ(sameScope.readRemaining(), (Lines{"opened", "signalled"}));
    ASSERT_TRUE(other.set());
    EXPECT_EQ(waiters.front()->readLine(), "signalled") << "the set of the other scope went elsewhere";
    EXPECT_EQ(other.wait(0ms), Result::TimedOut);
}

TEST_F(NamedEventTest, LivesInAFileOfItsScopeThatOnlyTheUserMayReach)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    for (const auto& [path, type] : {std::pair{baseDirectory(), S_IFDIR}, std::pair{scopeDirectory(scope_), S_IFDIR},
                                     std::pair{eventFile(scope_, name_), S_IFREG}}) {
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
        EXPECT_EQ(status.st_mode & S_IFMT, type) << path;
        EXPECT_EQ(status.st_uid, ::geteuid()) << path;
        EXPECT_EQ(status.st_mode & 077, 0u) << path;
    }
    event.close();
    EXPECT_FALSE(exists(scopeDirectory(scope_))) << "the last holder leaves no empty directory behind";
}

struct MalformedScopeRow {
    const char* label;
    std::string scope;
};

class MalformedScope : public ::testing::TestWithParam<MalformedScopeRow> {};

TEST_P(MalformedScope, IsRejected)
{
    EXPECT_FALSE(NamedEvent::isValidScope(GetParam().scope));
    const NamedEvent event = NamedEvent::create(GetParam().scope, "QUOR_DEMUX");
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    NamedEvent, MalformedScope,
    ::testing::Values(MalformedScopeRow{"Empty", ""}, MalformedScopeRow{"Dot", "."}, MalformedScopeRow{"DotDot", ".."},
                      MalformedScopeRow{"Slash", "a/b"}, MalformedScopeRow{"Space", "a b"},
                      MalformedScopeRow{"TooLong", std::string(NamedEvent::kMaxScopeLength + 1, 'f')}),
    [](const auto& testRow) { return std::string(testRow.param.label); });

TEST(NamedEventScope, BusIdsAndNamesAreValid)
{
    EXPECT_TRUE(NamedEvent::isValidScope("0123456789abcdef0123456789ABCDEF"));
    EXPECT_TRUE(NamedEvent::isValidScope(std::string(NamedEvent::kMaxScopeLength, 'f')));
    // "." and ".." are names like any other: they do not stand for directories.
    for (const char* name : {".", ".."}) {
        const std::string scope = uniqueScope();
        NamedEvent event = NamedEvent::create(scope, name);
        ASSERT_TRUE(event.isOpen()) << name << ": " << event.error().message();
        EXPECT_TRUE(event.set());
        PeerProcess peer(scope, name, {"open", "wait:0"});
        EXPECT_EQ(peer.readRemaining(), (Lines{"opened", "signalled"})) << name;
    }
}

// --- what killed processes and ended sessions leave behind

TEST(NamedEventSweep, ANewEventClearsAwayAbandonedScopesAndKeepsLiveOnes)
{
    const std::string name = uniqueName();
    const std::string abandoned = uniqueScope();
    const std::string live = uniqueScope();
    {
        PeerProcess killed(abandoned, name, {"open", "hold"});
        ASSERT_EQ(killed.readLine(), "created");
        killed.kill(SIGKILL);
        killed.reap();
    }
    ASSERT_TRUE(segmentExists(abandoned, name)) << "a killed holder cannot remove its file";
    PeerProcess holder(live, name, {"open", "hold"});
    ASSERT_EQ(holder.readLine(), "created");

    const NamedEvent event = NamedEvent::create(uniqueScope(), name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    EXPECT_FALSE(exists(scopeDirectory(abandoned))) << "the abandoned scope is still there";
    EXPECT_TRUE(segmentExists(live, name)) << "an event with a live holder was removed";
    holder.sendLine();
    EXPECT_EQ(holder.readRemaining(), (Lines{"held"}));
}

// --- things put in the place of an event

// The runtime directory stands for the user's; TMPDIR for the temporary
// directory used without one.
class PlacedEnvironment {
public:
    PlacedEnvironment()
    {
        char pattern[] = "/tmp/quor-named-event-place-XXXXXX";
        EXPECT_NE(::mkdtemp(pattern), nullptr);
        path_ = pattern;
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    ~PlacedEnvironment()
    {
        ::setenv("XDG_RUNTIME_DIR", PrivateRuntimeDirectory::path().c_str(), 1);
        ::unsetenv("TMPDIR");
        std::filesystem::remove_all(path_);
    }
    PlacedEnvironment(const PlacedEnvironment&) = delete;
    PlacedEnvironment& operator=(const PlacedEnvironment&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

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
    const char* where; // "base", "scope", "file", or "fallback" (quor-<uid> without a runtime directory)
    Planted what;
};

class PlantedInThePlace : public ::testing::TestWithParam<PlantedRow> {};

// Puts `what` at `path`; `spare` is a directory the test may use for link targets.
void plant(const std::string& path, Planted what, const std::string& spare)
{
    switch (what) {
    case Planted::OtherUsersDirectory:
    case Planted::OpenDirectory:
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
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
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    }
}

TEST_P(PlantedInThePlace, IsRefusedAndLeftAsItIs)
{
    const PlantedRow& row = GetParam();
    const std::string scope = uniqueScope();
    const std::string name = uniqueName();
    PlacedEnvironment environment;
    const std::string where = row.where;
    std::string path;
    if (where == "fallback") {
        ::unsetenv("XDG_RUNTIME_DIR");
        path = environment.path() + "/quor-" + std::to_string(::geteuid());
    } else {
        ::setenv("XDG_RUNTIME_DIR", environment.path().c_str(), 1);
        const std::string base = environment.path() + "/quor";
        path = base;
        if (where != "base") {
            ASSERT_EQ(::mkdir(base.c_str(), 0700), 0);
            path = base + "/" + scope;
        }
        if (where == "file") {
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
            path += "/event-" + name;
        }
    }
    const std::string spare = environment.path() + "/spare";
    ASSERT_EQ(::mkdir(spare.c_str(), 0700), 0);
    ASSERT_NO_FATAL_FAILURE(plant(path, row.what, spare));
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    const NamedEvent event = NamedEvent::create(scope, name);
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::permission_denied) << event.error().message();

    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0) << "the planted object was removed";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(
    NamedEvent, PlantedInThePlace,
    ::testing::Values(PlantedRow{"BaseOfAnotherUser", "base", Planted::OtherUsersDirectory},
                      PlantedRow{"BaseOthersMayEnter", "base", Planted::OpenDirectory},
                      PlantedRow{"BaseLinkedToOwnDirectory", "base", Planted::LinkToOwnDirectory},
                      PlantedRow{"FallbackOfAnotherUser", "fallback", Planted::OtherUsersDirectory},
                      PlantedRow{"FallbackLinkedToOwnDirectory", "fallback", Planted::LinkToOwnDirectory},
                      PlantedRow{"ScopeOfAnotherUser", "scope", Planted::OtherUsersDirectory},
                      PlantedRow{"ScopeLinkedToOwnDirectory", "scope", Planted::LinkToOwnDirectory},
                      PlantedRow{"FileOfAnotherUser", "file", Planted::OtherUsersFile},
                      PlantedRow{"FileOthersMayRead", "file", Planted::OpenFile},
                      PlantedRow{"FileLinkedToOwnFile", "file", Planted::LinkToOwnFile},
                      PlantedRow{"Fifo", "file", Planted::Fifo}),
    [](const auto& testRow) { return std::string(testRow.param.label); });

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
    NamedEvent event = NamedEvent::create(scope, name);
    ::shm_unlink(planted.c_str());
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
    ASSERT_EQ(::mkdir(baseDirectory().c_str(), 0700) == 0 || errno == EEXIST, true);
    ASSERT_EQ(::mkdir(scopeDirectory(scope).c_str(), 0700), 0);
    const int fd = ::open(eventFile(scope, name).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    NamedEvent event = NamedEvent::create(scope, name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    EXPECT_FALSE(event.alreadyExisted());
    EXPECT_TRUE(event.set());
    EXPECT_EQ(event.wait(0ms), Result::Signalled);
}

} // namespace
