// The client interface of the SettingsManager: what the decoder and the
// demultiplexer call, on whatever thread their calls arrive. Everything here
// works on the session state and the settings store under their locks and
// hands user-interface work to the GUI thread as SessionEvents. Each call
// concerns the caller's own player (com::currentCaller(): the process it
// calls from); only what concerns the active player reaches the user
// interface.

#include "core/SettingsManager.h"
#include "model/ClientWatchThread.h"
#include "model/LanguageTable.h"
#include "model/SessionEvent.h"
#include "model/TextConversion.h"
#include "platform/NamedEvent.h"
#include "platform/com/CallContext.h"
#include "tray/TrayMenus.h"

#include <QCoreApplication>
#include <QLoggingCategory>

// The session's log (model/SessionState.cpp).
Q_DECLARE_LOGGING_CATEGORY(lcSession)

using namespace quor;
using namespace quor::model;

namespace {

// Names are kept as reported; languages are compared as 8-bit texts.
std::optional<QString> reportedName(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QByteArray> reportedLanguage(const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return narrowText(text);
}

} // namespace

// Clients -------------------------------------------------------------------

void SettingsManager::post(int type)
{
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(type)));
}

void SettingsManager::registerClient(ClientKind kind, QString* eventName, std::int32_t processId)
{
    // The first player's events have the kinds' own names; a player beside
    // it gets its own ("QUOR_DEMUX-2"), so that each is woken for itself.
    QString name;
    const auto open = [this, kind, &name](int number) {
        name = QString::fromLatin1(kind == ClientKind::Decoder ? decoderEventName : demultiplexerEventName);
        if (number > 1) {
            name += QStringLiteral("-%1").arg(number);
        }
        auto event =
            std::make_unique<platform::NamedEvent>(platform::NamedEvent::create(eventScope_, name.toStdString()));
        if (!event->isOpen()) {
            // The client is registered all the same; it is just never woken.
            qCWarning(lcSession, "cannot make the event %s at %s: %s; the player's %s is registered but never woken",
                      qPrintable(name), event->errorPlace().empty() ? "its place" : event->errorPlace().c_str(),
                      event->error().message().c_str(), kind == ClientKind::Decoder ? "decoder" : "demultiplexer");
            event.reset();
        }
        return event;
    };
    const SessionState::Change change = session_.registerClient(kind, processId, com::currentCaller(), open);
    watch_->clientsChanged();
    if (eventName != nullptr) {
        *eventName = name;
    }
    post(static_cast<int>(SessionEvent::ClientRegistered));
    if (change.activeChanged) {
        post(static_cast<int>(SessionEvent::ActivePlayerChanged));
    }
}

com::HRESULT SettingsManager::RegisterDecoder(QString* eventName, std::int32_t processId)
{
    registerClient(ClientKind::Decoder, eventName, processId);
    return com::S_OK;
}

com::HRESULT SettingsManager::RegisterDemux(QString* eventName, std::int32_t processId)
{
    registerClient(ClientKind::Demultiplexer, eventName, processId);
    return com::S_OK;
}

com::HRESULT SettingsManager::UnregisterDecoder()
{
    // From a process that registered nothing it changes nothing, the stored
    // settings included. Otherwise it saves only what this server changed and
    // has not saved yet: a value saved meanwhile by another program or
    // another session is not turned back.
    const SessionState::Change change = session_.unregisterClient(com::currentCaller(), ClientKind::Decoder);
    if (change.own) {
        settings_.saveDecoderChanges();
    }
    playerLeft(change);
    return com::S_OK;
}

com::HRESULT SettingsManager::UnregisterDemux()
{
    const SessionState::Change change = session_.unregisterClient(com::currentCaller(), ClientKind::Demultiplexer);
    if (change.shown) {
        post(static_cast<int>(SessionEvent::ContentsCleared));
    }
    playerLeft(change);
    return com::S_OK;
}

