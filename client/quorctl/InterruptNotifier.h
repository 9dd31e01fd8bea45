#pragma once

#include <QObject>

#include <functional>
#include <thread>

namespace quor::quorctl {

// Turns SIGINT and SIGTERM into a call of `interrupted` on the thread of
// `receiver`. The signal handler only writes to a pipe; a thread reads it and
// posts the call. One notifier at a time; the default handling of both
// signals returns when it is destroyed.
class InterruptNotifier {
public:
    InterruptNotifier(QObject* receiver, std::function<void()> interrupted);
    ~InterruptNotifier();
    InterruptNotifier(const InterruptNotifier&) = delete;
    InterruptNotifier& operator=(const InterruptNotifier&) = delete;

    // False when the pipe or the handlers could not be set up.
    bool isActive() const { return active_; }

private:
    bool active_ = false;
    int readEnd_ = -1;
    std::thread reader_;
};

} // namespace quor::quorctl
