// Named events between real processes: the test process and named_event_peer.
// Every test runs with a runtime directory of its own (XDG_RUNTIME_DIR), so
// that it neither sees nor leaves anything in the user's.

#include "platform/NamedEvent.h"
#include "EventTestPlace.h"
#include "PeerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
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
using namespace quor::test;

// Checks the event's behaviour between processes and threads: a set is kept until one wait takes
// it, repeated sets without a waiter count once, and the event ends with its last live holder. The
// test process drives peers through lists of actions and reads back one line for each, which also
// serves to order the steps between processes. Tests with blocked waiters first make sure that the
// peers sleep in their waits, since a set made earlier could merge with another. The environment
// registered here applies to the whole program; GoogleTest owns the object and deletes it, hence
// the plain new.
const auto* const runtimeDirectory = ::testing::AddGlobalTestEnvironment(new PrivateRuntimeDirectory);

// Starts peers that wait on the event without a time limit and returns once
// each of them is blocked in its wait.
std::vector<std::unique_ptr<PeerProcess>> blockedWaiters(const std::string& scope, const std::string& name, int count)
{
    // Peers are started one after another, each asleep before the next begins. Failures are
    // recorded with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (int i = 0; i < count; ++i) {
        peers.push_back(std::make_unique<PeerProcess>(scope, name, Lines{"open", "wait:-1"}));
        EXPECT_EQ(peers.back()->readLine(), "opened");
        // After "opened" the wait is the peer's only remaining action, so a sleeping peer is one
        // blocked in that wait.
        EXPECT_TRUE(peers.back()->waitUntilSleeping());
    }
    return peers;
}

// Index of the first peer that prints a line within the bound, -1 if none.
int firstToSpeak(std::vector<std::unique_ptr<PeerProcess>>& peers, std::string& line)
{
    // Each silent peer costs 50 ms a round, so the bound grows with their number: two peers give
    // 600 * 2 * 50 ms, or 60 seconds.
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

// GoogleTest builds a new fixture for each test, so no two tests share a scope or a name.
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
    // The padding brings the name to exactly kMaxNameLength: a name of 20 characters gets
    // kMaxNameLength - 20 times 'x'. The generated name must not be longer than the bound, or the
    // unsigned subtraction would wrap around.
    const std::string longest = name_ + std::string(NamedEvent::kMaxNameLength - name_.size(), 'x');
    // Creating the event as well shows that the longest name still works once it is part of a file
    // name.
    const NamedEvent event = NamedEvent::create(scope_, longest);
    EXPECT_TRUE(event.isOpen()) << event.error().message();
}

struct Malformed {
    const char* label;
    // A std::string and not a C string, because one row has a zero byte in the middle.
    std::string name;
};

class MalformedName : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedName, IsRejected)
{
    EXPECT_FALSE(NamedEvent::isValidName(GetParam().name));
    // The check and the creation are tested separately, since create must refuse such a name even
    // if the caller never asked isValidName.
    const NamedEvent event = NamedEvent::create(uniqueScope(), GetParam().name);
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::invalid_argument);
}

// The explicit length of 10 covers four letters, the zero byte and five letters. Without it the
// string would end at "QUOR", which has nothing wrong with it.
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
    // One line for each action, in order. The first is "opened" because the test process has
    // already created the event.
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
    // All sets happen before the peer exists, so there is no waiter to hand them to and they can
    // only leave the event signalled.
    for (int i = 0; i < row.sets; ++i) {
        ASSERT_TRUE(event.set());
    }
    PeerProcess peer(scope, event.name(), row.peerActions);
    EXPECT_EQ(peer.readRemaining(), row.peerSays);
    EXPECT_EQ(peer.waitForExit(), 0);
    // A zero wait takes a pending set if there is one, so a timeout proves that the peer used up
    // everything.
    EXPECT_EQ(event.wait(0ms), Result::TimedOut) << "a release was left over";
}

