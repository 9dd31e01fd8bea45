/*
 * Gives one PlayerBridge a thread of its own and lets the test's thread hand it work. post()
 * queues a task and notifies loop(), which calls the task with the bridge and then sets the flag
 * that run() and runUnserved() wait for. mutex_ guards what the two threads share, so the
 * accessors return copies taken under it.
 */
#include "PluginThread.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace quor::test {

// The thread starts while the object is still being constructed; loop() can use the other members
// at once because thread_ is declared last.
PluginThread::PluginThread() : thread_(&PluginThread::loop, this) {}

PluginThread::~PluginThread()
{
    // The bridge's last calls are answered by this thread's event loop.
    run([](bridge::PlayerBridge& bridge) { bridge.shutdown(); });
    {
        // Set under the mutex so that the change cannot fall between loop()'s check of its
        // condition and its going to sleep, which would lose the notification and hang join().
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::shared_ptr<std::atomic<bool>> PluginThread::post(std::function<void(bridge::PlayerBridge&)> task)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(mutex_);
        // The flag is shared, so a task that ends after its waiter timed out still writes to live
        // memory.
        tasks_.push_back([task = std::move(task), done](bridge::PlayerBridge& bridge) {
            task(bridge);
            *done = true;
        });
    }
    changed_.notify_all();
    return done;
}

bool PluginThread::run(std::function<void(bridge::PlayerBridge&)> task)
{
    const auto done = post(std::move(task));
    return QTest::qWaitFor([&done] { return done->load(); }, 20000);
}

bool PluginThread::runUnserved(std::function<void(bridge::PlayerBridge&)> task)
{
    const auto done = post(std::move(task));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done->load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done->load();
}

int PluginThread::wakes() const
{
    std::lock_guard lock(mutex_);
    return wakes_;
}

std::vector<bridge::Command> PluginThread::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<std::string> PluginThread::lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

int PluginThread::decoderSettings() const
{
    std::lock_guard lock(mutex_);
    return decoderSettings_;
}

void PluginThread::loop()
{
    bridge::PlayerBridge bridge(bridge::PlayerCallbacks{
        [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        },
        [this] {
            {
                std::lock_guard lock(mutex_);
                woken_ = true;
                ++wakes_;
            }
            changed_.notify_all();
        },
        [this](const bridge::Command& command) {
            std::lock_guard lock(mutex_);
            commands_.push_back(command);
        },
        [this](const bridge::DecoderValues&) {
            std::lock_guard lock(mutex_);
            ++decoderSettings_;
        }});
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || woken_ || !tasks_.empty(); });
        if (stopping_) {
            break;
        }
        // Cleared before dispatch(), so a wake that comes during the call leads to another round;
        // the lock is released because the callbacks take it.
        if (std::exchange(woken_, false)) {
            lock.unlock();
            bridge.dispatch();
            lock.lock();
        }
        while (!tasks_.empty()) {
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task(bridge);
            lock.lock();
        }
    }
    lock.unlock();
    bridge.shutdown();
}

} // namespace quor::test
