/*
 * Asks the bus daemon for its id over the shared session connection, either in one blocking call
 * or as a question sent at construction and collected later; both ways build the same message and
 * read the reply alike.
 */
#include "platform/com/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace quor::com {
namespace {

QDBusMessage getIdCall()
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
}

std::string idOf(const QDBusMessage& reply)
{
    // An error reply, which Qt also gives when there is no connection, or a reply without
    // arguments yields the empty id.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().constFirst().toString().toStdString();
}

} // namespace

std::string sessionBusId()
{
    return idOf(QDBusConnection::sessionBus().call(getIdCall()));
}

SessionBusIdQuestion::SessionBusIdQuestion()
    : call_(std::make_unique<QDBusPendingCall>(QDBusConnection::sessionBus().asyncCall(getIdCall())))
{}

SessionBusIdQuestion::~SessionBusIdQuestion() = default;

std::string SessionBusIdQuestion::answer()
{
    call_->waitForFinished();
    return idOf(call_->reply());
}

} // namespace quor::com
