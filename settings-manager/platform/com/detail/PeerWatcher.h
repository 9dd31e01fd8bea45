#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

namespace quor::com::detail {

// The peers that have called us: tells when one of them leaves the bus, and
// answers a peer's process id from the bus's credentials. Peers are known by
// their unique bus names (":1.42"), which are never reused on one bus.
class PeerWatcher : public QObject {
    Q_OBJECT

public:
    explicit PeerWatcher(const QDBusConnection& connection, QObject* parent = nullptr);

    // Starts watching `peer`; peerLeft follows once it is gone from the bus,
    // also when it left before this call.
    void watch(const QString& peer);

    // The process id of `peer` as the bus knows it (asked once, then kept
    // while the peer is connected); 0 when the bus cannot tell.
    quint32 processId(const QString& peer);

signals:
    void peerLeft(const QString& peer);

private:
    void leave(const QString& peer);
    // Asks the bus daemon `method`(peer) without waiting; `answer` gets the
    // first value of its reply, nothing when it fails.
    void askBus(const QString& method, const QString& peer, const std::function<void(const QVariant&)>& answer);

    QDBusConnection connection_;
    QDBusServiceWatcher watcher_;
    QSet<QString> watched_;
    QHash<QString, quint32> processIds_;
};

} // namespace quor::com::detail
