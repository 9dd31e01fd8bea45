/*
 * Waits for a bus name to gain an owner by combining a watcher, active from construction, with a
 * direct query. wait() returns at once if either has seen the name, else runs a local event loop
 * until registration or timeout.
 */
#include "quorclient/BusNameWaiter.h"

#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>

namespace quor::client {

BusNameWaiter::BusNameWaiter(const QDBusConnection& connection, const QString& name)
    : connection_(connection), name_(name), watcher_(name, connection, QDBusServiceWatcher::WatchForRegistration)
{
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, &watcher_, [this] { registered_ = true; });
}

bool BusNameWaiter::hasOwner() const
{
    const QDBusConnectionInterface* bus = connection_.interface();
    if (bus == nullptr) {
        return false;
    }
    const QDBusReply<bool> reply = bus->isServiceRegistered(name_);
    return reply.isValid() && reply.value();
}

bool BusNameWaiter::wait(std::chrono::milliseconds timeout)
{
    if (registered_ || hasOwner()) {
        return true;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    timer.start(timeout);
    // A quit() before exec() has no effect, so a registration already noted must skip the loop.
    if (!registered_) {
        loop.exec();
    }
    return registered_;
}

} // namespace quor::client
