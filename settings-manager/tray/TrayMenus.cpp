/*
 * Builds the tray menu with its four submenus, fills them from a session's contents and reports
 * choices as signals. The constructor makes the fixed main menu first, then a shell menu that
 * shares its actions. build() appends entries and enables the submenus that got some; clear()
 * empties and disables them, and has to come before the next build() or entries pile up. The check
 * marks live only in the entries: a click is reported but its flip undone, and the owner moves the
 * mark through the check and mark methods.
 */
#include "tray/TrayMenus.h"

#include "tray/MenuBannerItem.h"
#include "tray/MenuBoldTextItem.h"
#include "tray/MenuChecks.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidgetAction>

#include <utility>

namespace quor::tray {

namespace {

namespace text {
constexpr const char* title = QT_TRANSLATE_NOOP("SettingsManager", "Quor Settings Manager");
constexpr const char* navigator = QT_TRANSLATE_NOOP("SettingsManager", "Quor Menu Navigator");
constexpr const char* audioTracks = QT_TRANSLATE_NOOP("SettingsManager", "Audio Tracks");
constexpr const char* subtitleTracks = QT_TRANSLATE_NOOP("SettingsManager", "Subtitle Tracks");
constexpr const char* menus = QT_TRANSLATE_NOOP("SettingsManager", "Menus");
constexpr const char* chapters = QT_TRANSLATE_NOOP("SettingsManager", "Chapters");
constexpr const char* videoInformation = QT_TRANSLATE_NOOP("SettingsManager", "Video Information...");
constexpr const char* toolbarSettings = QT_TRANSLATE_NOOP("SettingsManager", "Quor Toolbar Settings...");
constexpr const char* off = QT_TRANSLATE_NOOP("SettingsManager", "Off");
constexpr const char* audioSettings = QT_TRANSLATE_NOOP("SettingsManager", "Audio Settings...");
constexpr const char* subtitlesSettings = QT_TRANSLATE_NOOP("SettingsManager", "Subtitles Settings...");
constexpr const char* forgetChoice = QT_TRANSLATE_NOOP("SettingsManager", "Forget the choice for this movie");
} // namespace text

// The constants above are only marked for translation; the lookup happens here and must use the
// same context string, or the source text comes back untranslated.
QString translated(const char* source)
{
    return QCoreApplication::translate("SettingsManager", source);
}

// Texts that come from a client are shown literally: "&" would otherwise
// make the next letter an accelerator.
QString literalLabel(const QString& text)
{
    // For example "Rock & Roll" becomes "Rock && Roll", which the menu draws with a single "&".
    QString label = text;
    return label.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A missing name gives an empty label rather than no entry, so the entries stay in step with the
// positions in the client's list.
QString nameLabel(const std::optional<QString>& name)
{
    return name ? literalLabel(*name) : QString();
}

// Only the track's code is put in upper case, so the preferred code has to arrive in upper case: a
// track "eng" matches "ENG". An empty preference or a track without a language matches nothing.
bool isPreferred(const model::TrackEntry& track, const QString& preferredCode)
{
    return !preferredCode.isEmpty() && track.language &&
           QString::fromLatin1(*track.language).toUpper() == preferredCode;
}

// Choosing a checkable entry flips its mark before anyone is told; the marks
// are set by the owner afterwards, so the flip is taken back.
void undoToggle(QAction& entry, bool checked)
{
    // `checked` is the state after the flip, so its opposite is the state before. setChecked()
    // does not emit triggered(), so this cannot call the handler again.
    if (entry.isCheckable()) {
        entry.setChecked(!checked);
    }
}

std::unique_ptr<QMenu> createMenu(const char* objectName)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QLatin1String(objectName));
    return menu;
}

} // namespace

TrayMenus::TrayMenus(QObject* parent) : QObject(parent), menu_(createMenu("menu"))
{
    fillMainMenu();
    // Has to follow fillMainMenu(), because it copies the list of actions found in the main menu
    // at this moment.
    fillShellMenu();
}

TrayMenus::~TrayMenus() = default;

QAction* TrayMenus::audioTracksEntry() const
{
    // This is the action that addMenu() places in the main menu and fillShellMenu() shares, so
    // enabling it acts on both menus. It outlasts clear(), as the first page of a PagedMenu is
    // never replaced.
    return audioMenu()->menuAction();
}

