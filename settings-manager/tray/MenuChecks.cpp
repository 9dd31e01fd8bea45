/*
 * Sets and reads the marks through each action's checked state, matching tracks by the int stored
 * as the action's data.
 */
#include "tray/MenuChecks.h"

#include <QAction>

namespace quor::tray::checks {

int positionOf(const QAction& entry)
{
    const QVariant data = entry.data();
    // Position 0 is valid, so data of another type must not reach toInt(), whose fallback of 0
    // would pass for the first track.
    return data.typeId() == QMetaType::Int ? data.toInt() : -1;
}

void checkPosition(const QList<QAction*>& entries, int position)
{
    for (QAction* entry : entries) {
        // Entries without a position report -1, so without the first test a position of -1 would
        // check all of them.
        entry->setChecked(position >= 0 && positionOf(*entry) == position);
    }
}

void checkFirstOnly(const QList<QAction*>& entries)
{
    checkIndexOnly(entries, 0);
}

void checkIndexOnly(const QList<QAction*>& entries, int index)
{
    for (QAction* entry : entries) {
        entry->setChecked(false);
    }
    if (index >= 0 && index < entries.size()) {
        entries.at(index)->setChecked(true);
    }
}

int checkedIndex(const QList<QAction*>& entries)
{
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index)->isChecked()) {
            return index;
        }
    }
    return -1;
}

} // namespace quor::tray::checks
