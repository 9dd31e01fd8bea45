#include "core/SettingsManager.h"

#include "model/ChoiceValuesStore.h"
#include "model/ClientWatchThread.h"
#include "model/EventLoopExit.h"
#include "model/LanguageTable.h"
#include "model/ServerLifetime.h"
#include "model/SessionEvent.h"
#include "model/TrackMemory.h"
#include "platform/Notices.h"
#include "platform/Shell.h"
#include "platform/SystemTrayNotificationArea.h"
#include "settings-dialog/SettingsImpl.h"
#include "tray/TrayIcon.h"
#include "tray/TrayMenus.h"
#include "video-info/MetadataDialog.h"
#include "video-info/UrlOpener.h"
#include "windows/AlertWindowImpl.h"
#include "windows/MenuNavigator.h"

#include <QAction>
#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>

#include <chrono>
#include <utility>

#include "resources/tray_icon.xpm"

using namespace quor;
using namespace quor::model;

namespace {

SettingsManager* theInstance = nullptr;

} // namespace

SettingsManager* SettingsManager::instance(const Services& services)
{
    if (theInstance == nullptr && services.registry != nullptr) {
        theInstance = new SettingsManager(services);
    }
    return theInstance;
}

SettingsManager* SettingsManager::instance()
{
    return theInstance;
}

void SettingsManager::destroyInstance()
{
    delete theInstance;
}

void SettingsManager::discardInstance()
{
    if (theInstance != nullptr) {
        theInstance->savePreferencesOnExit_ = false;
    }
    delete theInstance;
}

SettingsManager::SettingsManager(const Services& services)
    : eventScope_(services.eventScope), settings_(*services.registry), area_(services.notificationArea),
      notices_(services.notices), prepareInterface_(services.prepareInterface), registry_(*services.registry),
      shell_(services.shell)
{
    // No client process left ends the program; held back by an open dialog,
    // the watch looks again after it. A player whose process ended leaves the
    // tray to the others at once.
    const QPointer<SettingsManager> self(this);
    const auto clientsGone = [self] {
        requestEventLoopExit([self] {
            if (self) {
                self->watch_->clientsChanged();
            }
        });
    };
    watch_ =
        std::make_unique<ClientWatchThread>(session_, clientsGone, std::chrono::seconds(1), true,
                                            [this](std::int64_t pid) { playerDropped(session_.dropProcess(pid)); });
    shownPlayer_ = session_.activePlayer();
    trackMemory_ = std::make_unique<TrackMemory>(registry_);
    trackMemoryWrite_.setSingleShot(true);
    trackMemoryWrite_.setInterval(trackMemoryWriteDelay);
    connect(&trackMemoryWrite_, &QTimer::timeout, this, [this] { trackMemory_->flush(); });
    trackMemory_->deferWrites([this] { QMetaObject::invokeMethod(&trackMemoryWrite_, [this] { trackMemoryWrite_.start(); }); });
    if (shell_ == nullptr) {
        ownShell_ = std::make_unique<platform::DesktopShell>();
        shell_ = ownShell_.get();
    }
}

void SettingsManager::readSettings()
{
    std::call_once(settingsRead_, [this] {
        settings_.loadDecoderSettings();
        settings_.loadToolbarPreferences();
        reloadTrackPreferences();
    });
}

