#pragma once

// The client's view of the settings manager: IQuorSettingsManager over the
// session bus. Every method answers an HRESULT: S_OK, the server's own error
// result, or RPC_S_SERVER_UNAVAILABLE / RPC_E_DISCONNECTED / RPC_E_TIMEOUT when
// the server is gone or does not answer (see CallResult.h). Out parameters are
// written only on S_OK.
//
// The proxy adopts the reference that CreateInstance gave its object and
// releases every reference it still holds when it is destroyed. Use it from
// the thread that created it.

#include "platform/com/IQuorSettingsManager.h"
#include "quorclient/ClassActivator.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>

#include <cstdint>
#include <memory>

class QDBusPendingCall;
class SettingsManagerBusInterface;

namespace quor::client {

class SettingsManagerProxy {
public:
    explicit SettingsManagerProxy(const ActivatedObject& object,
                                  const QDBusConnection& connection = QDBusConnection::sessionBus());
    ~SettingsManagerProxy();
    SettingsManagerProxy(const SettingsManagerProxy&) = delete;
    SettingsManagerProxy& operator=(const SettingsManagerProxy&) = delete;

    const QString& server() const { return server_; }
    // References this proxy holds on the server's object.
    std::int32_t references() const { return references_; }

    // IUnknown. `result` is what the server's QueryInterface answered; on
    // S_OK the object gained a reference, which this proxy now holds.
    com::HRESULT QueryInterface(const QString& iid, com::HRESULT* result);
    com::HRESULT AddRef(std::int32_t* count = nullptr);
    // Gives up one reference of this proxy, whatever the server answers.
    com::HRESULT Release(std::int32_t* count = nullptr);
    // Releases every reference the proxy still holds.
    void releaseAll();

    com::HRESULT RegisterDecoder(QString* eventName, std::int32_t processId);
    // `values` is written only when the server filled them.
    com::HRESULT GetDecoderSettings(com::DecoderSettingsValues& values, bool* filled);
    // Returns when the user has closed the dialog, however long that takes.
    com::HRESULT ShowPlaybackConfiguration();
    com::HRESULT UnregisterDecoder();
    com::HRESULT SetTitle(const QString& title);
    com::HRESULT RegisterDemux(QString* eventName, std::int32_t processId);
    com::HRESULT GetCommand(QString* command, std::int32_t* argument);
    com::HRESULT ClearContents();
    com::HRESULT AddAudioTrack(std::int32_t id, const QString& name, const QString& language);
    com::HRESULT AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language);
    com::HRESULT AddMenu(std::int32_t id, const QString& name);
    com::HRESULT AddChapter(std::int32_t id, const QString& name);
    com::HRESULT SetMetadata(const QByteArray& bytes);
    com::HRESULT ContentsComplete();
    com::HRESULT UnregisterDemux();
    com::HRESULT GetDefaultAudioLanguage(QString* code);
    com::HRESULT GetDefaultSubtitleLanguage(QString* code);
    com::HRESULT SetCurrentAudioTrack(std::int32_t position);
    com::HRESULT SetCurrentSubtitleTrack(std::int32_t position);
    com::HRESULT SetDuration(std::int32_t seconds);
    com::HRESULT SetFileSize(std::int32_t high, std::int32_t low);

private:
    com::HRESULT finish(QDBusPendingCall& call) const;

    QDBusConnection connection_;
    QString server_;
    std::unique_ptr<SettingsManagerBusInterface> bus_;
    std::int32_t references_ = 1;
};

} // namespace quor::client