QAction* TrayMenus::subtitleTracksEntry() const
{
    return subtitlesMenu()->menuAction();
}

QAction* TrayMenus::menusEntry() const
{
    return menusMenu()->menuAction();
}

QAction* TrayMenus::chaptersEntry() const
{
    return chaptersMenu()->menuAction();
}

void TrayMenus::fillMainMenu()
{
    // The entries made here have the menu as their parent and are deleted with it.
    menu_->addAction(new MenuBannerItem(menu_.get()));
    menu_->addSeparator();
    title_ = menu_->addAction(translated(text::title));
    title_->setEnabled(false);
    menu_->addSeparator();
    navigator_ = addMainEntry(new MenuBoldTextItem(translated(text::navigator), menu_.get()));
    menu_->addSeparator();
    const std::pair<QMenu*, const char*> submenus[] = {{audioMenu(), text::audioTracks},
                                                       {subtitlesMenu(), text::subtitleTracks},
                                                       {menusMenu(), text::menus},
                                                       {chaptersMenu(), text::chapters}};
    for (const auto& [submenu, title] : submenus) {
        // Sets the two track submenus apart from the navigation ones.
        if (submenu == menusMenu()) {
            menu_->addSeparator();
        }
        submenu->setTitle(translated(title));
        // Stays disabled until build() puts entries into the submenu.
        menu_->addMenu(submenu)->setEnabled(false);
    }
    videoInformation_ = addMainEntry(new QAction(translated(text::videoInformation), menu_.get()));
    videoInformation_->setEnabled(false);
    menu_->addSeparator();
    toolbarSettings_ = addMainEntry(new QAction(translated(text::toolbarSettings), menu_.get()));
}

void TrayMenus::fillShellMenu()
{
    // The same QAction objects go into this menu, so texts, marks and enabled states need no
    // copying. The main menu keeps ownership. With banner, separator and title at the top, the
    // banner is skipped as a widget, the separator as leading, and the shell menu starts with the
    // title.
    shellMenu_ = createMenu("shellMenu");
    // Widget entries (the banner) stay behind, and so does a separator that
    // would then come first.
    for (QAction* entry : menu_->actions()) {
        const bool widget = qobject_cast<QWidgetAction*>(entry) != nullptr;
        const bool leading = entry->isSeparator() && shellMenu_->isEmpty();
        if (!widget && !leading) {
            shellMenu_->addAction(entry);
        }
    }
}

QAction* TrayMenus::addMainEntry(QAction* entry)
{
    menu_->addAction(entry);
    // All fixed entries share one signal, and the receiver tells them apart by the pointer. The
    // flip is undone first, so that receivers see the old mark.
    connect(entry, &QAction::triggered, this, [this, entry](bool checked) {
        undoToggle(*entry, checked);
        emit menuActivated(entry);
    });
    return entry;
}

bool TrayMenus::build(const model::SessionContents& contents, const QString& preferredAudioCode,
                      const QString& preferredSubtitleCode, const PositionCallback& audioMatched,
                      const PositionCallback& subtitleMatched)
{
    // An empty list adds nothing, not even "Off", and leaves the submenu disabled.
    if (!contents.audioTracks.isEmpty()) {
        addOffEntry(audioMenu_, &TrayMenus::audioOffChosen);
        const bool matched = addTrackEntries(audioMenu_, contents.audioTracks, preferredAudioCode, audioMatched,
                                             &TrayMenus::audioTrackChosen);
        if (!matched) {
            // Without a match the first track gets the mark, but audioMatched is not called for
            // it.
            checks::checkPosition(audioMenu_.entries(), 0);
        }
        audioSettings_ = addSettingsEntry(audioMenu_, text::audioSettings);
        audioTracksEntry()->setEnabled(true);
    }
    if (!contents.subtitleTracks.isEmpty()) {
        // "Off" is checked from the start and stays so beside a preferred track, unlike in the
        // audio submenu.
        addOffEntry(subtitlesMenu_, &TrayMenus::subtitleOffChosen)->setChecked(true);
        addTrackEntries(subtitlesMenu_, contents.subtitleTracks, preferredSubtitleCode, subtitleMatched,
                        &TrayMenus::subtitleTrackChosen);
        subtitlesSettings_ = addSettingsEntry(subtitlesMenu_, text::subtitlesSettings);
        subtitleTracksEntry()->setEnabled(true);
    }
    if (!contents.menus.isEmpty()) {
        addNavigationEntries(menusMenu_, contents.menus, &TrayMenus::menuChosen);
        menusEntry()->setEnabled(true);
    }
    if (!contents.chapters.isEmpty()) {
        addNavigationEntries(chaptersMenu_, contents.chapters, &TrayMenus::chapterChosen);
        chaptersEntry()->setEnabled(true);
    }
    return !contents.menus.isEmpty();
}

