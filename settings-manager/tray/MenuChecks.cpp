/*
 * Works on a flat list of menu entries and keeps no state: an entry's int data says which track it
 * stands for, and the entry's own check holds the mark.
 */
#include "tray/MenuChecks.h"

#include <QAction>

namespace quor::tray::checks {

int positionOf(const QAction& entry)
{
    // The type is tested first because toInt() gives 0 for empty data, and "Off" would pass for
    // the first track.
    const QVariant data = entry.data();
    return data.typeId() == QMetaType::Int ? data.toInt() : -1;
}

void checkPosition(const QList<QAction*>& entries, int position)
{
    for (QAction* entry : entries) {
        entry->setChecked(position >= 0 && positionOf(*entry) == position);
    }
}

void checkFirstOnly(const QList<QAction*>& entries)
{
    for (QAction* entry : entries) {
        entry->setChecked(false);
    }
    if (!entries.isEmpty()) {
        entries.first()->setChecked(true);
    }
}

void markOnly(const QList<QAction*>& entries, model::TrackMark mark)
{
    if (mark.isOff()) {
        checkFirstOnly(entries);
        return;
    }
    // For the mark none this starts true, so the loop only unchecks.
    bool marked = mark.isNone();
    for (QAction* entry : entries) {
        const bool named = !marked && positionOf(*entry) == mark.listPosition();
        entry->setChecked(named);
        marked = marked || named;
    }
}

model::TrackMark markOf(const QList<QAction*>& entries)
{
    for (const QAction* entry : entries) {
        if (entry->isChecked()) {
            const int position = positionOf(*entry);
            return position >= 0 ? model::TrackMark::track(position) : model::TrackMark::off();
        }
    }
    return model::TrackMark::none();
}

} // namespace quor::tray::checks
