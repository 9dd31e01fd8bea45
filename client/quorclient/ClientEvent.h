#pragma once

#include "platform/NamedEvent.h"

#include <QString>

namespace quor::client {

// Opens the named event that RegisterDecoder or RegisterDemux answered; the
// settings manager sets it to wake the client. Check isOpen() and error().
platform::NamedEvent openClientEvent(const QString& eventName);

} // namespace quor::client
