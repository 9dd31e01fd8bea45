/*
 * Makes the entry checkable and gives it a bold copy of its own font.
 */
#include "tray/MenuBoldTextItem.h"

#include <QFont>

namespace quor::tray {

MenuBoldTextItem::MenuBoldTextItem(const QString& text, QObject* parent) : QAction(text, parent)
{
    setCheckable(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

} // namespace quor::tray
