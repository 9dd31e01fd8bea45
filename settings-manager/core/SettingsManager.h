#pragma once

#include "model/SessionState.h"
#include "model/SettingsStore.h"
#include "model/TrackChooser.h"
#include "platform/com/CallContext.h"
#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/IQuorSettingsManager2.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The toolkit's run-time cast answers the interface by this name.
Q_DECLARE_INTERFACE(quor::com::IQuorSettingsManager, "IQuorSettingsManager")

class AlertWindowImpl;
class MenuNavigator;
class MetadataDialog;
class SettingsImpl;
class QAction;
class TrayIcon;

namespace quor::platform {
class NotificationArea;
class Notices;
class Registry;
class Shell;
} // namespace quor::platform

namespace quor::videoinfo {
class UrlOpener;
}

namespace quor::tray {
class TrayMenus;
}

namespace quor::model {
class ClientWatchThread;
class TrackMemory;
} // namespace quor::model

// The centre of the settings manager: it serves the two clients through
// IQuorSettingsManager, keeps the session state and the settings, and turns
// client calls into user-interface work through SessionEvents handled on the
// GUI thread. A widget that is never shown itself: show() and hide() show
// and hide the tray icon. There is one, reached through instance(). Several
// players may be served at once; the tray shows the active one (see
// SessionState.h).
class SettingsManager : public QWidget,
                        public quor::com::IQuorSettingsManager,
                        public quor::com::IQuorSettingsManager2,
                        public quor::com::ICallerWatch {
    Q_OBJECT
    Q_INTERFACES(quor::com::IQuorSettingsManager)

public:
    // What the settings manager is built over; the program's entry makes them.
    struct Services {
        // Where the settings live; required.
        quor::platform::Registry* registry = nullptr;
        // The notification area the tray icon lives in; the desktop's when null.
        quor::platform::NotificationArea* notificationArea = nullptr;
        // What opens web addresses and files; the desktop's when null.
        quor::platform::Shell* shell = nullptr;
        // The scope of the clients' wake-up events (see platform/NamedEvent.h):
        // the id of the bus the server is registered on. Without one the
        // clients are registered but never woken.
        std::string eventScope;
        // Where the user is told that there is no tray; the desktop's when null.
        quor::platform::Notices* notices = nullptr;
        // Run on the GUI thread before the first window or menu is made, when
        // the interface language must be settled: the program's entry
        // installs its translation there. Nothing when empty.
        std::function<void()> prepareInterface = nullptr;
    };
    // The single object, created over `services` when there is none (GUI
    // thread only); null without a registry.
    static SettingsManager* instance(const Services& services);
    // The single object, or null when there is none.
    static SettingsManager* instance();
    // Destroys the object if it still exists (at the end of the program).
    static void destroyInstance();
    // The same for a program that never served (it lost the class
    // registration to another one): the preferences are not written.
    static void discardInstance();

    // IUnknown
    quor::com::HRESULT QueryInterface(const QString& iid, void** object) override;
    std::int32_t AddRef() override;
    std::int32_t Release() override;

    // IQuorSettingsManager
    quor::com::HRESULT RegisterDecoder(QString* eventName, std::int32_t processId) override;
    quor::com::HRESULT GetDecoderSettings(quor::com::DecoderSettingsValues& values, bool* filled) override;
    quor::com::HRESULT ShowPlaybackConfiguration(std::function<void()> done) override;
    quor::com::HRESULT UnregisterDecoder() override;
    quor::com::HRESULT SetTitle(const QString& title) override;
    quor::com::HRESULT RegisterDemux(QString* eventName, std::int32_t processId) override;
    quor::com::HRESULT GetCommand(QString* command, std::int32_t* argument) override;
    quor::com::HRESULT ClearContents() override;
    quor::com::HRESULT AddAudioTrack(std::int32_t id, const QString& name, const QString& language) override;
    quor::com::HRESULT AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language) override;
    quor::com::HRESULT AddMenu(std::int32_t id, const QString& name) override;
    quor::com::HRESULT AddChapter(std::int32_t id, const QString& name) override;
    quor::com::HRESULT SetMetadata(const QByteArray& bytes) override;
    quor::com::HRESULT ContentsComplete() override;
    quor::com::HRESULT UnregisterDemux() override;
    quor::com::HRESULT GetDefaultAudioLanguage(QString* code) override;
    quor::com::HRESULT GetDefaultSubtitleLanguage(QString* code) override;
    quor::com::HRESULT SetCurrentAudioTrack(std::int32_t position) override;
    quor::com::HRESULT SetCurrentSubtitleTrack(std::int32_t position) override;
    quor::com::HRESULT SetDuration(std::int32_t seconds) override;
    quor::com::HRESULT SetFileSize(std::int32_t high, std::int32_t low) override;

    // IQuorSettingsManager2
    quor::com::HRESULT SetTrackFlags(std::int32_t kind, std::int32_t id, std::uint32_t flags) override;
    quor::com::HRESULT SetMediaIdentity(const QString& movie, const QString& series) override;
    quor::com::HRESULT SetFileName(const QString& name) override;
    quor::com::HRESULT GetSelectionReason(std::int32_t kind, QString* reason) override;

    // ICallerWatch: the clients registered on a connection that is gone go with it.
    void callerLeft(const QString& connection) override;

    quor::model::SessionState& session() { return session_; }
    // What answers the clients is built with the manager; the settings are
    // read from the registry, and the tray icon with its menus and the
    // navigator built, when first needed: the first client's registration
    // shows the icon.
    quor::model::SettingsStore& settings();
    quor::tray::TrayMenus& menus();
    MenuNavigator& navigator();
    // The alert and the two dialogs are built when first needed.
    AlertWindowImpl& alert();
    SettingsImpl& settingsDialog();
    MetadataDialog& videoInformation();
    bool isTrayIconShown() const;

