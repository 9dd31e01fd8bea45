#include "quorclient/CallResult.h"

#include <QDBusConnectionInterface>

namespace quor::client {

namespace {

bool hasOwner(const QDBusConnection& connection, const QString& server)
{
    const QDBusConnectionInterface* bus = connection.interface();
    if (bus == nullptr) {
        return false;
    }
    const QDBusReply<bool> reply = bus->isServiceRegistered(server);
    return reply.isValid() && reply.value();
}

} // namespace

com::HRESULT resultOfFailedCall(const QDBusError& error, const QDBusConnection& connection, const QString& server)
{
    // A name of ours carries the server's result and survives the round trip.
    const com::HRESULT carried = com::hresultFromErrorName(error.name());
    if (com::errorNameFor(carried) == error.name()) {
        return carried;
    }
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
        return com::RPC_S_SERVER_UNAVAILABLE;
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
        return com::RPC_E_DISCONNECTED;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        // The bus answers NoReply also when the server quit during the call.
        return hasOwner(connection, server) ? com::RPC_E_TIMEOUT : com::RPC_S_SERVER_UNAVAILABLE;
    default:
        return connection.isConnected() ? com::E_FAIL : com::RPC_S_SERVER_UNAVAILABLE;
    }
}

} // namespace quor::client
