#pragma once

#include "platform/com/ComTypes.h"

#include <atomic>

namespace quor::core {

// The class object of the settings manager: every CreateInstance answers the
// one SettingsManager. Not reference counted; it lives as long as the server
// runs. Server locks are counted process-wide; releasing the last one ends
// the event loop.
class SettingsManagerFactory final : public com::IClassFactory {
public:
    com::HRESULT QueryInterface(const QString& iid, void** object) override;
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 2; }
    com::HRESULT CreateInstance(com::IUnknown* outer, const QString& iid, void** object) override;
    com::HRESULT LockServer(bool lock) override;

    static std::int32_t lockCount() { return locks_.load(); }

private:
    static std::atomic<std::int32_t> locks_;
};

} // namespace quor::core
