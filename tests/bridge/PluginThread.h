#pragma once

#include "bridge/PlayerBridge.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quor::test {

// A player plug-in's thread around a PlayerBridge, as a player runs one: it
// sleeps until the bridge's wake callback or a task of the test comes, calls
// dispatch() after each wake and records what the bridge hands it. The test's
// own thread keeps serving the settings manager meanwhile.
class PluginThread {
public:
    PluginThread();
    ~PluginThread();
    PluginThread(const PluginThread&) = delete;
    PluginThread& operator=(const PluginThread&) = delete;

    // Runs `task` on the plug-in's thread; answers false when it did not end
    // within 20 s. The test's event loop runs meanwhile.
    bool run(std::function<void(bridge::PlayerBridge&)> task);
    // The same, but the test's thread waits without its event loop: a server
    // served by it answers nothing until the task has ended.
    bool runUnserved(std::function<void(bridge::PlayerBridge&)> task);

    int wakes() const;
    std::vector<bridge::Command> commands() const;
    std::vector<std::string> lines() const;
    int decoderSettings() const;

private:
    void loop();
    std::shared_ptr<std::atomic<bool>> post(std::function<void(bridge::PlayerBridge&)> task);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void(bridge::PlayerBridge&)>> tasks_;
    bool woken_ = false;
    bool stopping_ = false;
    int wakes_ = 0;
    int decoderSettings_ = 0;
    std::vector<bridge::Command> commands_;
    std::vector<std::string> lines_;
    std::thread thread_;
};

} // namespace quor::test
