/*
 * Sends method calls to the settings manager's bus name and hands back the answers. The helpers
 * for single methods go through call(), which starts the request with callAsync() and passes it to
 * waitForAnswer(). That function keeps the event loop turning instead of blocking, since a blocked
 * thread could not serve the request it waits for.
 */
#include "BusPeer.h"

#include "platform/com/IQuorSettingsManager.h"

#include <QDBusError>
#include <QTest>

namespace quor::com::testing {

BusPeer::BusPeer(const QString& connectionName)
    : name_(connectionName), connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
{}

BusPeer::~BusPeer()
{
    leave();
}

QDBusPendingCall BusPeer::callAsync(const QString& path, const QString& interface, const QString& method,
                                    const QVariantList& arguments)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(busNameForClass(CLSID_QuorSettingsManager), path, interface, method);
    message.setArguments(arguments);
    return connection_.asyncCall(message, 30000);
}

QDBusMessage BusPeer::call(const QString& path, const QString& interface, const QString& method,
                           const QVariantList& arguments)
{
    return waitForAnswer(callAsync(path, interface, method, arguments));
}

QDBusMessage BusPeer::createInstance(const QString& iid)
{
    return call(classFactoryPath, classFactoryInterface, QStringLiteral("CreateInstance"), {iid});
}

QDBusMessage BusPeer::lockServer(bool lock)
{
    return call(classFactoryPath, classFactoryInterface, QStringLiteral("LockServer"), {lock});
}

QDBusMessage BusPeer::callManager(const QString& method, const QVariantList& arguments)
{
    return call(settingsManagerPath, settingsManagerInterface, method, arguments);
}

void BusPeer::leave()
{
    if (!name_.isEmpty()) {
        // Drops this object's own handle first: the connection closes only when the last handle to
        // it is gone, and disconnectFromBus gives up just the one kept under the name.
        connection_ = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(name_);
        // The empty name makes a second call, such as the destructor's, do nothing.
        name_.clear();
    }
}

QDBusMessage waitForAnswer(const QDBusPendingCall& call)
{
    if (!QTest::qWaitFor([&] { return call.isFinished(); }, 30000)) {
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer within 30 s"));
    }
    return call.reply();
}

QString errorNameOf(const QDBusMessage& answer)
{
    return answer.type() == QDBusMessage::ErrorMessage ? answer.errorName() : QString();
}

} // namespace quor::com::testing
