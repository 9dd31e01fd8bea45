#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace quor::tray {

// A submenu that is filled and emptied in time linear in its number of
// entries, however many a client reports. A menu widget looks through its
// whole entry list on every insertion and every removal, so one menu of n
// entries costs n² to fill and to empty, while a destroyed menu lets go of all
// its entries in one pass. The entries therefore go into pages: the submenu
// itself is the first page, and a page that holds pageSize entries ends with a
// "More" entry opening the next page, where the following entries go. Up to
// pageSize entries the submenu is one plain menu. The submenu stays the same
// object for its whole life (the main menu and others hold it); the pages
// after it are destroyed by clear().
//
// To everything outside, the pages are one list: entries() gives every entry
// in the order it was added, without the "More" entries, so that positions and
// menu indices count over the whole submenu.
class PagedMenu {
public:
    // Entries of a page, counting separators, "Off" and the settings entry:
    // ten screens and more (a menu scrolls past about 50 entries), far beyond
    // the tracks of a movie and the chapters of an ordinary one, so that
    // ordinary menus never split. Filling and emptying a page still costs in
    // proportion to its size per entry: with 500 the time per entry of a
    // rebuild stays within about 1.2 times that of a small menu at any size,
    // with 1,000 it was 1.25 to 1.4 times (menu_rebuild_benchmark).
    static constexpr int pageSize = 500;

    explicit PagedMenu(const char* objectName);
    ~PagedMenu();
    PagedMenu(const PagedMenu&) = delete;
    PagedMenu& operator=(const PagedMenu&) = delete;

    // The submenu (the first page); it stays the same object for the whole life.
    QMenu* menu() const { return menu_.get(); }

    // Appends an entry with the text, or a separator, to the last page.
    QAction* addEntry(const QString& text);
    QAction* addSeparator();

    // Every entry in the order it was added, over all pages, without the
    // entries that open the next page.
    QList<QAction*> entries() const;

    // Removes and deletes every entry and every page after the first.
    void clear();

private:
    QMenu& lastPage();

    std::unique_ptr<QMenu> menu_;
    std::vector<std::unique_ptr<QMenu>> pages_; // the pages after the first, in order
};

} // namespace quor::tray
