#pragma once

#include <QList>

class QAction;

// Check marks of the track submenus, given as the list of their entries in
// menu order (PagedMenu::entries()). Entries that stand for a track carry its
// list position as their data; "Off", separators and the settings entry carry
// none. Entries that cannot show a mark (separators) are left alone.
namespace quor::tray::checks {

// Checks every entry whose position is `position`, unchecks all others.
void checkPosition(const QList<QAction*>& entries, int position);

// Unchecks every entry, then checks the first one.
void checkFirstOnly(const QList<QAction*>& entries);

// Unchecks every entry, then checks the entry at `index` in the menu, counting
// every entry from 0. An index past the end checks nothing.
void checkIndexOnly(const QList<QAction*>& entries, int index);

// The index of the first checked entry, -1 when none is checked.
int checkedIndex(const QList<QAction*>& entries);

// The list position an entry stands for, or -1 for an entry that stands for none.
int positionOf(const QAction& entry);

} // namespace quor::tray::checks
