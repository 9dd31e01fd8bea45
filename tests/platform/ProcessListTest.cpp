/*
 * Checks ProcessList against real processes: the test program itself, children forked for the
 * purpose, and numbers that name no single process. Each child is first brought into a known state
 * (running, ended but unreaped, or reaped), and then the snapshot, isRunning and startTime must
 * agree about it. Children left unreaped for the questions are reaped at the end of the test.
 */
#include "platform/ProcessList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using quor::platform::ProcessList;

// A failed snapshot is recorded as a failure here, so the false it returns cannot let an
// EXPECT_FALSE(contains(...)) pass unnoticed.
bool contains(int pid)
{
    const std::optional<ProcessList> list = ProcessList::snapshot();
    EXPECT_TRUE(list.has_value());
    return list && list->contains(pid);
}

// A child that ends at once; the caller reaps it.
pid_t startEndingChild()
{
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of output buffers copied from the test
    // program.
    if (child == 0) {
        ::_exit(0);
    }
    return child;
}

// Waits, bounded, until the child has ended without reaping it.
bool waitUntilZombie(pid_t child)
{
    for (int i = 0; i < 6000; ++i) {
        siginfo_t info{};
        // WNOWAIT leaves the child a zombie. With WNOHANG the call also returns 0 when nothing has
        // ended yet, so the zeroed si_pid tells the two apart.
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == child) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(ProcessList, SeesThisProcessRunning)
{
    EXPECT_TRUE(contains(::getpid()));
    EXPECT_TRUE(ProcessList::isRunning(::getpid()));
    EXPECT_TRUE(ProcessList::startTime(::getpid()).has_value());
}

TEST(ProcessList, SnapshotIsSortedWithoutDuplicates)
{
    const std::optional<ProcessList> list = ProcessList::snapshot();
    ASSERT_TRUE(list);
    EXPECT_GT(list->ids().size(), 1U);
    // Finds the first neighbours with left >= right: 3, 5, 5 would stop at the pair of fives.
    // Reaching the end means strictly ascending.
    EXPECT_TRUE(std::adjacent_find(list->ids().begin(), list->ids().end(), std::greater_equal<>()) ==
                list->ids().end());
}

TEST(ProcessList, AReapedChildIsGone)
{
    const pid_t child = startEndingChild();
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(ProcessList::isRunning(child));
    EXPECT_FALSE(contains(child));
    EXPECT_FALSE(ProcessList::startTime(child).has_value());
}

TEST(ProcessList, AZombieChildDoesNotCountAsRunning)
{
    const pid_t child = startEndingChild();
    ASSERT_GT(child, 0);
    ASSERT_TRUE(waitUntilZombie(child));
    EXPECT_FALSE(ProcessList::isRunning(child));
    EXPECT_FALSE(contains(child));
    EXPECT_FALSE(ProcessList::startTime(child).has_value());
    ::waitpid(child, nullptr, 0);
}

TEST(ProcessList, ANameThatLooksLikeStatFieldsIsNotMisread)
{
    // /proc/<pid>/stat puts the name in parentheses; with this name, reading
    // from the first ')' would take the running child for a zombie.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_NAME, "q) Z (q");
        [[maybe_unused]] const ssize_t written = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    char byte = 0;
    // Blocks until the child has written its byte, which it does after renaming itself.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(ProcessList::isRunning(child));
    EXPECT_TRUE(contains(child));
    EXPECT_TRUE(ProcessList::startTime(child).has_value());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

class NoProcessId : public ::testing::TestWithParam<int> {};

// kill() would address process groups with these.
TEST_P(NoProcessId, IsNeverRunning)
{
    EXPECT_FALSE(ProcessList::isRunning(GetParam()));
    EXPECT_FALSE(ProcessList::startTime(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(ProcessList, NoProcessId, ::testing::Values(0, -1, -2));

} // namespace