com::HRESULT SettingsManager::GetDecoderSettings(com::DecoderSettingsValues& values, bool* filled)
{
    DecoderSettings d;
    if (!settings_.loadDecoderSettings(&d)) {
        if (filled != nullptr) {
            *filled = false;
        }
        return com::S_OK;
    }
    values = {d.aspectRatioX,
              d.aspectRatioY,
              d.brightness,
              d.contrast,
              d.saturation,
              d.warmthFilter,
              d.warmthFilter != 0 ? d.warmthStrength : 0,
              d.disableLogo,
              d.doubleBuffering,
              d.extendedOverlayMode,
              d.extendedYuvMode,
              d.autoPP,
              d.autoPPLevel,
              d.deblockPPLevel + d.deringPPLevel,
              d.disablePP,
              d.smoothPlayback,
              d.supportGenericMpeg4};
    if (filled != nullptr) {
        *filled = true;
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::ShowPlaybackConfiguration(std::function<void()> done)
{
    {
        std::lock_guard lock(configurationMutex_);
        configurationRequests_.push_back(std::move(done));
    }
    post(static_cast<int>(SessionEvent::PlaybackConfigurationRequest));
    return com::S_OK;
}

com::HRESULT SettingsManager::GetCommand(QString* command, std::int32_t* argument)
{
    QString text;
    std::int32_t value = 0;
    session_.takeCommand(com::currentCaller(), &text, &value);
    if (command != nullptr) {
        *command = text;
    }
    if (argument != nullptr) {
        *argument = value;
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::GetDefaultAudioLanguage(QString* code)
{
    if (code != nullptr) {
        *code = preferredLanguage(&ToolbarPreferences::audioDefaultId);
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::GetDefaultSubtitleLanguage(QString* code)
{
    if (code != nullptr) {
        *code = preferredLanguage(&ToolbarPreferences::subtitleDefaultId);
    }
    return com::S_OK;
}

QString SettingsManager::preferredLanguage(std::int32_t ToolbarPreferences::*id)
{
    // One switch governs both languages; an index outside the table is no preference.
    const ToolbarPreferences preferences = settings().toolbarPreferences();
    return preferences.useAudioDefaults != 0 ? LanguageTable::code(preferences.*id) : QString();
}

// Contents ------------------------------------------------------------------

com::HRESULT SettingsManager::SetTitle(const QString& title)
{
    if (session_.setTitle(com::currentCaller(), title)) {
        post(static_cast<int>(SessionEvent::TitleChanged));
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::ClearContents()
{
    if (session_.clearContents(com::currentCaller())) {
        post(static_cast<int>(SessionEvent::ContentsCleared));
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::AddAudioTrack(std::int32_t id, const QString& name, const QString& language)
{
    // A track added while the movie plays (after ContentsComplete) joins the tray at once.
    bool afterComplete = false;
    if (session_.addAudioTrack(com::currentCaller(), {id, reportedName(name), reportedLanguage(language)},
                               &afterComplete) &&
        afterComplete) {
        post(static_cast<int>(SessionEvent::TracksAdded));
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language)
{
    bool afterComplete = false;
    if (session_.addSubtitleTrack(com::currentCaller(), {id, reportedName(name), reportedLanguage(language)},
                                  &afterComplete) &&
        afterComplete) {
        post(static_cast<int>(SessionEvent::TracksAdded));
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::AddMenu(std::int32_t id, const QString& name)
{
    session_.addMenu(com::currentCaller(), {id, reportedName(name)});
    return com::S_OK;
}

com::HRESULT SettingsManager::AddChapter(std::int32_t id, const QString& name)
{
    session_.addChapter(com::currentCaller(), {id, reportedName(name)});
    return com::S_OK;
}

com::HRESULT SettingsManager::SetMetadata(const QByteArray& bytes)
{
    if (session_.setMetadata(com::currentCaller(), bytes)) {
        post(static_cast<int>(SessionEvent::MetadataReady));
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::ContentsComplete()
{
    // A player without the tray shows its contents when it gets the tray;
    // its first movie takes the tray from a player that has played none.
    const SessionState::Change change = session_.completeContents(com::currentCaller());
    if (change.activeChanged) {
        post(static_cast<int>(SessionEvent::ActivePlayerChanged));
        post(static_cast<int>(SessionEvent::ContentsAlert));
    } else if (change.shown) {
        post(static_cast<int>(SessionEvent::ContentsReady));
        post(static_cast<int>(SessionEvent::ContentsAlert));
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::SetCurrentAudioTrack(std::int32_t position)
{
    // The menus live on the GUI thread; a call from elsewhere is handed over.
    const TrackMark mark = TrackMark::fromClientPosition(position);
    QMetaObject::invokeMethod(
        this, [this, caller = com::currentCaller(), mark] { markCurrentTrack(caller, TrackMenu::Audio, mark); });
    return com::S_OK;
}

com::HRESULT SettingsManager::SetCurrentSubtitleTrack(std::int32_t position)
{
    const TrackMark mark = TrackMark::fromClientPosition(position);
    QMetaObject::invokeMethod(
        this, [this, caller = com::currentCaller(), mark] { markCurrentTrack(caller, TrackMenu::Subtitle, mark); });
    return com::S_OK;
}

com::HRESULT SettingsManager::SetDuration(std::int32_t seconds)
{
    session_.setDuration(com::currentCaller(), seconds);
    return com::S_OK;
}

com::HRESULT SettingsManager::SetFileSize(std::int32_t high, std::int32_t low)
{
    // Both halves are bit patterns: a low half with its top bit set is 2 to 4 GiB, not negative.
    const auto bytes =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | static_cast<std::uint32_t>(low);
    session_.setFileSize(com::currentCaller(), bytes);
    return com::S_OK;
}

// What the second interface adds ----------------------------------------------

com::HRESULT SettingsManager::SetTrackFlags(std::int32_t kind, std::int32_t id, std::uint32_t flags)
{
    session_.setTrackFlags(com::currentCaller(), kind, id, flags);
    return com::S_OK;
}

com::HRESULT SettingsManager::SetMediaIdentity(const QString& movie, const QString& series)
{
    session_.setMediaIdentity(com::currentCaller(), movie, series);
    return com::S_OK;
}

com::HRESULT SettingsManager::SetFileName(const QString& name)
{
    // Video Information is filled at SetMetadata; a name after it fills it again.
    if (session_.setFileName(com::currentCaller(), name) && session_.metadataReported()) {
        post(static_cast<int>(SessionEvent::MetadataReady));
    }
    return com::S_OK;
}

com::HRESULT SettingsManager::GetSelectionReason(std::int32_t kind, QString* reason)
{
    if (kind != 0 && kind != 1) {
        return com::E_INVALIDARG;
    }
    if (reason != nullptr) {
        const auto which = kind == 0 ? SelectionReason::Kind::Audio : SelectionReason::Kind::Subtitle;
        *reason = session_.selectionReason(com::currentCaller(), which).text();
    }
    return com::S_OK;
}
