#pragma once

// What a failed D-Bus call means as an HRESULT, on the client side of the
// COM-over-D-Bus mapping.

#include "platform/com/ComTypes.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QString>

namespace quor::client {

// The server's own result when it answered with one of our error names;
// otherwise what COM answers for the transport failure: RPC_S_SERVER_UNAVAILABLE
// when `server` (a unique bus name) is gone or unreachable, RPC_E_DISCONNECTED
// when the server no longer exports the object, RPC_E_TIMEOUT when a live server
// did not answer in time, E_FAIL for anything else.
com::HRESULT resultOfFailedCall(const QDBusError& error, const QDBusConnection& connection, const QString& server);

} // namespace quor::client