void SettingsManager::buildInterface()
{
    if (menus_) {
        return;
    }
    // The texts are made in the interface language, which is settled now.
    if (prepareInterface_) {
        prepareInterface_();
    }
    readSettings();
    platform::NotificationArea* area = area_;
    if (area == nullptr) {
        ownArea_ = std::make_unique<platform::SystemTrayNotificationArea>();
        area = ownArea_.get();
    }
    menus_ = std::make_unique<tray::TrayMenus>();
    connect(menus_.get(), &tray::TrayMenus::menuActivated, this, &SettingsManager::menuActivated);
    connect(menus_.get(), &tray::TrayMenus::audioTrackChosen, this, &SettingsManager::audioMenuActivated);
    connect(menus_.get(), &tray::TrayMenus::subtitleTrackChosen, this, &SettingsManager::subtitleMenuActivated);
    connect(menus_.get(), &tray::TrayMenus::menuChosen, this, &SettingsManager::menuMenuActivated);
    connect(menus_.get(), &tray::TrayMenus::chapterChosen, this, &SettingsManager::chapterMenuActivated);
    connect(menus_.get(), &tray::TrayMenus::audioOffChosen, this, &SettingsManager::audioOff);
    connect(menus_.get(), &tray::TrayMenus::subtitleOffChosen, this, &SettingsManager::subtitleOff);
    connect(menus_.get(), &tray::TrayMenus::forgetChoiceChosen, this, &SettingsManager::forgetChoice);
    addedTracksTimer_.setSingleShot(true);
    connect(&addedTracksTimer_, &QTimer::timeout, this, &SettingsManager::showAddedTracks);
    trayIcon_ = std::make_unique<TrayIcon>(QPixmap(tray_icon_xpm),
                                           QCoreApplication::translate("SettingsManager", "Quor Settings Manager"),
                                           menus_->menu(), *area);
    trayIcon_->setShellMenu(menus_->shellMenu());
    platform::Notices* notices = notices_;
    if (notices == nullptr) {
        ownNotices_ = std::make_unique<platform::DesktopNotices>();
        notices = ownNotices_.get();
    }
    // The log is not where a user looks: he hears of a missing tray from the desktop.
    connect(trayIcon_.get(), &TrayIcon::trayMissing, this, [notices] {
        notices->notify(tr("Quor Settings Manager"),
                        tr("No system tray was found, so the icon of the Quor Settings Manager is not shown until "
                           "one appears. The menu navigator and the settings work without it."));
    });

    navigator_ = std::make_unique<MenuNavigator>();
    navigator_->setPopupMenu(menus_->menu(), menus_->navigatorEntry());
    // The words reach the player only while a demultiplexer is registered.
    navigator_->setCommandSink([this](const QString& word) { session_.postWord(word); });
    navigator_->setStaysOnTop(settings_.toolbarPreferences().menuAlwaysOnTop != 0);
}

tray::TrayMenus& SettingsManager::menus()
{
    buildInterface();
    return *menus_;
}

MenuNavigator& SettingsManager::navigator()
{
    buildInterface();
    return *navigator_;
}

model::SettingsStore& SettingsManager::settings()
{
    readSettings();
    return settings_;
}

SettingsManager::~SettingsManager()
{
    watch_->stop();
    trackMemoryWrite_.stop();
    trackMemory_->flush();
    setVisible(false);
    // Each preference was saved when it was chosen; what could not be saved
    // then is saved now, over what another program saved meanwhile.
    if (savePreferencesOnExit_) {
        settings_.saveToolbarPreferenceChanges();
    }
    if (references_.load() > 0) {
        ServerLifetime::objectDestroyed();
    }
    navigator_.reset();
    dialog_.reset();
    if (alert_) {
        alert_->hide();
    }
    alert_.reset();
    videoInfo_.reset();
    trayIcon_.reset();
    menus_.reset();
    if (theInstance == this) {
        theInstance = nullptr;
    }
}

AlertWindowImpl& SettingsManager::alert()
{
    buildInterface();
    if (!alert_) {
        alert_ = std::make_unique<AlertWindowImpl>();
    }
    return *alert_;
}

SettingsImpl& SettingsManager::settingsDialog()
{
    buildInterface();
    if (!dialog_) {
        dialog_ = std::make_unique<SettingsImpl>();
        connect(dialog_.get(), &SettingsImpl::recordsEdited, this, [this] {
            // The preferences take what the user changed at once (saved by
            // the event that follows); the decoder settings when they are
            // saved, over the registry as it stands then.
            ToolbarPreferences preferences = settings_.toolbarPreferences();
            dialog_->copyEdits(preferences);
            settings_.setToolbarPreferences(preferences);
            // The values of the choice of tracks the user changed, each alone.
            StoredChoiceValues choices;
            if (const unsigned fields = dialog_->copyEdits(choices); fields != 0) {
                ChoiceValuesStore::save(registry_, choices, fields);
            }
            decoderEditsWaiting_ = true;
            reloadTrackPreferences();
        });
        // "Forget all remembered choices" acts at once, without OK.
        connect(dialog_.get(), &SettingsImpl::forgetAllRequested, this, [this] {
            trackMemory_->forgetAll();
            showForgetEntry();
        });
    }
    return *dialog_;
}

