#include "quorclient/ClassActivator.h"

#include "quorclient/BusNameWaiter.h"
#include "quorclient/CallResult.h"
#include "quorclient/LocalServerRegistration.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>

namespace quor::client {

namespace {

// Starts the server on its own, as the service control manager does: an
// argument list, never a shell line (the value is the program's path), and no
// standard streams of ours, so that a reader of our output is not kept waiting
// by a server that holds it open.
bool startServer(const QString& program)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

ClassActivator::ClassActivator(const QDBusConnection& connection) : connection_(connection) {}

com::HRESULT ClassActivator::createInstance(const QString& clsid, const QString& iid, ActivatedObject* object)
{
    if (!com::isGuid(clsid)) {
        return com::E_INVALIDARG;
    }
    if (const com::HRESULT result = ensureServer(clsid); com::failed(result)) {
        return result;
    }
    // The factory is asked at the class's name, which has an owner now; the
    // answer comes from that owner's unique name, where the object is reached
    // from then on. Nothing is started for the name meanwhile: a server
    // that gave it up again has failed.
    const QString name = com::busNameForClass(clsid);
    QDBusMessage call = QDBusMessage::createMethodCall(name, com::classFactoryPath, com::classFactoryInterface,
                                                       QStringLiteral("CreateInstance"));
    call << iid;
    call.setAutoStartService(false);
    const QDBusMessage reply = connection_.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        if (error.type() == QDBusError::ServiceUnknown) {
            return com::CO_E_SERVER_EXEC_FAILURE;
        }
        return resultOfFailedCall(error, connection_, name);
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return com::E_UNEXPECTED;
    }
    *object = ActivatedObject{reply.service(), qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path()};
    return com::S_OK;
}

// Finds the registered program and starts it unless the class's name has an
// owner.
com::HRESULT ClassActivator::ensureServer(const QString& clsid)
{
    QString program;
    if (const com::HRESULT result = findLocalServer(clsid, &program); com::failed(result)) {
        return result;
    }
    const QDBusConnectionInterface* bus = connection_.interface();
    if (!connection_.isConnected() || bus == nullptr) {
        return com::RPC_S_SERVER_UNAVAILABLE;
    }
    BusNameWaiter waiter(connection_, com::busNameForClass(clsid));
    if (!waiter.hasOwner()) {
        if (program.isEmpty() || !startServer(program)) {
            return com::CO_E_SERVER_EXEC_FAILURE;
        }
        if (!waiter.wait(timeout_)) {
            return com::CO_E_SERVER_EXEC_FAILURE;
        }
    }
    return com::S_OK;
}

} // namespace quor::client
