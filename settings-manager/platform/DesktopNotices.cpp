/*
 * Builds each notice as a fresh D-Bus method call and queues it on the session bus, keeping no
 * state between calls.
 */
#include "platform/Notices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace quor::platform {

bool DesktopNotices::notify(const QString& summary, const QString& body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The desktop entry names the program; the service shows its icon.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("com.kestrune.Quor")}};
    // D-Bus matches argument types exactly, so the id is unsigned: 0u replaces no earlier notice;
    // -1 leaves the display time to the service.
    call.setArguments({summary, 0u, QString(), summary, body, QStringList(), hints, -1});
    // True means only that the message was queued; an error reply goes unseen.
    return QDBusConnection::sessionBus().send(call);
}

} // namespace quor::platform
