#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quor::test {

// A named_event_peer process started by a test, with pipes to its standard
// input and output. Waits are bounded; the destructor kills and reaps a peer
// that is still running.
class PeerProcess {
public:
    static constexpr std::chrono::milliseconds kBound{30000};

    PeerProcess(const std::string& scope, const std::string& eventName, const std::vector<std::string>& actions);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool started() const { return pid_ > 0; }
    int pid() const { return pid_; }

    // The next line of output, or nothing at end of output or after `bound`.
    std::optional<std::string> readLine(std::chrono::milliseconds bound = kBound);
    // All remaining lines up to the end of output.
    std::vector<std::string> readRemaining();
    // Lets a "hold" action go on.
    void sendLine();

    // True once the peer sleeps in the kernel, e.g. blocked in a wait.
    bool waitUntilSleeping() { return waitUntilState('S'); }
    // True once the peer has ended and is not reaped yet.
    bool waitUntilZombie() { return waitUntilState('Z'); }
    // Exit status, or nothing when it did not end normally within the bound.
    std::optional<int> waitForExit();
    // Sends a signal; the peer stays unreaped (a zombie) until reap().
    void kill(int signal);
    void reap();

private:
    bool waitUntilState(char state);

    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
    bool reaped_ = false;
};

} // namespace quor::test
