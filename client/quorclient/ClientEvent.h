#pragma once

#include "platform/NamedEvent.h"

#include <QDBusConnection>
#include <QString>

#include <string>

namespace quor::client {

// The id of the bus behind `connection` (org.freedesktop.DBus.GetId), which
// scopes the events of the settings manager served on that bus; empty when the
// bus cannot be asked. A blocking call: no event loop has to run.
std::string busId(const QDBusConnection& connection = QDBusConnection::sessionBus());

// Opens the named event that RegisterDecoder or RegisterDemux answered, in the
// scope of the bus of `connection` (the bus the settings manager serves on);
// the settings manager sets it to wake the client. Check isOpen() and error().
// A client without Qt opens it with NamedEvent::create(busId, eventName).
platform::NamedEvent openClientEvent(const QString& eventName,
                                     const QDBusConnection& connection = QDBusConnection::sessionBus());

} // namespace quor::client
