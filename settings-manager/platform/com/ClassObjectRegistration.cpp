/*
 * Publishes a class factory on D-Bus: the public registerClassObject() passes the session bus to
 * the detail overload, which starts a ClassObjectServer under the class's bus name and, on
 * success, hands it to a registration that owns it.
 */
#include "platform/com/ClassObjectRegistration.h"

#include "platform/com/detail/ClassObjectServer.h"

#include <QDBusConnection>

namespace quor::com {

ClassObjectRegistration::ClassObjectRegistration(std::unique_ptr<detail::ClassObjectServer> server)
    : server_(std::move(server))
{}

// Defined here because the header only forward-declares ClassObjectServer, and unique_ptr needs
// the full type to delete it.
ClassObjectRegistration::~ClassObjectRegistration() = default;

HRESULT registerClassObject(const QString& clsid, IClassFactory* factory,
                            std::unique_ptr<ClassObjectRegistration>& registration)
{
    return detail::registerClassObject(QDBusConnection::sessionBus(), clsid, factory, registration);
}

namespace detail {

HRESULT registerClassObject(const QDBusConnection& connection, const QString& clsid, IClassFactory* factory,
                            std::unique_ptr<ClassObjectRegistration>& registration)
{
    // A registration passed in is revoked first, even when this call then fails.
    registration.reset();
    const QString busName = busNameForClass(clsid);
    if (factory == nullptr || busName.isEmpty()) {
        return E_INVALIDARG;
    }
    auto server = std::make_unique<ClassObjectServer>(connection, factory);
    const HRESULT result = server->start(busName);
    if (succeeded(result)) {
        registration = std::make_unique<ClassObjectRegistration>(std::move(server));
    }
    return result;
}

} // namespace detail
} // namespace quor::com
