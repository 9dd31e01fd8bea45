/*
 * Asks the bus daemon for its id in a blocking call and uses that id as the scope in which the
 * named event is created.
 */
#include "quorclient/ClientEvent.h"

#include <QDBusMessage>

namespace quor::client {

std::string busId(const QDBusConnection& connection)
{
    const QDBusMessage reply = connection.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    // An error reply carries its text as an argument, which would pass for an id without the type
    // check.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().constFirst().toString().toStdString();
}

platform::NamedEvent openClientEvent(const QString& eventName, const QDBusConnection& connection)
{
    return platform::NamedEvent::create(busId(connection), eventName.toStdString());
}

} // namespace quor::client
