/*
 * Sends the IQuorSettingsManager calls over D-Bus and blocks until each has ended. A method starts
 * its call through bus_, finish() waits and maps a failure to an HRESULT, and out values are
 * copied from the typed reply only after S_OK. The state that lasts between calls is references_:
 * QueryInterface and AddRef raise it, Release lowers it, and the destructor brings it down to
 * zero.
 */
#include "quorclient/SettingsManagerProxy.h"

#include "quorclient/CallResult.h"

#include "settingsmanager_interface.h"

#include <algorithm>
#include <limits>

namespace quor::client {

using com::HRESULT;
using com::S_OK;

namespace {

// The bus's largest time-out, which libdbus takes as "no time limit".
constexpr int kNoTimeLimit = std::numeric_limits<int>::max();

} // namespace

// references_ starts at 1 for the reference that came with the object, so build one proxy per
// ActivatedObject; a second one would release the same reference again.
SettingsManagerProxy::SettingsManagerProxy(const ActivatedObject& object, const QDBusConnection& connection)
    : connection_(connection), server_(object.server),
      bus_(std::make_unique<SettingsManagerBusInterface>(object.server, object.path, connection))
{}

// Runs before the members are destroyed, so bus_ can still carry the Release calls. It is defined
// here because unique_ptr needs the complete SettingsManagerBusInterface to delete it.
SettingsManagerProxy::~SettingsManagerProxy()
{
    releaseAll();
}

// Takes the base class of QDBusPendingReply, so a reply of any signature fits while the caller
// keeps its typed object to read from. A reply whose types differ from the declared ones counts as
// an error too.
HRESULT SettingsManagerProxy::finish(QDBusPendingCall& call) const
{
    call.waitForFinished();
    if (call.isError()) {
        return resultOfFailedCall(call.error(), connection_, server_);
    }
    return S_OK;
}

// There are two results: the return value tells whether the call got through, *result what the
// server decided. For a refused interface the call returns S_OK, *result holds the failure and
// references_ stays as it was.
HRESULT SettingsManagerProxy::QueryInterface(const QString& iid, HRESULT* result)
{
    QDBusPendingReply<int> reply = bus_->QueryInterface(iid);
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        *result = reply.value();
        if (*result == S_OK) {
            ++references_;
        }
    }
    return call;
}

HRESULT SettingsManagerProxy::AddRef(std::int32_t* count)
{
    QDBusPendingReply<int> reply = bus_->AddRef();
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        // Counted even when the caller passes no place for the new total, since the server has
        // added the reference either way.
        ++references_;
        if (count != nullptr) {
            *count = reply.value();
        }
    }
    return call;
}

HRESULT SettingsManagerProxy::Release(std::int32_t* count)
{
    if (references_ <= 0) {
        // Releasing more than this proxy holds would take another client's reference.
        return com::E_UNEXPECTED;
    }
    // Lowered before the call, so that releaseAll() ends even when the server is gone: with three
    // references held, three calls fail and the loop stops.
    --references_;
    QDBusPendingReply<int> reply = bus_->Release();
    const HRESULT call = finish(reply);
    if (call == S_OK && count != nullptr) {
        *count = reply.value();
    }
    return call;
}

void SettingsManagerProxy::releaseAll()
{
    while (references_ > 0) {
        Release();
    }
}

HRESULT SettingsManagerProxy::RegisterDecoder(QString* eventName, std::int32_t processId)
{
    QDBusPendingReply<QString> reply = bus_->RegisterDecoder(processId);
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        *eventName = reply.value();
    }
    return call;
}

HRESULT SettingsManagerProxy::GetDecoderSettings(com::DecoderSettingsValues& values, bool* filled)
{
    QDBusPendingReply<bool, QList<int>> reply = bus_->GetDecoderSettings();
    const HRESULT call = finish(reply);
    if (call != S_OK) {
        return call;
    }
    const bool serverFilled = reply.argumentAt<0>();
    const QList<int> answered = reply.argumentAt<1>();
    // std::copy does not grow its target, so a list of another length is refused before anything
    // is written. When the server filled nothing, the length does not matter and the answer is
    // S_OK with *filled false.
    if (serverFilled && answered.size() != static_cast<qsizetype>(values.size())) {
        return com::E_UNEXPECTED;
    }
    if (serverFilled) {
        std::copy(answered.begin(), answered.end(), values.begin());
    }
    *filled = serverFilled;
    return S_OK;
}