MetadataDialog& SettingsManager::videoInformation()
{
    buildInterface();
    if (!videoInfo_) {
        urlOpener_ = std::make_unique<videoinfo::UrlOpener>(registry_, *shell_);
        videoInfo_ = std::make_unique<MetadataDialog>(nullptr, nullptr, false, Qt::WindowFlags(), QStringLiteral("en"));
        videoInfo_->setUrlOpener(urlOpener_.get());
        videoInfo_->setShell(shell_);
        if (videoInfoFile_) {
            writeVideoInformation(*videoInfo_);
        }
    }
    return *videoInfo_;
}

// IUnknown ------------------------------------------------------------------

com::HRESULT SettingsManager::QueryInterface(const QString& iid, void** object)
{
    if (object == nullptr) {
        return com::E_POINTER;
    }
    if (com::sameGuid(iid, com::IID_IUnknown) || com::sameGuid(iid, com::IID_IQuorSettingsManager)) {
        *object = static_cast<com::IQuorSettingsManager*>(this);
        AddRef();
        return com::S_OK;
    }
    if (com::sameGuid(iid, com::IID_IQuorSettingsManager2)) {
        *object = static_cast<com::IQuorSettingsManager2*>(this);
        AddRef();
        return com::S_OK;
    }
    *object = nullptr;
    return com::E_NOINTERFACE;
}

std::int32_t SettingsManager::AddRef()
{
    const std::int32_t count = ++references_;
    if (count == 1) {
        ServerLifetime::objectReferenced();
    }
    return count;
}

std::int32_t SettingsManager::Release()
{
    const std::int32_t count = --references_;
    if (count == 0) {
        // The last reference ends the program unless a server lock is held;
        // the object goes on the GUI thread, and a later CreateInstance makes
        // a new one. While the settings dialog is open it stays for the
        // user's result (a CreateInstance meanwhile gets it again).
        ServerLifetime::objectReleased();
        if (dialogRunning_) {
            releasedDuringDialog_ = true;
        } else {
            goAway();
        }
    }
    return count;
}

void SettingsManager::goAway()
{
    if (theInstance == this) {
        theInstance = nullptr;
    }
    deleteLater();
}

// GUI thread ------------------------------------------------------------------

void SettingsManager::setVisible(bool visible)
{
    if (visible) {
        buildInterface();
    }
    if (!trayIcon_) {
        return;
    }
    if (visible) {
        trayIcon_->show();
    } else {
        trayIcon_->hide();
    }
}

bool SettingsManager::isTrayIconShown() const
{
    return trayIcon_ && trayIcon_->isInstalled();
}

void SettingsManager::customEvent(QEvent* event)
{
    // What a client's call changed is shown after the call was answered.
    buildInterface();
    if (static_cast<SessionEvent>(event->type()) == SessionEvent::TracksAdded) {
        tracksAddedPosted_ = false; // what is added from now on asks again
    }
    switch (static_cast<SessionEvent>(event->type())) {
    case SessionEvent::ClientRegistered:
        show();
        return;
    case SessionEvent::AllClientsGone:
        showActivePlayer();
        hide();
        // The navigator goes with the tray icon, and the finished movie's title with it.
        menus_->setNavigatorChecked(false);
        navigator_->hide();
        navigator_->setTitle(session_.title());
        return;
    case SessionEvent::ActivePlayerChanged:
        showActivePlayer();
        return;
    case SessionEvent::SaveToolbarPreferencesRequest:
        // Only what the user changed, over the preferences as the registry
        // holds them: a value another program saved meanwhile stays.
        settings_.saveToolbarPreferenceChanges();
        return;
    case SessionEvent::ApplyDecoderSettings:
        // Saved as the registry holds them, with what the user changed in the
        // dialog (only what he changed: a value another program wrote during
        // the run stays); every player applies them.
        if (std::exchange(decoderEditsWaiting_, false)) {
            settings_.updateDecoderSettings([this](DecoderSettings& decoder) { dialog_->copyEdits(decoder); });
        } else {
            settings_.updateDecoderSettings({});
        }
        session_.signalAll(ClientKind::Decoder);
        return;
    case SessionEvent::PlaybackConfigurationRequest:
        runPlaybackConfiguration();
        return;
    default:
        break;
    }
    // What a player reported while it was active: when another one owns the
    // tray by now, its own ActivePlayerChanged follows and shows all of it.
    if (!showsActivePlayer()) {
        return;
    }
    switch (static_cast<SessionEvent>(event->type())) {
    case SessionEvent::ContentsAlert:
        showContentsAlert();
        break;
    case SessionEvent::ContentsReady:
        buildSubmenus();
        break;
    case SessionEvent::TracksAdded:
        scheduleAddedTracks();
        break;
    case SessionEvent::ContentsCleared:
        menus_->clear();
        // What Video Information read of the movie goes with it, unless the
        // dialog shows it still.
        if (videoInfo_ && videoInfo_->isHidden()) {
            videoInfo_->forgetMetadata();
        }
        break;
    case SessionEvent::TitleChanged:
        menus_->setTitle(session_.title());
        navigator_->setTitle(session_.title());
        navigator_->repaint();
        break;
    case SessionEvent::MetadataReady:
        fillVideoInformation();
        break;
    default:
        break;
    }
}

