/*
 * Draws the banner from two embedded pictures and a filled band that takes up the width between
 * them. The menu item makes a new widget for each parent it is asked for, and each widget loads
 * both pictures into pixmaps of its own.
 */
#include "tray/MenuBannerItem.h"

#include <QPainter>

#include "resources/menu_banner_left.xpm"
#include "resources/menu_banner_right.xpm"

namespace quor::tray {

MenuBannerWidget::MenuBannerWidget(QWidget* parent) : QWidget(parent), left_(leftPicture()), right_(rightPicture())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QPixmap MenuBannerWidget::leftPicture()
{
    return QPixmap(menu_banner_left_xpm);
}

QPixmap MenuBannerWidget::rightPicture()
{
    return QPixmap(menu_banner_right_xpm);
}

void MenuBannerWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.drawPixmap(area.x(), area.y(), left_);
    if (area.width() > leftPictureWidth) {
        // The band runs to the right edge and the right picture is then drawn over its end: at
        // width 150 the band covers x 70 to 149 and the picture starts at 127.
        painter.fillRect(area.x() + leftPictureWidth, area.y(), area.width() - leftPictureWidth, area.height(),
                         fillColour());
    }
    painter.drawPixmap(area.x() + area.width() - rightPictureWidth, area.y(), right_);
}

MenuBannerItem::MenuBannerItem(QObject* parent) : QWidgetAction(parent) {}

QWidget* MenuBannerItem::createWidget(QWidget* parent)
{
    return new MenuBannerWidget(parent);
}

} // namespace quor::tray
