#include "quorclient/ClassActivator.h"

#include "quorclient/BusNameWaiter.h"
#include "quorclient/CallResult.h"
#include "quorclient/LocalServerRegistration.h"

#include "classfactory_interface.h"

#include <QDBusConnectionInterface>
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
    QString server;
    if (const com::HRESULT result = ensureServer(clsid, &server); com::failed(result)) {
        return result;
    }
    ClassFactoryBusInterface factory(server, com::classFactoryPath, connection_);
    QDBusPendingReply<QDBusObjectPath> reply = factory.CreateInstance(iid);
    reply.waitForFinished();
    if (reply.isError()) {
        return resultOfFailedCall(reply.error(), connection_, server);
    }
    *object = ActivatedObject{server, reply.value().path()};
    return com::S_OK;
}

// Finds the registered program, starts it unless the class's name has an
// owner, and answers the owner's unique name.
com::HRESULT ClassActivator::ensureServer(const QString& clsid, QString* server)
{
    QString program;
    if (const com::HRESULT result = findLocalServer(clsid, &program); com::failed(result)) {
        return result;
    }
    const QDBusConnectionInterface* bus = connection_.interface();
    if (!connection_.isConnected() || bus == nullptr) {
        return com::RPC_S_SERVER_UNAVAILABLE;
    }
    const QString name = com::busNameForClass(clsid);
    BusNameWaiter waiter(connection_, name);
    if (!waiter.hasOwner()) {
        if (program.isEmpty() || !startServer(program)) {
            return com::CO_E_SERVER_EXEC_FAILURE;
        }
        if (!waiter.wait(timeout_)) {
            return com::CO_E_SERVER_EXEC_FAILURE;
        }
    }
    const QDBusReply<QString> owner = bus->serviceOwner(name);
    if (!owner.isValid()) {
        // The server took its name and gave it up again.
        return com::CO_E_SERVER_EXEC_FAILURE;
    }
    *server = owner.value();
    return com::S_OK;
}

} // namespace quor::client
