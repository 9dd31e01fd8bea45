// Named events between real processes: the test process and named_event_peer.

#include "platform/NamedEvent.h"
#include "PeerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using quor::platform::NamedEvent;
using quor::test::PeerProcess;
using Lines = std::vector<std::string>;
using Result = NamedEvent::WaitResult;

// Unique per test and per process, so that concurrent runs (several build
// trees, ctest -j) never share an event.
std::string uniqueName()
{
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '.');
    return "quor-test-" + std::to_string(::getpid()) + "-" + test;
}

// The shared memory object behind an event is "/quor-event-<uid>-<name>".
std::string shmNameOf(const std::string& name)
{
    return "/quor-event-" + std::to_string(::geteuid()) + "-" + name;
}

bool segmentExists(const std::string& name)
{
    const int fd = ::shm_open(shmNameOf(name).c_str(), O_RDONLY, 0);
    if (fd >= 0) {
        ::close(fd);
    }
    return fd >= 0;
}

// Starts peers that wait on the event without a time limit and returns once
// each of them is blocked in its wait.
std::vector<std::unique_ptr<PeerProcess>> blockedWaiters(const std::string& name, int count)
{
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (int i = 0; i < count; ++i) {
        peers.push_back(std::make_unique<PeerProcess>(name, Lines{"open", "wait:-1"}));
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
    const std::string name_ = uniqueName();
};

// --- names

TEST_F(NamedEventTest, AcceptsTheSystemsNamesAndNamesUpToTheBound)
{
    EXPECT_TRUE(NamedEvent::isValidName("QUOR_DECODER"));
    EXPECT_TRUE(NamedEvent::isValidName("QUOR_DEMUX"));
    const std::string longest = name_ + std::string(NamedEvent::kMaxNameLength - name_.size(), 'x');
    const NamedEvent event = NamedEvent::create(longest);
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
    const NamedEvent event = NamedEvent::create(GetParam().name);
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
    NamedEvent event = NamedEvent::create(uniqueName());
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    EXPECT_FALSE(event.alreadyExisted());
    for (int i = 0; i < row.sets; ++i) {
        ASSERT_TRUE(event.set());
    }
    PeerProcess peer(event.name(), row.peerActions);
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
    NamedEvent event = NamedEvent::create(name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    PeerProcess peer(name_, {"open", "set", "set"});
    EXPECT_EQ(peer.readRemaining(), (Lines{"opened", "set", "set"}));
    EXPECT_EQ(event.wait(5s), Result::Signalled);
    EXPECT_EQ(event.wait(100ms), Result::TimedOut);
}

TEST_F(NamedEventTest, CreatingAnExistingNameOpensTheSameEvent)
{
    NamedEvent first = NamedEvent::create(name_);
    NamedEvent second = NamedEvent::create(name_);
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
    NamedEvent event = NamedEvent::create(name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    auto peers = blockedWaiters(name_, 2);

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
    NamedEvent event = NamedEvent::create(name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    auto peers = blockedWaiters(name_, 3);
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
    NamedEvent event = NamedEvent::create(name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    for (auto& ghost : blockedWaiters(name_, 3)) {
        ghost->kill(SIGKILL);
        ghost->reap();
    }
    ASSERT_TRUE(event.set());
    EXPECT_EQ(event.wait(0ms), Result::Signalled) << "the set went to a killed waiter";

    auto live = blockedWaiters(name_, 1);
    ASSERT_TRUE(event.set());
    EXPECT_EQ(live.front()->readLine(), "signalled");
}

// --- lifetime

TEST_F(NamedEventTest, LivesWhileAnyProcessHoldsItAndEndsWithTheLast)
{
    NamedEvent event = NamedEvent::create(name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    PeerProcess holder(name_, {"open", "hold", "close"});
    ASSERT_EQ(holder.readLine(), "opened");
    ASSERT_TRUE(event.set());
    event.close();

    event = NamedEvent::create(name_);
    EXPECT_TRUE(event.alreadyExisted()) << "the peer still holds it";
    EXPECT_EQ(event.wait(0ms), Result::Signalled);
    ASSERT_TRUE(event.set());

    holder.sendLine();
    EXPECT_EQ(holder.readRemaining(), (Lines{"held", "closed"}));
    EXPECT_TRUE(segmentExists(name_));
    event.close();
    EXPECT_FALSE(segmentExists(name_)) << "the last holder must remove the shared memory";
    event = NamedEvent::create(name_);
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
    const std::string name = uniqueName();
    PeerProcess peer(name, {"open", "set", "hold"});
    ASSERT_EQ(peer.readLine(), "created");
    ASSERT_EQ(peer.readLine(), "set");
    NamedEvent along;
    if (row.testHoldsAlong) {
        along = NamedEvent::create(name);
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
        EXPECT_FALSE(segmentExists(name)) << "the last live holder must remove the shared memory";
    }

    const NamedEvent event = NamedEvent::create(name);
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
        peers.push_back(std::make_unique<PeerProcess>(name_, Lines{"hold", "open", "wait:-1"}));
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

    NamedEvent event = NamedEvent::create(name_);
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
            NamedEvent event = NamedEvent::create(name_);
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
    PeerProcess peer(name_, {"cycle:300"});
    int failures = 0;
    for (int i = 0; i < 300; ++i) {
        failures += !NamedEvent::create(name_).isOpen();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(peer.readRemaining(), (Lines{"cycled"}));
    EXPECT_EQ(peer.waitForExit(), 0);
}

// --- segments left by others

class ForeignSegment : public ::testing::Test {
protected:
    void TearDown() override { ::shm_unlink(shmName_.c_str()); }

    void plant(mode_t mode)
    {
        const int fd = ::shm_open(shmName_.c_str(), O_RDWR | O_CREAT | O_EXCL, mode);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fchmod(fd, mode), 0);
        ::close(fd);
    }

    const std::string name_ = uniqueName();
    const std::string shmName_ = shmNameOf(name_);
};

TEST_F(ForeignSegment, OneOthersMayAccessIsRefused)
{
    plant(0644);
    const NamedEvent event = NamedEvent::create(name_);
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::permission_denied);
}

TEST_F(ForeignSegment, OneWhoseCreatorDiedBeforeSettingItUpIsReplaced)
{
    plant(0600);
    NamedEvent event = NamedEvent::create(name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    EXPECT_FALSE(event.alreadyExisted());
    EXPECT_TRUE(event.set());
    EXPECT_EQ(event.wait(0ms), Result::Signalled);
}

} // namespace
