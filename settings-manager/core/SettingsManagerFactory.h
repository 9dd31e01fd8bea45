#pragma once

#include "core/SettingsManager.h"
#include "platform/com/ComTypes.h"

#include <utility>

namespace quor::core {

// The class object of the settings manager: every CreateInstance answers the
// one SettingsManager, built over the factory's services by the first one (or
// by the program before it registers the class) and again after the last
// release has ended it. Not reference counted; it lives as long as the server
// runs. Server locks are counted process-wide (ServerLifetime); releasing the
// last one ends the event loop unless a client still holds a reference.
class SettingsManagerFactory final : public com::IClassFactory {
public:
    explicit SettingsManagerFactory(::SettingsManager::Services services) : services_(std::move(services)) {}

    // The services of the instances made from now on.
    void setServices(::SettingsManager::Services services) { services_ = std::move(services); }

    com::HRESULT QueryInterface(const QString& iid, void** object) override;
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 2; }
    com::HRESULT CreateInstance(com::IUnknown* outer, const QString& iid, void** object) override;
    com::HRESULT LockServer(bool lock) override;

private:
    ::SettingsManager::Services services_;
};

} // namespace quor::core