QAction* TrayMenus::addOffEntry(PagedMenu& submenu, void (TrayMenus::*chosen)())
{
    // "Off" has to be the first entry, since checkFirstOnly() finds it by place. It gets no data,
    // so positionOf() gives -1 for it.
    QAction* off = submenu.addEntry(translated(text::off));
    off->setCheckable(true);
    connect(off, &QAction::triggered, this, [this, off, chosen](bool checked) {
        undoToggle(*off, checked);
        (this->*chosen)();
    });
    submenu.addSeparator();
    return off;
}

bool TrayMenus::addTrackEntries(PagedMenu& submenu, const QList<model::TrackEntry>& tracks,
                                const QString& preferredCode, const PositionCallback& matched,
                                void (TrayMenus::*chosen)(int))
{
    // Each match replaces the earlier one's command: only the last is checked.
    QAction* lastMatch = nullptr;
    // With the languages ENG, DEU, ENG and the preference ENG, `matched` is called with 0 and then
    // 2, and only the entry at position 2 stays checked.
    for (int position = 0; position < tracks.size(); ++position) {
        const model::TrackEntry& track = tracks.at(position);
        QAction* entry = addPositionEntry(submenu, nameLabel(track.name), position, chosen);
        entry->setCheckable(true);
        if (isPreferred(track, preferredCode)) {
            if (lastMatch != nullptr) {
                lastMatch->setChecked(false);
            }
            lastMatch = entry;
            entry->setChecked(true);
            if (matched) {
                matched(position);
            }
        }
    }
    return lastMatch != nullptr;
}

void TrayMenus::addNavigationEntries(PagedMenu& submenu, const QList<model::NavigationEntry>& entries,
                                     void (TrayMenus::*chosen)(int))
{
    for (int position = 0; position < entries.size(); ++position) {
        addPositionEntry(submenu, nameLabel(entries.at(position).name), position, chosen);
    }
}

QAction* TrayMenus::addPositionEntry(PagedMenu& submenu, const QString& text, int position,
                                     void (TrayMenus::*chosen)(int))
{
    QAction* entry = submenu.addEntry(text);
    // The position counts within the client's list, not the menu rows: behind "Off" and its
    // separator, track 0 is the third entry. It must be stored as an int, the one type
    // positionOf() accepts.
    entry->setData(position);
    connect(entry, &QAction::triggered, this, [this, entry, position, chosen](bool checked) {
        undoToggle(*entry, checked);
        (this->*chosen)(position);
    });
    return entry;
}

void TrayMenus::addForgetEntry(PagedMenu& submenu)
{
    // Separator and entry are remembered together, so that hiding removes both.
    QAction* separator = submenu.addSeparator();
    QAction* entry = submenu.addEntry(translated(text::forgetChoice));
    entry->setObjectName(QStringLiteral("forgetChoice"));
    connect(entry, &QAction::triggered, this, &TrayMenus::forgetChoiceChosen);
    forgetEntries_ << separator << entry;
}

void TrayMenus::showForgetEntries(bool shown)
{
    // The entries are there only while shown, so that a movie without a
    // remembered choice has the submenus as they always were.
    if (shown == !forgetEntries_.isEmpty()) {
        return;
    }
    if (!shown) {
        // The member is emptied before the actions are deleted, so it never holds dead pointers. A
        // deleted action leaves its menu by itself.
        qDeleteAll(std::exchange(forgetEntries_, {}));
        return;
    }
    // The settings pointer is set exactly while build() has filled that submenu, so an empty one
    // gets no entry.
    if (audioSettings_ != nullptr) {
        addForgetEntry(audioMenu_);
    }
    if (subtitlesSettings_ != nullptr) {
        addForgetEntry(subtitlesMenu_);
    }
}

