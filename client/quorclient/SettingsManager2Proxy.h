#pragma once

// The client's view of the settings manager's second interface,
// IQuorSettingsManager2, over the session bus. The same object serves the
// first one (SettingsManagerProxy); this proxy answers HRESULTs as that one
// does (see CallResult.h) and writes out parameters only on S_OK.
//
// It adopts the reference its object was given with (CreateInstance with
// IID_IQuorSettingsManager2) and releases it when destroyed. Use it from the
// thread that created it.

#include "platform/com/IQuorSettingsManager2.h"
#include "quorclient/ClassActivator.h"

#include <QDBusConnection>
#include <QString>

#include <cstdint>
#include <memory>

class QDBusPendingCall;
class SettingsManager2BusInterface;

namespace quor::client {

class SettingsManager2Proxy {
public:
    explicit SettingsManager2Proxy(const ActivatedObject& object,
                                   const QDBusConnection& connection = QDBusConnection::sessionBus());
    ~SettingsManager2Proxy();
    SettingsManager2Proxy(const SettingsManager2Proxy&) = delete;
    SettingsManager2Proxy& operator=(const SettingsManager2Proxy&) = delete;

    // References this proxy holds on the server's object.
    std::int32_t references() const { return references_; }

    com::HRESULT SetTrackFlags(std::int32_t kind, std::int32_t id, std::uint32_t flags);
    com::HRESULT SetMediaIdentity(const QString& movie, const QString& series);
    com::HRESULT SetFileName(const QString& name);
    com::HRESULT GetSelectionReason(std::int32_t kind, QString* reason);

private:
    com::HRESULT finish(QDBusPendingCall& call) const;

    QDBusConnection connection_;
    QString server_;
    std::unique_ptr<SettingsManager2BusInterface> bus_;
    std::int32_t references_ = 1;
};

} // namespace quor::client
