#pragma once

#include "core/SessionState.h"
#include "core/SettingsStore.h"
#include "platform/com/IQuorSettingsManager.h"

#include <QWidget>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// The toolkit's run-time cast answers the interface by this name.
Q_DECLARE_INTERFACE(quor::com::IQuorSettingsManager, "IQuorSettingsManager")

namespace quor::platform {
class Registry;
}

namespace quor::core {

class ClientWatchThread;

// The centre of the settings manager: it serves the two clients through
// IQuorSettingsManager, keeps the session state and the settings, and turns
// client calls into user-interface work through SessionEvents handled on the
// GUI thread. A widget that is never shown itself: show() and hide() show
// and hide the tray icon. There is one, reached through instance().
class SettingsManager : public QWidget, public com::IQuorSettingsManager {
    Q_OBJECT
    Q_INTERFACES(quor::com::IQuorSettingsManager)

public:
    // The registry the settings live in; set once before the first instance().
    static void useRegistry(platform::Registry* registry);
    // The single object, created when there is none (GUI thread only).
    static SettingsManager* instance();
    static SettingsManager* existingInstance();
    // Destroys the object if it still exists (at the end of the program).
    static void destroyInstance();

    // IUnknown
    com::HRESULT QueryInterface(const QString& iid, void** object) override;
    std::int32_t AddRef() override;
    std::int32_t Release() override;

    // IQuorSettingsManager
    com::HRESULT RegisterDecoder(QString* eventName, std::int32_t processId) override;
    com::HRESULT GetDecoderSettings(com::DecoderSettingsValues& values, bool* filled) override;
    com::HRESULT ShowPlaybackConfiguration(std::function<void()> done) override;
    com::HRESULT UnregisterDecoder() override;
    com::HRESULT SetTitle(const QString& title) override;
    com::HRESULT RegisterDemux(QString* eventName, std::int32_t processId) override;
    com::HRESULT GetCommand(QString* command, std::int32_t* argument) override;
    com::HRESULT ClearContents() override;
    com::HRESULT AddAudioTrack(std::int32_t id, const QString& name, const QString& language) override;
    com::HRESULT AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language) override;
    com::HRESULT AddMenu(std::int32_t id, const QString& name) override;
    com::HRESULT AddChapter(std::int32_t id, const QString& name) override;
    com::HRESULT SetMetadata(const QByteArray& bytes) override;
    com::HRESULT ContentsComplete() override;
    com::HRESULT UnregisterDemux() override;
    com::HRESULT GetDefaultAudioLanguage(QString* code) override;
    com::HRESULT GetDefaultSubtitleLanguage(QString* code) override;
    com::HRESULT SetCurrentAudioTrack(std::int32_t position) override;
    com::HRESULT SetCurrentSubtitleTrack(std::int32_t position) override;
    com::HRESULT SetDuration(std::int32_t seconds) override;
    com::HRESULT SetFileSize(std::int32_t high, std::int32_t low) override;

    SessionState& session() { return session_; }
    SettingsStore& settings() { return settings_; }
    bool isTrayIconShown() const { return trayIconShown_; }

    // Shows or hides the tray icon; the widget itself never becomes a window.
    void setVisible(bool visible) override;

    static constexpr const char* decoderEventName = "QUOR_DECODER";
    static constexpr const char* demultiplexerEventName = "QUOR_DEMUX";

protected:
    void customEvent(QEvent* event) override;

private:
    explicit SettingsManager(platform::Registry& registry);
    ~SettingsManager() override;

    void post(int type);
    void registerClient(ClientKind kind, QString* eventName, std::int32_t processId);
    void runPlaybackConfiguration();
    QString preferredLanguage(std::int32_t ToolbarPreferences::*id) const;

    SessionState session_;
    SettingsStore settings_;
    std::unique_ptr<ClientWatchThread> watch_;
    std::atomic<std::int32_t> references_{0};
    bool trayIconShown_ = false;

    std::mutex configurationMutex_;
    std::deque<std::function<void()>> configurationRequests_;
};

} // namespace quor::core