void SettingsManager::runPlaybackConfiguration()
{
    // One run at a time: a request that comes while the dialog is open waits
    // for the end of that run.
    std::function<void()> done;
    {
        std::lock_guard lock(configurationMutex_);
        if (configurationRequests_.empty() || (dialog_ && dialog_->isVisible())) {
            return;
        }
        done = std::move(configurationRequests_.front());
        configurationRequests_.pop_front();
    }
    settings_.loadDecoderSettings();
    settings_.loadToolbarPreferences();
    reloadTrackPreferences();
    if (!runSettingsDialog(DialogMode::Playback)) {
        return; // the settings manager went away during the run
    }
    if (done) {
        done();
    }
}

bool SettingsManager::runSettingsDialog(DialogMode mode)
{
    // The program does not end under the user's hands: when the player goes
    // during the run, the end comes after it, once its result is saved.
    const EventLoopExitHold hold;
    dialogRunning_ = true;
    releasedDuringDialog_ = false;
    const bool playback = mode == DialogMode::Playback;
    dialogPreferences_ = settings_.toolbarPreferences();
    dialogDecoder_ = settings_.decoderSettings();
    dialogChoices_ = {};
    ChoiceValuesStore::load(registry_, dialogChoices_);
    settingsDialog().load(this, &dialogPreferences_, &dialogDecoder_, playback, &dialogChoices_);
    dialog_->setWindowTitle(playback ? QCoreApplication::translate("SettingsManager", "Quor Playback Configuration")
                                     : QCoreApplication::translate("SettingsManager", "Quor Toolbar Configuration"));
    const QPointer<SettingsManager> alive(this);
    dialog_->exec();
    if (!alive) {
        return false;
    }
    dialogRunning_ = false;
    // What the dialog posted saves its result now, before an end held back
    // by the run comes.
    QCoreApplication::sendPostedEvents(this, eventType(SessionEvent::SaveToolbarPreferencesRequest));
    QCoreApplication::sendPostedEvents(this, eventType(SessionEvent::ApplyDecoderSettings));
    if (dialog_->accepted()) {
        navigator_->setStaysOnTop(settings_.toolbarPreferences().menuAlwaysOnTop != 0);
    }
    if (releasedDuringDialog_ && references_.load() == 0) {
        goAway();
        return true; // a client that asked meanwhile asks the next object
    }
    // A client's request that came during this run is served next.
    std::lock_guard lock(configurationMutex_);
    if (!configurationRequests_.empty()) {
        post(static_cast<int>(SessionEvent::PlaybackConfigurationRequest));
    }
    return true;
}

void SettingsManager::buildSubmenus()
{
    const SessionContents contents = session_.contents();
    const ToolbarPreferences preferences = settings_.toolbarPreferences();
    // The tracks are chosen once the entries are there (SettingsManagerChoice.cpp).
    const bool hasMenus = menus_->build(contents, QString(), QString(), {}, {});
    chooseTracks(contents);
    // A movie with menus brings the navigator up, unless the user has
    // minimized it or switched this off.
    if (hasMenus && preferences.enableMenuNav != 0 && navigator_->isHidden()) {
        menus_->setNavigatorChecked(true);
        navigator_->show();
    }
}

void SettingsManager::scheduleAddedTracks()
{
    if (addedTracksTimer_.isActive()) {
        tracksAddedPosted_ = true; // the rebuild that waits takes them
        return;
    }
    const qint64 wait = sinceAddedTracksBuilt_.isValid() ? addedTracksBuildMs_ - sinceAddedTracksBuilt_.elapsed() : 0;
    if (wait <= 0) {
        showAddedTracks();
        return;
    }
    tracksAddedPosted_ = true;
    addedTracksTimer_.start(int(wait));
}

