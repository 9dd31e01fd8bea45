#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace quor::platform {

// Tells when watched processes end without looking at them over and over.
// On Linux each watched process is held as a pidfd, and wait() sleeps in
// poll() until one of them ends or wake() is called: a watch over live
// processes does not wake at all. Where pidfds are missing (kernels before
// 5.3), wait() sleeps at most `fallbackInterval` and the processes are
// looked up in the process table.
//
// add(), anyRunning() and wait() belong to one thread; wake() may be called
// from any thread.
class ProcessWatch {
public:
    explicit ProcessWatch(std::chrono::milliseconds fallbackInterval, bool usePidfds = true);
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    // Watches a process from now on; ids below 1 and ids added before are ignored.
    void add(int pid);
    // Whether any watched process still runs (a zombie does not). Nothing when
    // that cannot be told.
    std::optional<bool> anyRunning();
    // The watched processes known to have ended (a zombie has), in id order;
    // none when that cannot be told.
    std::vector<int> ended();
    // Sleeps until a watched process ends, wake() is called or, without
    // pidfds, the fallback interval is over.
    void wait();
    void wake();

    bool usesPidfds() const { return usePidfds_; }

private:
    std::chrono::milliseconds fallbackInterval_;
    bool usePidfds_;
    int wakeFd_ = -1;
    // Watched processes: their pidfd, -1 once ended (or without pidfds).
    std::map<int, int> processes_;
};

} // namespace quor::platform
