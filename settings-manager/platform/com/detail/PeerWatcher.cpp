#include "platform/com/detail/PeerWatcher.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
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
    // it has taken our subscription. Its process id is asked with it, for
    // the calls that name their caller. Neither answer is waited for: the
    // call that made us watch the peer is answered meanwhile.
    askBus(QStringLiteral("NameHasOwner"), peer, [this, peer](const QVariant& present) {
        if (!present.toBool()) {
            leave(peer);
        }
    });
    if (!processIds_.contains(peer)) {
        askBus(QStringLiteral("GetConnectionUnixProcessID"), peer, [this, peer](const QVariant& pid) {
            if (watched_.contains(peer) && pid.toUInt() != 0) {
                processIds_.insert(peer, pid.toUInt());
            }
        });
    }
}

void PeerWatcher::askBus(const QString& method, const QString& peer, const std::function<void(const QVariant&)>& answer)
{
    QDBusMessage question =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), method);
    question << peer;
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(question), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [answer](QDBusPendingCallWatcher* call) {
        const QDBusMessage reply = call->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            answer(reply.arguments().constFirst());
        }
        call->deleteLater();
    });
}

quint32 PeerWatcher::processId(const QString& peer)
{
    if (const auto known = processIds_.constFind(peer); known != processIds_.constEnd()) {
        return *known;
    }
    QDBusConnectionInterface* bus = connection_.interface();
    const QDBusReply<uint> reply = bus ? bus->servicePid(peer) : QDBusReply<uint>();
    if (!reply.isValid() || reply.value() == 0) {
        return 0;
    }
    processIds_.insert(peer, reply.value());
    watch(peer);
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