void SettingsManager::showAddedTracks()
{
    addedTracksTimer_.stop();
    tracksAddedPosted_ = false; // what is added from now on asks again
    // After a ClearContents the next ContentsReady builds the menus.
    if (!session_.contentsComplete() || !showsActivePlayer()) {
        return;
    }
    QElapsedTimer building;
    building.start();
    // The menus are built again with the new tracks; the tracks playing keep
    // their check marks, the preferred languages choose nothing and no alert
    // comes: the user is watching and may have chosen otherwise.
    const TrackMark audio = menus_->audioMark();
    const TrackMark subtitle = menus_->subtitleMark();
    menus_->clear();
    (void)menus_->build(session_.contents(), QString(), QString(), {}, {});
    if (!audio.isNone()) {
        menus_->markCurrentAudio(audio);
    }
    if (!subtitle.isNone()) {
        menus_->markCurrentSubtitle(subtitle);
    }
    showReasons();
    showForgetEntry();
    addedTracksBuildMs_ = building.elapsed();
    sinceAddedTracksBuilt_.start();
}

void SettingsManager::showContentsAlert()
{
    const ToolbarPreferences preferences = settings_.toolbarPreferences();
    const SessionContents contents = session_.contents();
    const bool worthTelling =
        contents.audioTracks.size() >= 2 || !contents.subtitleTracks.isEmpty() || !contents.menus.isEmpty();
    if (preferences.notifyUser == 0 || !worthTelling) {
        return;
    }
    // The alert may switch itself off, which is saved at once.
    auto writeNotify = [this](std::int32_t notifyUser) {
        settings_.updateToolbarPreferences([notifyUser](ToolbarPreferences& p) { p.notifyUser = notifyUser; });
    };
    // The alert names the tracks that play, as the choice left them (a
    // chosen subtitle is checked beside "Off", so the marks cannot tell).
    const auto trackName = [](const QList<TrackEntry>& tracks, TrackMark mark) {
        const qsizetype position = mark.listPosition();
        if (position < 0 || position >= tracks.size()) {
            return QString();
        }
        const TrackEntry& track = tracks.at(position);
        if (track.name && !track.name->isEmpty()) {
            return *track.name;
        }
        return track.language ? QString::fromLatin1(*track.language) : QStringLiteral("#%1").arg(position + 1);
    };
    alert().setChosenTracks(trackName(contents.audioTracks, audioChoice_.expected),
                            trackName(contents.subtitleTracks, subtitleChoice_.expected));
    alert().prepare(static_cast<int>(contents.audioTracks.size()), static_cast<int>(contents.subtitleTracks.size()),
                    static_cast<int>(contents.menus.size()), static_cast<int>(contents.chapters.size()), writeNotify,
                    interfaceLanguage(), trayIcon_->geometry());
    alert_->show();
}

// Menu choices ----------------------------------------------------------------

void SettingsManager::menuActivated(QAction* entry)
{
    const bool settingsEntry = entry == menus_->toolbarSettingsEntry() || entry == menus_->audioSettingsEntry() ||
                               entry == menus_->subtitlesSettingsEntry();
    if (settingsEntry) {
        if (dialog_ && dialog_->isVisible()) {
            // Already open, for a client or from the tray: it comes to the front.
            dialog_->raise();
            dialog_->activateWindow();
            return;
        }
        // The player hears that the user is about to change settings.
        session_.signal(ClientKind::Demultiplexer);
        (void)runSettingsDialog(DialogMode::Toolbar);
    } else if (entry == menus_->videoInformationEntry()) {
        showVideoInformation();
    } else if (entry == menus_->navigatorEntry()) {
        toggleNavigator();
    }
}

void SettingsManager::showVideoInformation()
{
    videoInformation().showMetadata(QByteArrayLiteral("00dc"), session_.metadata());
    videoInfo_->setWindowIcon(QPixmap(tray_icon_xpm));
    videoInfo_->show();
    // When it was open already, it comes to the front.
    videoInfo_->raise();
    videoInfo_->activateWindow();
}

