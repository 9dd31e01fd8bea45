#pragma once

// Making a class object reachable by other processes: its factory is served on
// the user's session bus under the name derived from the class identifier
// (busNameForClass), and the objects it creates are served to the clients that
// ask for them. See README.md in this folder for what crosses the bus.

#include "platform/com/ComTypes.h"

#include <QString>

#include <memory>

namespace quor::com {

namespace detail {
class ClassObjectServer;
}

// A registered class object. Destroying it revokes the registration: the bus
// name is released and nothing is served any more. References that clients
// still hold are not released by the revocation.
class ClassObjectRegistration {
public:
    explicit ClassObjectRegistration(std::unique_ptr<detail::ClassObjectServer> server);
    ~ClassObjectRegistration();
    ClassObjectRegistration(const ClassObjectRegistration&) = delete;
    ClassObjectRegistration& operator=(const ClassObjectRegistration&) = delete;

private:
    std::unique_ptr<detail::ClassObjectServer> server_;
};

// Registers `factory` for `clsid` on the session bus; the factory must outlive
// the registration, which holds a reference to it. Calls arrive on the thread
// that registers, through its event loop. Answers S_OK and fills
// `registration`; CO_E_OBJISREG when another connection owns the name already;
// RPC_S_SERVER_UNAVAILABLE without a session bus; E_INVALIDARG for a null
// factory or a malformed class identifier.
HRESULT registerClassObject(const QString& clsid, IClassFactory* factory,
                            std::unique_ptr<ClassObjectRegistration>& registration);

} // namespace quor::com
