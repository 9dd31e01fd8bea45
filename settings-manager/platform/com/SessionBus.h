#pragma once

// The identity of the session bus the server is registered on.

#include <string>

namespace quor::com {

// The id of the session bus (org.freedesktop.DBus.GetId: 32 hexadecimal
// digits), the same for every connection to that bus. The clients' wake-up
// events are kept in its scope. Empty when there is no bus.
std::string sessionBusId();

} // namespace quor::com
