/*
 * Asks the watcher on the session bus for one property with a blocking Get call and answers false
 * when no usable reply comes back.
 */
#include "platform/StatusNotifierHost.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>

namespace quor::platform {

bool statusNotifierHostRegistered()
{
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusMessage get =
        QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({watcher, QStringLiteral("IsStatusNotifierHostRegistered")});
    const QDBusMessage answer = QDBusConnection::sessionBus().call(get);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        return false;
    }
    // Properties.Get wraps its result in a variant, so the value is unpacked twice: the argument
    // to a QDBusVariant, then that to the bool inside.
    return answer.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace quor::platform
