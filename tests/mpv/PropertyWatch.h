#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace quor::test {

// Watches one property of a running mpv through a connection of its own to
// mpv's IPC socket (mpv's `observe_property_string`), read by a thread of
// its own: the thread that waits for a change blocks nothing else, and each
// change is timed when its event is read.
class PropertyWatch {
public:
    using Clock = std::chrono::steady_clock;

    PropertyWatch(const QString& socketPath, const QString& property);
    ~PropertyWatch();
    PropertyWatch(const PropertyWatch&) = delete;
    PropertyWatch& operator=(const PropertyWatch&) = delete;

    // False when mpv's socket could not be reached.
    bool isWatching() const { return fd_ >= 0; }

    // From now on, the first change to `value` is timed and `seen` called
    // from the watching thread (once).
    void expect(const QString& value, std::function<void()> seen);
    // The value last read; empty before the first.
    QString value();
    // When the change expected last was read; nullopt before.
    std::optional<Clock::time_point> seenAt();

    // Sends one IPC command on this connection without waiting for its reply
    // (the thread passes the replies over).
    bool send(const QStringList& command);

private:
    void run();
    void changed(const QString& value, Clock::time_point at);

    int fd_ = -1;
    int stopFd_ = -1;
    std::mutex mutex_;
    QString value_;
    QString expected_;
    std::function<void()> seen_;
    std::optional<Clock::time_point> seenAt_;
    std::thread thread_;
};

} // namespace quor::test
