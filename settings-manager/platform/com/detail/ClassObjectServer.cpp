/*
 * Puts one class factory and the object it creates on a bus connection and takes them off again.
 * Calls arrive at the two stubs, which share the served object and the peer watcher. When the
 * watcher reports that a peer has gone, the references and locks counted for that peer are given
 * back. What start has achieved is noted step by step, so that revoke can undo a partial start as
 * well as a complete one.
 */
#include "platform/com/detail/ClassObjectServer.h"

#include "platform/com/CallContext.h"
#include "platform/com/IQuorSettingsManager.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <utility>

namespace quor::com::detail {

ClassObjectServer::ClassObjectServer(const QDBusConnection& connection, IClassFactory* factory)
    : connection_(connection), factory_(factory), peers_(connection), factoryStub_(factory, served_, peers_),
      managerStub_(served_, peers_)
{
    factory_->AddRef();
    connect(&peers_, &PeerWatcher::peerLeft, this, &ClassObjectServer::peerLeft);
}

ClassObjectServer::~ClassObjectServer()
{
    // The objects leave the bus before the factory reference is given up, because the factory stub
    // calls the factory through a plain pointer.
    revoke();
    factory_->Release();
}

HRESULT ClassObjectServer::start(const QString& busName)
{
    QDBusConnectionInterface* bus = connection_.interface();
    if (!connection_.isConnected() || bus == nullptr) {
        return RPC_S_SERVER_UNAVAILABLE;
    }
    const std::pair<QString, QObject*> objects[] = {{classFactoryPath, &factoryStub_},
                                                    {settingsManagerPath, &managerStub_}};
    for (const auto& [path, object] : objects) {
        if (!connection_.registerObject(path, object, QDBusConnection::ExportAdaptors)) {
            revoke(); // the path is served already on this connection
            return CO_E_OBJISREG;
        }
        // Only paths exported here are noted, so revoke leaves alone an object that someone else
        // registered at the same path.
        exportedPaths_.append(path);
    }
    // Without queueing, a name that is already taken is a failure at once and not a wait for the
    // present owner.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->registerService(
        busName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        revoke();
        return RPC_S_SERVER_UNAVAILABLE;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        revoke();
        return CO_E_OBJISREG;
    }
    ownedName_ = busName;
    return S_OK;
}

void ClassObjectServer::peerLeft(const QString& peer)
{
    // The object hears of it while the peer's references still keep it.
    if (auto* watch = dynamic_cast<ICallerWatch*>(served_.object())) {
        watch->callerLeft(peer);
    }
    // The count of one peer says nothing about the others: the object goes away only if these were
    // its last references.
    served_.releaseAll(peer);
    factoryStub_.undoLocks(peer);
}

void ClassObjectServer::revoke()
{
    if (!ownedName_.isEmpty()) {
        if (QDBusConnectionInterface* bus = connection_.interface()) {
            bus->unregisterService(ownedName_);
        }
        ownedName_.clear();
    }
    for (const QString& path : std::as_const(exportedPaths_)) {
        connection_.unregisterObject(path);
    }
    exportedPaths_.clear();
}

} // namespace quor::com::detail
