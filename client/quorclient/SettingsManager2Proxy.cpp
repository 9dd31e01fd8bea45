/*
 * Each method sends one D-Bus call and blocks in finish() until the reply or an error is in, so
 * callers see plain synchronous HRESULTs. The bus object is bound to the server's unique name and
 * object path from the activation. The name is also kept here, because a call without a reply
 * means a timeout or a dead server depending on whether that name still has an owner.
 */
#include "quorclient/SettingsManager2Proxy.h"

#include "quorclient/CallResult.h"

#include "settingsmanager2_interface.h"

namespace quor::client {

using com::HRESULT;
using com::S_OK;

SettingsManager2Proxy::SettingsManager2Proxy(const ActivatedObject& object, const QDBusConnection& connection)
    : connection_(connection), server_(object.server),
      bus_(std::make_unique<SettingsManager2BusInterface>(object.server, object.path, connection))
{}

SettingsManager2Proxy::~SettingsManager2Proxy()
{
    // The count drops before the call and the result is ignored, so the loop ends even when the
    // server is gone.
    while (references_ > 0) {
        --references_;
        QDBusPendingReply<int> reply = bus_->Release();
        finish(reply);
    }
}

HRESULT SettingsManager2Proxy::finish(QDBusPendingCall& call) const
{
    call.waitForFinished();
    if (call.isError()) {
        return resultOfFailedCall(call.error(), connection_, server_);
    }
    return S_OK;
}

HRESULT SettingsManager2Proxy::SetTrackFlags(std::int32_t kind, std::int32_t id, std::uint32_t flags)
{
    QDBusPendingReply<> reply = bus_->SetTrackFlags(kind, id, flags);
    return finish(reply);
}

HRESULT SettingsManager2Proxy::SetMediaIdentity(const QString& movie, const QString& series)
{
    QDBusPendingReply<> reply = bus_->SetMediaIdentity(movie, series);
    return finish(reply);
}

HRESULT SettingsManager2Proxy::SetFileName(const QString& name)
{
    QDBusPendingReply<> reply = bus_->SetFileName(name);
    return finish(reply);
}

HRESULT SettingsManager2Proxy::GetSelectionReason(std::int32_t kind, QString* reason)
{
    QDBusPendingReply<QString> reply = bus_->GetSelectionReason(kind);
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        *reason = reply.value();
    }
    return call;
}

} // namespace quor::client