public slots:
    void menuActivated(QAction* entry);
    void audioMenuActivated(int position);
    void subtitleMenuActivated(int position);
    void menuMenuActivated(int position);
    void chapterMenuActivated(int position);
    void audioOff();
    void subtitleOff();
    // Forgets what is remembered for the movie the tray shows.
    void forgetChoice();

public:
    // Shows or hides the tray icon; the widget itself never becomes a window.
    void setVisible(bool visible) override;

    static constexpr const char* decoderEventName = "QUOR_DECODER";
    static constexpr const char* demultiplexerEventName = "QUOR_DEMUX";
    // How long after a choice of tracks (or a recall) the track memory is
    // written to the registry; the manager's end writes what is still held.
    static constexpr std::chrono::milliseconds trackMemoryWriteDelay{40};

protected:
    void customEvent(QEvent* event) override;

private:
    explicit SettingsManager(const Services& services);
    ~SettingsManager() override;

    void readSettings();
    void buildInterface();
    void post(int type);
    // Runs the user-interface work that earlier reports posted (see the .cpp).
    void deliverReportedContents();
    void postTracksAdded();
    void registerClient(quor::model::ClientKind kind, QString* eventName, std::int32_t processId);
    void playerLeft(const quor::model::SessionState::Change& change);
    void playerDropped(const quor::model::SessionState::Change& change);
    enum class TrackMenu { Audio, Subtitle };
    void markCurrentTrack(const quor::com::Caller& caller, TrackMenu menu, quor::model::TrackMark mark);
    void showActivePlayer();
    bool showsActivePlayer() const { return session_.activePlayer() == shownPlayer_; }
    void goAway();
    void runPlaybackConfiguration();
    enum class DialogMode { Toolbar, Playback };
    [[nodiscard]] bool runSettingsDialog(DialogMode mode);
    void buildSubmenus();
    void showAddedTracks();
    void scheduleAddedTracks();
    void showContentsAlert();
    void toggleNavigator();
    void fillVideoInformation();
    void writeVideoInformation(MetadataDialog& dialog) const;
    void showVideoInformation();
    QString preferredLanguage(std::int32_t quor::model::ToolbarPreferences::*id);

    // The choice of tracks (SettingsManagerChoice.cpp), for the player the tray shows.
    struct ChoiceState {
        // The track the player is to play: what was asked of it, or what it
        // was expected (or last seen) to play.
        quor::model::TrackMark expected;
        bool commanded = false; // a command was posted and not yet reported back
        bool settled = true;    // the player has reported where it starts
    };
    ChoiceState& choiceState(quor::model::SelectionReason::Kind kind);
    void reloadTrackPreferences();
    const quor::model::TrackPreferences& trackPreferences();
    void chooseTracks(const quor::model::SessionContents& contents);
    void applyChoice(const quor::model::SessionContents& contents, quor::model::SelectionReason::Kind kind,
                     const quor::model::TrackChoice& choice, bool building);
    void setReason(const quor::model::SelectionReason& reason);
    void showReasons();
    void showForgetEntry();
    void rememberTrack(quor::model::SelectionReason::Kind kind, quor::model::TrackMark mark);
    void userChoseTrack(quor::model::SelectionReason::Kind kind, quor::model::TrackMark mark);
    void followAudio(int audioPosition);
    void playerReportedTrack(quor::model::SelectionReason::Kind kind, quor::model::TrackMark mark);

    const std::string eventScope_;
    quor::model::SessionState session_;
    quor::model::SettingsStore settings_;
    std::once_flag settingsRead_;
    quor::platform::NotificationArea* area_ = nullptr;
    quor::platform::Notices* notices_ = nullptr;
    const std::function<void()> prepareInterface_;
    // What the choice of tracks follows, read with the preferences.
    quor::model::TrackPreferences trackPreferences_;
    quor::model::ToolbarPreferences trackRecord_; // the record trackPreferences_ was made with
    std::unique_ptr<quor::model::TrackMemory> trackMemory_;
    // Writes the track memory shortly after a choice: the player has had its
    // command and the switch's report its answer before the registry's write.
    QTimer trackMemoryWrite_;
    ChoiceState audioChoice_;
    ChoiceState subtitleChoice_;
    std::unique_ptr<quor::model::ClientWatchThread> watch_;
    // The player whose state the tray, the navigator and Video Information show.
    std::uint64_t shownPlayer_ = 0;
    // A TracksAdded is posted and not handled yet: tracks added meanwhile join
    // the menus with it, in one rebuild.
    std::atomic<bool> tracksAddedPosted_{false};
    // A rebuild for added tracks comes no sooner after the last one than that
    // one took: a player that adds tracks one call after the other keeps the
    // tray busy half the time at most, and other calls are answered between.
    QTimer addedTracksTimer_;
    QElapsedTimer sinceAddedTracksBuilt_;
    qint64 addedTracksBuildMs_ = 0;
    std::atomic<std::int32_t> references_{0};
    bool savePreferencesOnExit_ = true;
    std::unique_ptr<quor::platform::NotificationArea> ownArea_;
    std::unique_ptr<quor::platform::Notices> ownNotices_;
    std::unique_ptr<quor::tray::TrayMenus> menus_;
    std::unique_ptr<TrayIcon> trayIcon_;
    std::unique_ptr<AlertWindowImpl> alert_;
    std::unique_ptr<MenuNavigator> navigator_;
    std::unique_ptr<SettingsImpl> dialog_;
    quor::platform::Registry& registry_;
    quor::platform::Shell* shell_ = nullptr;
    std::unique_ptr<quor::platform::Shell> ownShell_;
    std::unique_ptr<quor::videoinfo::UrlOpener> urlOpener_;
    std::unique_ptr<MetadataDialog> videoInfo_;
    // The file page of Video Information as last filled, for a dialog built later.
    struct VideoInformationFile {
        QString title; // the file's name when the player gave it, else the title
        quor::model::SessionContents contents;
        qint64 fileSize = 0;
        std::int32_t duration = 0;
    };
    std::optional<VideoInformationFile> videoInfoFile_;
    // What the settings dialog shows during a run, and OK edits in place. The
    // store takes from them the fields the user changed (SettingsImpl::copyEdits):
    // the preferences at OK, the decoder settings when ApplyDecoderSettings
    // saves them once.
    quor::model::ToolbarPreferences dialogPreferences_;
    quor::model::DecoderSettings dialogDecoder_;
    quor::model::StoredChoiceValues dialogChoices_;
    bool decoderEditsWaiting_ = false;
    // A run of the settings dialog is open; the last reference went during it.
    bool dialogRunning_ = false;
    bool releasedDuringDialog_ = false;

    std::mutex configurationMutex_;
    std::deque<std::function<void()>> configurationRequests_;
};
