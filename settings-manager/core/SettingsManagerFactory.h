#pragma once

#include "platform/com/ComTypes.h"

namespace quor::core {

// The class object of the settings manager: every CreateInstance answers the
// one SettingsManager. Not reference counted; it lives as long as the server
// runs. Server locks are counted process-wide (ServerLifetime); releasing the
// last one ends the event loop unless a client still holds a reference.
class SettingsManagerFactory final : public com::IClassFactory {
public:
    com::HRESULT QueryInterface(const QString& iid, void** object) override;
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 2; }
    com::HRESULT CreateInstance(com::IUnknown* outer, const QString& iid, void** object) override;
    com::HRESULT LockServer(bool lock) override;
};

} // namespace quor::core
