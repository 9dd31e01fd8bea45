/*
 * Runs the peer program as a child process and talks to it in lines over two pipes, one to its
 * standard input and one from its standard output. The constructor spawns it; reading gathers
 * output in a buffer and hands it out line by line under a deadline. Waits for a process state or
 * for the exit poll every 5 ms up to a fixed bound. Once the exit status is collected, reaped_
 * stops the destructor from signalling a process id that may since belong to another process.
 */
#include "PeerProcess.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quor::test {
namespace {

using Clock = std::chrono::steady_clock;

char processState(int pid)
{
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* file = std::fopen(path, "re");
    if (file == nullptr) {
        return '?';
    }
    char text[512] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    const std::string_view view(text, n);
    // The command name stands in parentheses and may itself contain one, so the last one counts.
    // In "42 (a) b) S" it is at index 8, and the state letter is two further on.
    const std::size_t paren = view.rfind(')');
    return paren != std::string_view::npos && paren + 2 < view.size() ? view[paren + 2] : '?';
}

} // namespace

PeerProcess::PeerProcess(const std::string& scope, const std::string& eventName,
                         const std::vector<std::string>& actions)
{
    int toPeer[2];
    int fromPeer[2];
    // Close-on-exec keeps these ends out of other peers. A write end inherited by another child
    // would hold this peer's output open after its exit. The copies made by dup2 for the child do
    // not carry the flag.
    if (::pipe2(toPeer, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(fromPeer, O_CLOEXEC) != 0) {
        ::close(toPeer[0]);
        ::close(toPeer[1]);
        return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, fromPeer[1], STDOUT_FILENO);

    std::vector<std::string> arguments{QUOR_NAMED_EVENT_PEER, scope, eventName};
    arguments.insert(arguments.end(), actions.begin(), actions.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers lead into the strings of arguments, which must not change until the spawn
        // is done.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        pid_ = pid;
    }
    // The child's ends are closed here so that reading reports the end of output once the child
    // has gone.
    posix_spawn_file_actions_destroy(&files);
    ::close(toPeer[0]);
    ::close(fromPeer[1]);
    input_ = toPeer[1];
    output_ = fromPeer[0];
}

PeerProcess::~PeerProcess()
{
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        reap();
    }
    if (input_ >= 0) {
        ::close(input_);
    }
    if (output_ >= 0) {
        ::close(output_);
    }
}

std::optional<std::string> PeerProcess::readLine(std::chrono::milliseconds bound)
{
    // One deadline covers the whole call, so output arriving in small pieces cannot extend it. An
    // incomplete line stays in buffered_ for the next call.
    const auto deadline = Clock::now() + bound;
    for (;;) {
        const std::size_t newline = buffered_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{output_, POLLIN, 0};
        if (output_ < 0 || left.count() < 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char chunk[256];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n <= 0) {
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

// Stops at the end of output, but also when a single line takes longer than the default bound.
std::vector<std::string> PeerProcess::readRemaining()
{
    std::vector<std::string> lines;
    while (std::optional<std::string> line = readLine()) {
        lines.push_back(*line);
    }
    return lines;
}

void PeerProcess::sendLine()
{
    const char newline = '\n';
    [[maybe_unused]] const ssize_t written = ::write(input_, &newline, 1);
}

bool PeerProcess::waitUntilState(char state)
{
    const auto deadline = Clock::now() + kBound;
    while (Clock::now() < deadline) {
        // A process that has vanished yields '?', so the wait then runs to its bound and fails.
        if (processState(pid_) == state) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Empty if the process was ended by a signal, has already been reaped or does not exit in time.
std::optional<int> PeerProcess::waitForExit()
{
    const auto deadline = Clock::now() + kBound;
    while (!reaped_ && Clock::now() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
        }
        if (done < 0) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

void PeerProcess::kill(int signal)
{
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

void PeerProcess::reap()
{
    if (reaped_) {
        return;
    }
    int status = 0;
    // Blocks without a limit, so the process must be ending already; an interrupting signal only
    // restarts the wait.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

} // namespace quor::test
