/*
 * Asks the bus daemon for its id with one blocking call on the shared session connection. An error
 * reply, an unreachable bus and a reply without arguments all end in an empty string.
 */
#include "platform/com/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace quor::com {

std::string sessionBusId()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().constFirst().toString().toStdString();
}

} // namespace quor::com