// In the row with two sets the second finds the event already signalled and adds nothing: the
// first wait succeeds and the second times out, just as with one set.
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
    // Reading to the end of the output first ensures that both sets are done before this process
    // waits. Otherwise the first wait could take one set and the second wait the other.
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
    // Both handles share one state: the wait through the second takes the set made through the
    // first, and nothing remains for the first.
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
    // Which of the two waiters wakes is not fixed, so the test asks both and goes on with the
    // other one.
    const int first = firstToSpeak(peers, line);
    ASSERT_NE(first, -1);
    EXPECT_EQ(line, "signalled");
    EXPECT_EQ(event.wait(0ms), Result::TimedOut) << "one set released more than one waiter";

    ASSERT_TRUE(event.set());
    // With two peers, the one still blocked has the other index.
    PeerProcess& other = *peers[first == 0 ? 1 : 0];
    EXPECT_EQ(other.readLine(), "signalled");
    EXPECT_EQ(event.wait(0ms), Result::TimedOut);
}

TEST_F(NamedEventTest, SetsInQuickSuccessionReleaseAsManyBlockedWaiters)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    auto peers = blockedWaiters(scope_, name_, 3);
    // Three sets here release three waiters, although several sets without waiters count as one.
    // Each set must therefore be handed to a waiter that is already blocked, even if that waiter
    // has not run yet.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(event.set());
    }
    for (auto& peer : peers) {
        EXPECT_EQ(peer->readLine(), "signalled");
    }
    EXPECT_EQ(event.wait(0ms), Result::TimedOut);
}

