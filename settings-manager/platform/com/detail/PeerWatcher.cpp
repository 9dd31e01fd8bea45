/*
 * Keeps track of which peers are still on the bus and remembers their process ids. A peer enters
 * the watched set once and leaves it through a single function, which also drops its process id
 * and emits the signal.
 */
#include "platform/com/detail/PeerWatcher.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace quor::com::detail {

PeerWatcher::PeerWatcher(const QDBusConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection),
      watcher_(QString(), connection, QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &PeerWatcher::leave);
}

void PeerWatcher::watch(const QString& peer)
{
    if (peer.isEmpty() || watched_.contains(peer)) {
        return;
    }
    watched_.insert(peer);
    watcher_.addWatchedService(peer);
    // A peer that left between its call and the line above sent its
    // NameOwnerChanged before we listened; ask the bus, which answers after
    // it has taken our subscription.
    QDBusConnectionInterface* bus = connection_.interface();
    const QDBusReply<bool> present = bus ? bus->isServiceRegistered(peer) : QDBusReply<bool>();
    // An invalid reply proves nothing, so the peer stays watched. The departure is queued so that
    // peerLeft cannot arrive inside watch, while the caller is still handling the peer's call.
    if (present.isValid() && !present.value()) {
        QMetaObject::invokeMethod(
            this, [this, peer] { leave(peer); }, Qt::QueuedConnection);
    }
}

quint32 PeerWatcher::processId(const QString& peer)
{
    if (const auto known = processIds_.constFind(peer); known != processIds_.constEnd()) {
        return *known;
    }
    QDBusConnectionInterface* bus = connection_.interface();
    const QDBusReply<uint> reply = bus ? bus->servicePid(peer) : QDBusReply<uint>();
    // A failure is not stored, so the next call asks the bus again.
    if (!reply.isValid() || reply.value() == 0) {
        return 0;
    }
    // Watching is what gets the stored id removed when the peer leaves.
    watch(peer);
    processIds_.insert(peer, reply.value());
    return reply.value();
}

void PeerWatcher::leave(const QString& peer)
{
    // The watcher's signal and the queued check may both report the same departure; the second
    // finds nothing to remove, so peerLeft is emitted once.
    if (!watched_.remove(peer)) {
        return;
    }
    watcher_.removeWatchedService(peer);
    processIds_.remove(peer);
    emit peerLeft(peer);
}

} // namespace quor::com::detail
