/*
 * Turns incoming bus calls into calls on the served object and its HRESULTs into D-Bus replies.
 * Most methods go through forward, which fetches the object with target(), names the caller while
 * the call runs and hands the result to check(). Once target() or check() has sent an error reply,
 * Qt drops whatever the method returns, so the zeros and empty strings returned after a failure
 * never reach the client. Methods with results of their own follow the same steps by hand, and the
 * reference calls go through ServedObject so that its count per peer stays in step.
 */
#include "platform/com/detail/SettingsManagerStub.h"

#include "platform/com/detail/ErrorReply.h"
#include "platform/com/detail/PeerWatcher.h"
#include "platform/com/detail/ServedObject.h"

#include "settingsmanager2adaptor.h"
#include "settingsmanageradaptor.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include <atomic>
#include <memory>

namespace quor::com::detail {
namespace {

// The answer to a call that was put off: sent once, by whichever comes first.
class DelayedReply {
public:
    // Copies the connection and the message, because the answer may be sent after the handler has
    // returned and its call context is gone.
    DelayedReply(const QDBusConnection& connection, const QDBusMessage& call) : connection_(connection), call_(call) {}

    void send() { answer(call_.createReply()); }
    void sendError(HRESULT result) { answer(call_.createErrorReply(errorNameFor(result), hresultText(result))); }

private:
    void answer(const QDBusMessage& reply)
    {
        // exchange gives back the old value, so just the first answer finds false and is sent; a
        // later send or sendError does nothing.
        if (!sent_.exchange(true)) {
            connection_.send(reply);
        }
    }

    QDBusConnection connection_;
    QDBusMessage call_;
    std::atomic<bool> sent_{false};
};

} // namespace

SettingsManagerStub::SettingsManagerStub(ServedObject& served, PeerWatcher& peers, QObject* parent)
    : QObject(parent), served_(served), peers_(peers)
{
    // Qt D-Bus looks for adaptors among the children of the exported object, so parenting both
    // here lets one path answer both interfaces, and they are deleted with the stub.
    new IQuorSettingsManagerAdaptor(this);
    new IQuorSettingsManager2Adaptor(this);
}

IQuorSettingsManager* SettingsManagerStub::target()
{
    IQuorSettingsManager* object = served_.object();
    if (object == nullptr) {
        replyWithError(*this, RPC_E_DISCONNECTED);
    }
    return object;
}

Caller SettingsManagerStub::callerOf()
{
    // The first call of a peer may wait for the bus to tell its process id; later ones find it
    // kept. An unknown process is passed on as 0, where registerClient refuses the call.
    const QString connection = message().service();
    return {connection, peers_.processId(connection)};
}

bool SettingsManagerStub::check(HRESULT result)
{
    if (failed(result)) {
        replyWithError(*this, result);
    }
    return succeeded(result);
}

int SettingsManagerStub::QueryInterface(const QString& iid)
{
    if (target() == nullptr) {
        return 0;
    }
    const QString peer = message().service();
    // A failed query travels back as the returned HRESULT, not as a D-Bus error; just a missing
    // object is answered with one.
    const HRESULT result = served_.queryInterface(peer, iid);
    // A peer has to be watched as soon as it holds a reference, or its leaving would go unnoticed.
    // A failed query by a peer that holds none starts no watch.
    if (served_.references(peer) > 0) {
        peers_.watch(peer);
    }
    return result;
}

int SettingsManagerStub::AddRef()
{
    if (target() == nullptr) {
        return 0;
    }
    const QString peer = message().service();
    const std::int32_t count = served_.addRef(peer);
    peers_.watch(peer);
    return count;
}

int SettingsManagerStub::Release()
{
    // When the count reaches 0, ServedObject forgets the object, so the next call gets
    // RPC_E_DISCONNECTED until the factory makes a new one.
    return target() ? served_.release(message().service()) : 0;
}

QString SettingsManagerStub::registerClient(HRESULT (IQuorSettingsManager::*method)(QString*, std::int32_t))
{
    IQuorSettingsManager* object = target();
    if (object == nullptr) {
        return {};
    }
    // The id the client claims is not trusted: the bus knows who called.
    const quint32 processId = peers_.processId(message().service());
    // Without a process id from the bus there is nothing to register the client under, so the
    // object is not called at all.
    if (processId == 0) {
        replyWithError(*this, E_FAIL);
        return {};
    }
    QString eventName;
    // Has to live until the method below returns, as the object can learn the caller just while
    // the scope exists.
    const CallerScope caller({message().service(), processId});
    check((object->*method)(&eventName, static_cast<std::int32_t>(processId)));
    return eventName;
}

QString SettingsManagerStub::RegisterDecoder(int)
{
    return registerClient(&IQuorSettingsManager::RegisterDecoder);
}

QString SettingsManagerStub::RegisterDemux(int)
{
    return registerClient(&IQuorSettingsManager::RegisterDemux);
}

bool SettingsManagerStub::GetDecoderSettings(QList<int>& values)
{
    IQuorSettingsManager* object = target();
    DecoderSettingsValues settings{};
    bool filled = false;
    // A successful call that filled nothing is no error: the client gets false along with the
    // zeros set above, unless the object changed them.
    if (object == nullptr || !check(object->GetDecoderSettings(settings, &filled))) {
        return false;
    }
    values = QList<int>(settings.begin(), settings.end());
    return filled;
}

void SettingsManagerStub::ShowPlaybackConfiguration()
{
    IQuorSettingsManager* object = target();
    if (object == nullptr) {
        return;
    }
    // The dialog stays open for as long as the user likes; the bus goes on
    // delivering other calls meanwhile, and the answer leaves once it closed.
    setDelayedReply(true);
    // Shared with the callback, which keeps the answer alive after this method returns. If the
    // callback has already run when a failure comes back, the error is dropped.
    auto reply = std::make_shared<DelayedReply>(connection(), message());
    const HRESULT result = object->ShowPlaybackConfiguration([reply] { reply->send(); });
    if (failed(result)) {
        reply->sendError(result);
    }
}

void SettingsManagerStub::UnregisterDecoder()
{
    forward([](IQuorSettingsManager& object) { return object.UnregisterDecoder(); });
}

void SettingsManagerStub::SetTitle(const QString& title)
{
    // Capturing by reference works because forward runs the lambda before it returns.
    forward([&](IQuorSettingsManager& object) { return object.SetTitle(title); });
}

QString SettingsManagerStub::GetCommand(int& argument)
{
    IQuorSettingsManager* object = target();
    QString command;
    std::int32_t value = 0;
    // Named before GetCommand runs, so that the object can tell which player is asking. forward
    // does not fit here, since two results have to come back.
    const CallerScope caller(callerOf());
    if (object != nullptr && check(object->GetCommand(&command, &value))) {
        argument = value;
    }
    return command;
}

void SettingsManagerStub::ClearContents()
{
    forward([](IQuorSettingsManager& object) { return object.ClearContents(); });
}

void SettingsManagerStub::AddAudioTrack(int id, const QString& name, const QString& language)
{
    forward([&](IQuorSettingsManager& object) { return object.AddAudioTrack(id, name, language); });
}

void SettingsManagerStub::AddSubtitleTrack(int id, const QString& name, const QString& language)
{
    forward([&](IQuorSettingsManager& object) { return object.AddSubtitleTrack(id, name, language); });
}

void SettingsManagerStub::AddMenu(int id, const QString& name)
{
    forward([&](IQuorSettingsManager& object) { return object.AddMenu(id, name); });
}

void SettingsManagerStub::AddChapter(int id, const QString& name)
{
    forward([&](IQuorSettingsManager& object) { return object.AddChapter(id, name); });
}

void SettingsManagerStub::SetMetadata(const QByteArray& bytes, int size)
{
    // The size says how many of the bytes are the metadata; it cannot say
    // more than were sent.
    if (size < 0 || size > bytes.size()) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("size %1 does not fit %2 bytes").arg(size).arg(bytes.size()));
        return;
    }
    // With 10 bytes sent, size 4 passes on the first 4 and size 0 an empty array, while 11 or -1
    // was refused above and never reaches the object.
    forward([&](IQuorSettingsManager& object) { return object.SetMetadata(bytes.left(size)); });
}