// A waiting thread that nothing sets is ended at once through its handle,
// while another process's waiter on the same event stays and gets the next set.
TEST_F(NamedEventTest, InterruptingEndsThisHandlesWaitWithoutTakingASet)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    auto peers = blockedWaiters(scope_, name_, 1);
    // Stays 0 until the new thread has stored its id, which the check below treats as not
    // sleeping.
    std::atomic<pid_t> thread{0};
    // The async policy guarantees a separate thread. It stores its kernel thread id because that
    // is the name of its entry in /proc.
    auto waited = std::async(std::launch::async, [&] {
        thread = static_cast<pid_t>(::gettid());
        return event.wait(NamedEvent::kInfinite);
    });
    // Interrupted while it sleeps in the wait, not before.
    const auto sleeping = [&] {
        std::ifstream stat("/proc/self/task/" + std::to_string(thread.load()) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The line has the form "123 (name) S ...". The name may itself contain spaces or
        // parentheses, so the search is for the last ')', and the state letter stands two
        // characters after it. 'S' means an interruptible sleep.
        const std::size_t end = text.rfind(')');
        return thread != 0 && end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'S';
    };
    // Up to 500 polls 10 ms apart, so about five seconds for the thread to fall asleep.
    for (int i = 0; i < 500 && !sleeping(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(sleeping());

    event.interruptWaits();
    ASSERT_EQ(waited.wait_for(5s), std::future_status::ready) << "the wait went on";
    EXPECT_EQ(waited.get(), Result::Interrupted);
    // The interruption lasts: a later wait through this handle ends the same way and does not time
    // out.
    EXPECT_EQ(event.wait(0ms), Result::Interrupted);

    // The handle can still set the event, and the set reaches the peer, whose wait the
    // interruption did not touch.
    ASSERT_TRUE(event.set());
    EXPECT_EQ(peers.front()->readLine(), "signalled");
}

TEST_F(NamedEventTest, WaitersKilledWhileBlockedNeitherTakeNorBlockASet)
{
    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    // The loop keeps the returned vector alive until it ends, so each peer is killed and reaped
    // while its object still exists.
    for (auto& ghost : blockedWaiters(scope_, name_, 3)) {
        ghost->kill(SIGKILL);
        ghost->reap();
    }
    ASSERT_TRUE(event.set());
    // The three dead waiters must not count as receivers: the set has to stay available to this
    // process.
    EXPECT_EQ(event.wait(0ms), Result::Signalled) << "the set went to a killed waiter";

    // The same again with a live waiter, which must get the very next set and not one used up on
    // behalf of the dead.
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
    // Set and then closed by this process: the set has to survive in the event that the peer keeps
    // alive.
    ASSERT_TRUE(event.set());
    event.close();

    event = NamedEvent::create(scope_, name_);
    EXPECT_TRUE(event.alreadyExisted()) << "the peer still holds it";
    EXPECT_EQ(event.wait(0ms), Result::Signalled);
    // This set is deliberately left untaken, so that the timeout at the end shows that a new event
    // does not inherit it.
    ASSERT_TRUE(event.set());

    holder.sendLine();
    EXPECT_EQ(holder.readRemaining(), (Lines{"held", "closed"}));
    // The peer has closed its handle, but this process still holds the event, so the file must
    // remain.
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
    // "created" shows that the peer came first, so in the rows without a second holder it is the
    // only one.
    ASSERT_EQ(peer.readLine(), "created");
    ASSERT_EQ(peer.readLine(), "set");
    // Holds no event until it is assigned, which happens only in the rows where the test process
    // holds along.
    NamedEvent along;
    if (row.testHoldsAlong) {
        along = NamedEvent::create(scope, name);
        ASSERT_TRUE(along.alreadyExisted());
    }
    peer.kill(SIGKILL);
    // A zombie keeps its process id until it is reaped, so a mere test for the id's existence
    // would take it for a live holder. Both states are covered for that reason.
    if (row.reaped) {
        peer.reap();
    } else {
        ASSERT_TRUE(peer.waitUntilZombie());
    }
    if (row.testHoldsAlong) {
        // This close must recognise that the remaining holder is dead and remove the file itself,
        // as nobody else will.
        along.close();
        EXPECT_FALSE(segmentExists(scope, name)) << "the last live holder must remove the event's file";
    }

    const NamedEvent event = NamedEvent::create(scope, name);
    ASSERT_TRUE(event.isOpen()) << event.error().message();
    // Nothing of the killed holder's event may be taken over, so this process has to be its
    // creator.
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
        // With "hold" first, the peers are all started before any of them creates, and the lines
        // sent afterwards release them close together.
        peers.push_back(std::make_unique<PeerProcess>(scope_, name_, Lines{"hold", "open", "wait:-1"}));
    }
    for (auto& peer : peers) {
        peer->sendLine(); // all start creating at about the same moment
    }
    int created = 0;
    for (auto& peer : peers) {
        EXPECT_EQ(peer->readLine(), "held");
        const std::optional<std::string> opened = peer->readLine();
        // Adds 1 for the process that created the event. An empty optional, from a peer that said
        // nothing, compares unequal and adds 0.
        created += opened == "created";
        EXPECT_TRUE(opened == "created" || opened == "opened") << opened.value_or("(nothing)");
        // All peers must be blocked before the sets below, or sets without a waiter would merge
        // and leave some peers asleep.
        EXPECT_TRUE(peer->waitUntilSleeping());
    }
    EXPECT_EQ(created, 1);

    NamedEvent event = NamedEvent::create(scope_, name_);
    ASSERT_TRUE(event.alreadyExisted());
    // Four sets for four waiters. If a peer had ended up on a separate event, none of these would
    // reach it and its line would be missing.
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
    // Four meetings divide each round: all have created, one has set, all have waited, all have
    // closed. No thread enters a phase while another is still in the one before.
    std::barrier sync(kThreads);
    std::vector<int> createdPerRound(kRounds);
    std::vector<int> signalledPerRound(kRounds);
    auto worker = [&](int index) {
        for (int round = 0; round < kRounds; ++round) {
            NamedEvent event = NamedEvent::create(scope_, name_);
            // Failures are counted, not asserted: a failed ASSERT would leave the worker, and the
            // others would then wait forever at the barrier for the missing thread.
            failures += !event.isOpen();
            created += event.isOpen() && !event.alreadyExisted();
            sync.arrive_and_wait();
            if (index == 0) {
                // exchange reads the round's count and resets it for the next one. The other
                // threads are on their way to the next barrier and do not touch the counter
                // meanwhile. Only thread 0 writes the vectors, and they are read after the joins.
                createdPerRound[round] = created.exchange(0);
                failures += !event.set();
            }
            sync.arrive_and_wait();
            // All six threads try at once without waiting, and exactly one of them may take the
            // single set.
            signalled += event.wait(0ms) == Result::Signalled;
            sync.arrive_and_wait();
            if (index == 0) {
                signalledPerRound[round] = signalled.exchange(0);
            }
            event.close();
            // Nobody creates again until every handle is closed, so each round must begin with a
            // new event.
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
    // The expected vector is one hundred ones: in every round one thread created the event and the
    // other five opened it.
    EXPECT_EQ(createdPerRound, std::vector<int>(kRounds, 1)) << "rounds must each start a new event";
    EXPECT_EQ(signalledPerRound, std::vector<int>(kRounds, 1)) << "a set must release exactly one wait";
}

TEST_F(NamedEventTest, OpeningAndClosingRacesWithAnotherProcess)
{
    PeerProcess peer(scope_, name_, {"cycle:300"});
    int failures = 0;
    for (int i = 0; i < 300; ++i) {
        // The temporary is destroyed at the end of the statement, so each pass opens and closes at
        // once. Opening may thus meet a file the peer is just removing, and must succeed all the
        // same.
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
    // The waiter in the other scope is blocked before the first set, so a set that crossed scopes
    // would wake it.
    auto waiters = blockedWaiters(otherScope, name_, 1);

    ASSERT_TRUE(event.set());
    PeerProcess sameScope(scope_, name_, {"open", "wait:0"});
    // A peer in the first scope takes the first set, which shows that it stayed there.
    EXPECT_EQ(sameScope.readRemaining(), (Lines{"opened", "signalled"}));
    ASSERT_TRUE(other.set());
    EXPECT_EQ(waiters.front()->readLine(), "signalled") << "the set of the other scope went elsewhere";
    // The blocked waiter took the second set, so nothing is left in the other scope either.
    EXPECT_EQ(other.wait(0ms), Result::TimedOut);
}
struct MalformedScopeRow {
    const char* label;
    std::string scope;
};

class MalformedScope : public ::testing::TestWithParam<MalformedScopeRow> {};

TEST_P(MalformedScope, IsRejected)
{
    EXPECT_FALSE(NamedEvent::isValidScope(GetParam().scope));
    // The name is a valid one, so the error can only be due to the scope.
    const NamedEvent event = NamedEvent::create(GetParam().scope, "QUOR_DEMUX");
    EXPECT_FALSE(event.isOpen());
    EXPECT_EQ(event.error(), std::errc::invalid_argument);
}

// A scope becomes a directory name, so "." and ".." would lead to the base directory or its
// parent, and a slash to a deeper path.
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
        // A name is only part of a file name, after the prefix "event-". The files here are
        // "event-." and "event-..", which are ordinary entries.
        const std::string scope = uniqueScope();
        NamedEvent event = NamedEvent::create(scope, name);
        ASSERT_TRUE(event.isOpen()) << name << ": " << event.error().message();
        EXPECT_TRUE(event.set());
        // Opening from a second process shows that such a name leads both to the same event, and
        // not merely that creation succeeds.
        PeerProcess peer(scope, name, {"open", "wait:0"});
        EXPECT_EQ(peer.readRemaining(), (Lines{"opened", "signalled"})) << name;
    }
}
} // namespace
