#pragma once

#include "model/SessionState.h"
#include "model/TrackMark.h"
#include "tray/PagedMenu.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace quor::tray {

// The tray menu and its four submenus: their entries, enabling and check
// marks. Activations come out as signals; the owner decides what they do and
// sets the check marks afterwards through the operations below (choosing a
// checkable entry does not change any mark by itself).
class TrayMenus : public QObject {
    Q_OBJECT

public:
    using PositionCallback = std::function<void(int position)>;

    explicit TrayMenus(QObject* parent = nullptr);
    ~TrayMenus() override;

    QMenu* menu() const { return menu_.get(); }
    // The submenus; past PagedMenu::pageSize entries each continues in pages
    // of its own (their entries are not in the submenu's actions()).
    QMenu* audioMenu() const { return audioMenu_.menu(); }
    QMenu* subtitlesMenu() const { return subtitlesMenu_.menu(); }
    QMenu* menusMenu() const { return menusMenu_.menu(); }
    QMenu* chaptersMenu() const { return chaptersMenu_.menu(); }

    QAction* titleEntry() const { return title_; }
    QAction* navigatorEntry() const { return navigator_; }
    QAction* audioTracksEntry() const;
    QAction* subtitleTracksEntry() const;
    QAction* menusEntry() const;
    QAction* chaptersEntry() const;
    QAction* videoInformationEntry() const { return videoInformation_; }
    QAction* toolbarSettingsEntry() const { return toolbarSettings_; }
    // Null until the submenu has been built, and again after clear().
    QAction* audioSettingsEntry() const { return audioSettings_; }
    QAction* subtitlesSettingsEntry() const { return subtitlesSettings_; }
    // The menu for a shell that shows it itself: the entries of menu() (the
    // same actions and submenus) without the banner, a widget that cannot
    // leave the process; the title entry below it heads the menu there.
    QMenu* shellMenu() const { return shellMenu_.get(); }

    // Appends the entries of the movie's tracks, menus and chapters to the
    // submenus (clear() empties them) and enables the entries of the non-empty
    // ones. Tracks whose upper-cased language equals the preferred code are
    // reported, each in list order, and the last of them is checked (its
    // command is the one left pending); with no preferred audio track the
    // first one is checked. Answers whether the movie has menus.
    [[nodiscard]] bool build(const model::SessionContents& contents, const QString& preferredAudioCode,
                             const QString& preferredSubtitleCode, const PositionCallback& audioMatched,
                             const PositionCallback& subtitleMatched);
    void clear();

    void setTitle(const QString& title);
    void enableVideoInformation();
    void setNavigatorChecked(bool checked);

    // After a track or "Off" was chosen.
    void checkAudio(int position);
    void checkSubtitle(int position);
    // Checks the subtitle track at `position` as a build checks a preferred
    // one: "Off" keeps its mark.
    void checkSubtitleAsBuilt(int position);
    void checkAudioOff();
    void checkSubtitleOff();

    // The current track (the client's notice, or a mark kept for later):
    // the entry it names gets the only mark, over all pages of the submenu.
    void markCurrentAudio(model::TrackMark mark);
    void markCurrentSubtitle(model::TrackMark mark);
    // The reason a track plays, shown as the tool tip of the checked entry
    // of its submenu (only there); call it again after the marks changed.
    void showAudioReason(const QString& reason);
    void showSubtitleReason(const QString& reason);
    // Shows or hides "Forget the choice for this movie" at the end of the
    // audio and subtitle submenus.
    void showForgetEntries(bool shown);
    // The mark of the (first) checked entry; none when none is checked.
    model::TrackMark audioMark() const;
    model::TrackMark subtitleMark() const;

signals:
    void menuActivated(QAction* entry);
    void audioTrackChosen(int position);
    void subtitleTrackChosen(int position);
    void menuChosen(int position);
    void chapterChosen(int position);
    void audioOffChosen();
    void subtitleOffChosen();
    void forgetChoiceChosen();

private:
    void fillShellMenu();
    void fillMainMenu();
    QAction* addMainEntry(QAction* entry);
    QAction* addOffEntry(PagedMenu& submenu, void (TrayMenus::*chosen)());
    void addForgetEntry(PagedMenu& submenu);
    bool addTrackEntries(PagedMenu& submenu, const QList<model::TrackEntry>& tracks, const QString& preferredCode,
                         const PositionCallback& matched, void (TrayMenus::*chosen)(int));
    void addNavigationEntries(PagedMenu& submenu, const QList<model::NavigationEntry>& entries,
                              void (TrayMenus::*chosen)(int));
    QAction* addPositionEntry(PagedMenu& submenu, const QString& text, int position, void (TrayMenus::*chosen)(int));
    QAction* addSettingsEntry(PagedMenu& submenu, const char* source);

    std::unique_ptr<QMenu> menu_;
    PagedMenu audioMenu_{"audioMenu"};
    PagedMenu subtitlesMenu_{"subtitlesMenu"};
    PagedMenu menusMenu_{"menusMenu"};
    PagedMenu chaptersMenu_{"chaptersMenu"};

    QAction* title_ = nullptr;
    QAction* navigator_ = nullptr;
    QAction* videoInformation_ = nullptr;
    QAction* toolbarSettings_ = nullptr;
    QAction* audioSettings_ = nullptr;
    QAction* subtitlesSettings_ = nullptr;
    // "Forget the choice for this movie" and the separator before it, in the
    // audio submenu and in the subtitle submenu, while shown.
    QList<QAction*> forgetEntries_;
    std::unique_ptr<QMenu> shellMenu_;
};

} // namespace quor::tray