HRESULT SettingsManagerProxy::ShowPlaybackConfiguration()
{
    // The call returns when the user closes the dialog; the usual 25 seconds
    // would end it while the dialog is still open.
    bus_->setTimeout(kNoTimeLimit);
    QDBusPendingReply<> reply = bus_->ShowPlaybackConfiguration();
    // The time-out is taken when a call is sent, so the default (-1) can be put back before
    // waiting: this call keeps its unlimited time and later ones get the usual limit.
    bus_->setTimeout(-1);
    return finish(reply);
}

HRESULT SettingsManagerProxy::UnregisterDecoder()
{
    // The empty reply type declares that no value is expected; waiting is still needed to learn
    // whether the server refused.
    QDBusPendingReply<> reply = bus_->UnregisterDecoder();
    return finish(reply);
}

HRESULT SettingsManagerProxy::SetTitle(const QString& title)
{
    QDBusPendingReply<> reply = bus_->SetTitle(title);
    return finish(reply);
}

HRESULT SettingsManagerProxy::RegisterDemux(QString* eventName, std::int32_t processId)
{
    QDBusPendingReply<QString> reply = bus_->RegisterDemux(processId);
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        *eventName = reply.value();
    }
    return call;
}

HRESULT SettingsManagerProxy::GetCommand(QString* command, std::int32_t* argument)
{
    // The template lists the out types in reply order, and argumentAt picks them by that position.
    QDBusPendingReply<QString, int> reply = bus_->GetCommand();
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        *command = reply.argumentAt<0>();
        *argument = reply.argumentAt<1>();
    }
    return call;
}

HRESULT SettingsManagerProxy::ClearContents()
{
    QDBusPendingReply<> reply = bus_->ClearContents();
    return finish(reply);
}

HRESULT SettingsManagerProxy::AddAudioTrack(std::int32_t id, const QString& name, const QString& language)
{
    QDBusPendingReply<> reply = bus_->AddAudioTrack(id, name, language);
    return finish(reply);
}

HRESULT SettingsManagerProxy::AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language)
{
    QDBusPendingReply<> reply = bus_->AddSubtitleTrack(id, name, language);
    return finish(reply);
}

HRESULT SettingsManagerProxy::AddMenu(std::int32_t id, const QString& name)
{
    QDBusPendingReply<> reply = bus_->AddMenu(id, name);
    return finish(reply);
}

HRESULT SettingsManagerProxy::AddChapter(std::int32_t id, const QString& name)
{
    QDBusPendingReply<> reply = bus_->AddChapter(id, name);
    return finish(reply);
}

HRESULT SettingsManagerProxy::SetMetadata(const QByteArray& bytes)
{
    // The length travels as a separate 32-bit argument beside the array, hence the cast from
    // qsizetype.
    QDBusPendingReply<> reply = bus_->SetMetadata(bytes, static_cast<int>(bytes.size()));
    return finish(reply);
}

HRESULT SettingsManagerProxy::ContentsComplete()
{
    QDBusPendingReply<> reply = bus_->ContentsComplete();
    return finish(reply);
}

HRESULT SettingsManagerProxy::UnregisterDemux()
{
    QDBusPendingReply<> reply = bus_->UnregisterDemux();
    return finish(reply);
}

HRESULT SettingsManagerProxy::GetDefaultAudioLanguage(QString* code)
{
    QDBusPendingReply<QString> reply = bus_->GetDefaultAudioLanguage();
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        *code = reply.value();
    }
    return call;
}

HRESULT SettingsManagerProxy::GetDefaultSubtitleLanguage(QString* code)
{
    QDBusPendingReply<QString> reply = bus_->GetDefaultSubtitleLanguage();
    const HRESULT call = finish(reply);
    if (call == S_OK) {
        *code = reply.value();
    }
    return call;
}

HRESULT SettingsManagerProxy::SetCurrentAudioTrack(std::int32_t position)
{
    QDBusPendingReply<> reply = bus_->SetCurrentAudioTrack(position);
    return finish(reply);
}

HRESULT SettingsManagerProxy::SetCurrentSubtitleTrack(std::int32_t position)
{
    QDBusPendingReply<> reply = bus_->SetCurrentSubtitleTrack(position);
    return finish(reply);
}

HRESULT SettingsManagerProxy::SetDuration(std::int32_t seconds)
{
    QDBusPendingReply<> reply = bus_->SetDuration(seconds);
    return finish(reply);
}

HRESULT SettingsManagerProxy::SetFileSize(std::int32_t high, std::int32_t low)
{
    QDBusPendingReply<> reply = bus_->SetFileSize(high, low);
    return finish(reply);
}

} // namespace quor::client
