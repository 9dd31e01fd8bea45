#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QString>

#include <chrono>

namespace quor::client {

// Waits for a well-known bus name to get an owner. Watching starts at
// construction, so a name taken between hasOwner() and wait() is not missed.
class BusNameWaiter {
public:
    BusNameWaiter(const QDBusConnection& connection, const QString& name);

    bool hasOwner() const;
    // Runs a local event loop until the name has an owner or the time is up;
    // true when it has one.
    bool wait(std::chrono::milliseconds timeout);

private:
    QDBusConnection connection_;
    QString name_;
    QDBusServiceWatcher watcher_;
    bool registered_ = false;
};

} // namespace quor::client