namespace {

// The reason goes to the last checked entry: a track checked beside "Off".
void showReason(const QList<QAction*>& entries, const QString& reason)
{
    QAction* shown = nullptr;
    for (QAction* entry : entries) {
        // Clears the reason left on an entry that has since lost its mark; an empty tool tip makes
        // QAction fall back to its text. If nothing is checked, the new reason is dropped.
        entry->setToolTip(QString());
        if (entry->isChecked()) {
            shown = entry;
        }
    }
    if (shown != nullptr) {
        shown->setToolTip(reason);
    }
}

} // namespace

void TrayMenus::showAudioReason(const QString& reason)
{
    showReason(audioMenu_.entries(), reason);
}

void TrayMenus::showSubtitleReason(const QString& reason)
{
    showReason(subtitlesMenu_.entries(), reason);
}

QAction* TrayMenus::addSettingsEntry(PagedMenu& submenu, const char* source)
{
    submenu.addSeparator();
    QAction* entry = submenu.addEntry(translated(source));
    // The entry is not checkable, so there is no flip to undo.
    connect(entry, &QAction::triggered, this, [this, entry] { emit menuActivated(entry); });
    return entry;
}

void TrayMenus::clear()
{
    for (PagedMenu* submenu : {&audioMenu_, &subtitlesMenu_, &menusMenu_, &chaptersMenu_}) {
        submenu->clear();
        submenu->menu()->menuAction()->setEnabled(false);
    }
    // These pointers refer to entries just deleted with the submenus. The forget list is only
    // emptied, as qDeleteAll() here would delete its entries a second time.
    audioSettings_ = nullptr;
    subtitlesSettings_ = nullptr;
    forgetEntries_.clear();
}

void TrayMenus::setTitle(const QString& title)
{
    // Replaces the text of the disabled caption; doubling "&" keeps it visible there.
    title_->setText(literalLabel(title));
}

void TrayMenus::enableVideoInformation()
{
    videoInformation_->setEnabled(true);
}

void TrayMenus::setNavigatorChecked(bool checked)
{
    // setChecked() does not emit triggered(), so this sends no menuActivated().
    navigator_->setChecked(checked);
}

void TrayMenus::checkAudio(int position)
{
    // A position that no track has, such as -1, clears every mark, the one on "Off" included.
    checks::checkPosition(audioMenu_.entries(), position);
}

void TrayMenus::checkSubtitle(int position)
{
    checks::checkPosition(subtitlesMenu_.entries(), position);
}

void TrayMenus::checkSubtitleAsBuilt(int position)
{
    // Only adds a mark: "Off" and other tracks keep theirs, as when build() finds a preferred
    // subtitle. The position must be a track's, since -1 would match every entry without data.
    for (QAction* entry : subtitlesMenu_.entries()) {
        if (checks::positionOf(*entry) == position) {
            entry->setChecked(true);
        }
    }
}

void TrayMenus::checkAudioOff()
{
    // Relies on "Off" being first, as build() places it; an empty submenu is left as it is.
    checks::checkFirstOnly(audioMenu_.entries());
}

void TrayMenus::checkSubtitleOff()
{
    checks::checkFirstOnly(subtitlesMenu_.entries());
}

void TrayMenus::markCurrentAudio(model::TrackMark mark)
{
    // Unlike checkAudio(), this can also name "Off", and it marks one entry at most.
    checks::markOnly(audioMenu_.entries(), mark);
}

void TrayMenus::markCurrentSubtitle(model::TrackMark mark)
{
    checks::markOnly(subtitlesMenu_.entries(), mark);
}

model::TrackMark TrayMenus::audioMark() const
{
    // Read from the entries themselves, so after clear() the answer is none.
    return checks::markOf(audioMenu_.entries());
}

model::TrackMark TrayMenus::subtitleMark() const
{
    return checks::markOf(subtitlesMenu_.entries());
}

} // namespace quor::tray
