#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace quor::test {

// The watcher and host of a panel, org.kde.StatusNotifierWatcher: answers
// whether a host is registered and records the items that register (their
// bus names).
class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    QStringList registeredItems() const { return items; }
    bool isHostRegistered() const { return hostRegistered; }
    int protocolVersion() const { return 0; }

    QStringList items;
    bool hostRegistered = false;

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        // An item names its bus name, or only its path on the caller's connection.
        items.append(service.startsWith(QLatin1Char('/')) ? message.service() : service);
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString& /*service*/)
    {
        hostRegistered = true;
        emit StatusNotifierHostRegistered();
    }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();
};

} // namespace quor::test
