#include "tray/MenuChecks.h"

#include <QAction>
#include <QMenu>

namespace quor::tray::checks {

int positionOf(const QAction& entry)
{
    const QVariant data = entry.data();
    return data.typeId() == QMetaType::Int ? data.toInt() : -1;
}

void checkPosition(QMenu& menu, int position)
{
    for (QAction* entry : menu.actions()) {
        entry->setChecked(position >= 0 && positionOf(*entry) == position);
    }
}

void checkFirstOnly(QMenu& menu)
{
    checkIndexOnly(menu, 0);
}

void checkIndexOnly(QMenu& menu, int index)
{
    const QList<QAction*> entries = menu.actions();
    for (QAction* entry : entries) {
        entry->setChecked(false);
    }
    if (index >= 0 && index < entries.size()) {
        entries.at(index)->setChecked(true);
    }
}

int checkedIndex(const QMenu& menu)
{
    const QList<QAction*> entries = menu.actions();
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index)->isChecked()) {
            return index;
        }
    }
    return -1;
}

} // namespace quor::tray::checks
