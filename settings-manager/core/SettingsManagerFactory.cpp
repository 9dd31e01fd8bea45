/*
 * Answers activation requests for the settings manager: a client asks for the class factory
 * interface, then has CreateInstance fetch the shared manager and pass the interface request on to
 * it. Server locks go straight to the process-wide count.
 */
#include "core/SettingsManagerFactory.h"

#include "model/ServerLifetime.h"

namespace quor::core {

com::HRESULT SettingsManagerFactory::QueryInterface(const QString& iid, void** object)
{
    if (object == nullptr) {
        return com::E_POINTER;
    }
    if (com::sameGuid(iid, com::IID_IUnknown) || com::sameGuid(iid, com::IID_IClassFactory)) {
        *object = static_cast<com::IClassFactory*>(this);
        AddRef();
        return com::S_OK;
    }
    *object = nullptr;
    return com::E_NOINTERFACE;
}

com::HRESULT SettingsManagerFactory::CreateInstance(com::IUnknown* outer, const QString& iid, void** object)
{
    if (object == nullptr) {
        return com::E_POINTER;
    }
    *object = nullptr;
    // Aggregation is refused before the manager is fetched, so a refused call cannot cause one to
    // be built.
    if (outer != nullptr) {
        return com::CLASS_E_NOAGGREGATION;
    }
    ::SettingsManager* manager = ::SettingsManager::instance(services_);
    if (manager == nullptr) {
        return com::E_OUTOFMEMORY;
    }
    // The manager itself decides whether it supports iid, and its result is returned unchanged.
    return manager->QueryInterface(iid, object);
}

com::HRESULT SettingsManagerFactory::LockServer(bool lock)
{
    if (lock) {
        model::ServerLifetime::lock();
    } else {
        model::ServerLifetime::unlock();
    }
    return com::S_OK;
}

} // namespace quor::core
