#pragma once

#include "model/TrackMark.h"

#include <QList>

class QAction;

// Check marks of the track submenus, given as the list of their entries in
// menu order (PagedMenu::entries()). Entries that stand for a track carry its
// list position as their data; "Off" (the first entry), separators and the
// settings entry carry none. Entries that cannot show a mark (separators) are
// left alone.
namespace quor::tray::checks {

// Checks every entry whose position is `position`, unchecks all others.
void checkPosition(const QList<QAction*>& entries, int position);

// Unchecks every entry, then checks the first one.
void checkFirstOnly(const QList<QAction*>& entries);

// Unchecks every entry, then checks the one `mark` names: "Off", or the
// (first) entry of the track at its list position; none past the tracks.
void markOnly(const QList<QAction*>& entries, model::TrackMark mark);

// The mark of the first checked entry; none when none is checked.
model::TrackMark markOf(const QList<QAction*>& entries);

// The list position an entry stands for, or -1 for an entry that stands for none.
int positionOf(const QAction& entry);

} // namespace quor::tray::checks
