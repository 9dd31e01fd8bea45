// The methods of IQuorSettingsManager2 at /SettingsManager: passed on to the
// served object's second interface, naming the caller as the first
// interface's calls about a player's movie do.

#include "platform/com/detail/SettingsManagerStub.h"

#include "platform/com/detail/ErrorReply.h"
#include "platform/com/detail/ServedObject.h"

namespace quor::com::detail {

IQuorSettingsManager2* SettingsManagerStub::second()
{
    if (target() == nullptr) {
        return nullptr;
    }
    IQuorSettingsManager2* object = served_.second();
    if (object == nullptr) {
        replyWithError(*this, E_NOINTERFACE);
    }
    return object;
}

void SettingsManagerStub::SetTrackFlags(int kind, int id, uint flags)
{
    forwardSecond([&](IQuorSettingsManager2& object) { return object.SetTrackFlags(kind, id, flags); });
}

void SettingsManagerStub::SetMediaIdentity(const QString& movie, const QString& series)
{
    forwardSecond([&](IQuorSettingsManager2& object) { return object.SetMediaIdentity(movie, series); });
}

void SettingsManagerStub::SetFileName(const QString& name)
{
    forwardSecond([&](IQuorSettingsManager2& object) { return object.SetFileName(name); });
}

QString SettingsManagerStub::GetSelectionReason(int kind)
{
    QString reason;
    forwardSecond([&](IQuorSettingsManager2& object) { return object.GetSelectionReason(kind, &reason); });
    return reason;
}

} // namespace quor::com::detail