void SettingsManager::fillVideoInformation()
{
    // The "Filename:" row shows the file's name when the player gave it, else the title.
    const QString fileName = session_.fileName();
    videoInfoFile_ = VideoInformationFile{fileName.isEmpty() ? session_.title() : fileName, session_.contents(),
                                          static_cast<qint64>(session_.fileSize()), session_.duration()};
    if (videoInfo_) {
        writeVideoInformation(*videoInfo_);
    }
    menus_->enableVideoInformation();
}

void SettingsManager::writeVideoInformation(MetadataDialog& dialog) const
{
    const VideoInformationFile& file = *videoInfoFile_;
    const SessionContents& contents = file.contents;
    const QString notAvailable = QCoreApplication::translate("SettingsManager", "Not Available");
    auto name = [](const std::optional<QString>& text) { return text.value_or(QString()); };

    dialog.clearAudioTracks();
    dialog.clearSubtitleTracks();
    dialog.clearMenus();
    dialog.clearChapters();
    // The title and the names go as reported.
    dialog.setFileName(file.title);
    for (const TrackEntry& track : contents.audioTracks) {
        dialog.addAudioTrack(name(track.name));
    }
    for (const TrackEntry& track : contents.subtitleTracks) {
        dialog.addSubtitleTrack(name(track.name));
    }
    for (const NavigationEntry& menu : contents.menus) {
        dialog.addMenu(name(menu.name));
    }
    for (const NavigationEntry& chapter : contents.chapters) {
        dialog.addChapter(name(chapter.name));
    }
    if (contents.audioTracks.isEmpty()) {
        dialog.addAudioTrack(notAvailable);
    }
    if (contents.subtitleTracks.isEmpty()) {
        dialog.addSubtitleTrack(notAvailable);
    }
    if (contents.chapters.isEmpty()) {
        dialog.addChapter(notAvailable);
    }
    dialog.setFileSize(file.fileSize);
    dialog.setDuration(file.duration);
}

void SettingsManager::toggleNavigator()
{
    // The navigator is a tool window, with no task bar button to come back by
    // once minimized: the entry brings it back.
    if (navigator_->isMinimized() && !navigator_->isHidden()) {
        menus_->setNavigatorChecked(true);
        navigator_->showNormal();
        return;
    }
    const bool showing = navigator_->isHidden();
    menus_->setNavigatorChecked(showing);
    navigator_->setVisible(showing);
}

void SettingsManager::audioMenuActivated(int position)
{
    const SessionContents contents = session_.contents();
    if (position < 0 || position >= contents.audioTracks.size() ||
        !session_.postCommand(QStringLiteral("SET_AUDIO_TRACK"), contents.audioTracks.at(position).id)) {
        return;
    }
    menus_->checkAudio(position);
    userChoseTrack(SelectionReason::Kind::Audio, TrackMark::track(position));
}

void SettingsManager::subtitleMenuActivated(int position)
{
    const SessionContents contents = session_.contents();
    if (position < 0 || position >= contents.subtitleTracks.size() ||
        !session_.postCommand(QStringLiteral("SET_SUBTITLE_TRACK"), contents.subtitleTracks.at(position).id)) {
        return;
    }
    menus_->checkSubtitle(position);
    userChoseTrack(SelectionReason::Kind::Subtitle, TrackMark::track(position));
}

void SettingsManager::menuMenuActivated(int position)
{
    const SessionContents contents = session_.contents();
    if (position >= 0 && position < contents.menus.size()) {
        session_.postCommand(QStringLiteral("SET_MENU"), contents.menus.at(position).id);
    }
}

void SettingsManager::chapterMenuActivated(int position)
{
    const SessionContents contents = session_.contents();
    if (position >= 0 && position < contents.chapters.size()) {
        session_.postCommand(QStringLiteral("SET_CHAPTER"), contents.chapters.at(position).id);
    }
}

void SettingsManager::audioOff()
{
    if (session_.postCommand(QStringLiteral("SET_AUDIO_OFF"), 0)) {
        menus_->checkAudioOff();
        userChoseTrack(SelectionReason::Kind::Audio, TrackMark::off());
    }
}

void SettingsManager::subtitleOff()
{
    if (session_.postCommand(QStringLiteral("SET_SUBTITLE_OFF"), 0)) {
        menus_->checkSubtitleOff();
        userChoseTrack(SelectionReason::Kind::Subtitle, TrackMark::off());
    }
}