void SettingsManagerStub::ContentsComplete()
{
    forward([](IQuorSettingsManager& object) { return object.ContentsComplete(); });
}

void SettingsManagerStub::UnregisterDemux()
{
    forward([](IQuorSettingsManager& object) { return object.UnregisterDemux(); });
}

QString SettingsManagerStub::languageCode(HRESULT (IQuorSettingsManager::*method)(QString*))
{
    IQuorSettingsManager* object = target();
    QString code;
    if (object != nullptr) {
        // On failure the error reply takes the place of the code, so the client does not mistake
        // it for an empty language.
        check((object->*method)(&code));
    }
    return code;
}

QString SettingsManagerStub::GetDefaultAudioLanguage()
{
    return languageCode(&IQuorSettingsManager::GetDefaultAudioLanguage);
}

QString SettingsManagerStub::GetDefaultSubtitleLanguage()
{
    return languageCode(&IQuorSettingsManager::GetDefaultSubtitleLanguage);
}

void SettingsManagerStub::SetCurrentAudioTrack(int position)
{
    // The position goes on unchecked; a value the object refuses comes back to the client as the
    // error of its HRESULT.
    forward([&](IQuorSettingsManager& object) { return object.SetCurrentAudioTrack(position); });
}

void SettingsManagerStub::SetCurrentSubtitleTrack(int position)
{
    forward([&](IQuorSettingsManager& object) { return object.SetCurrentSubtitleTrack(position); });
}

void SettingsManagerStub::SetDuration(int seconds)
{
    forward([&](IQuorSettingsManager& object) { return object.SetDuration(seconds); });
}

void SettingsManagerStub::SetFileSize(int high, int low)
{
    // Both parts are passed on as received, neither joined nor checked here.
    forward([&](IQuorSettingsManager& object) { return object.SetFileSize(high, low); });
}

} // namespace quor::com::detail
