/*
 * Turns a pixmap into the two parts of a native icon, a colour image and an AND mask, and has the
 * notification area create the handles. The mask handle is made first because the icon is created
 * from it. Both handles go back to the caller.
 */
#include "tray/NativeTrayIcon.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace quor::tray {

QByteArray andMaskRows(const QPixmap& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    // Rounds up to whole 16-bit units: a width of 17 gives (17 + 15) / 16 * 2 = 4 bytes.
    const int stride = (width + 15) / 16 * 2;
    QByteArray rows(qsizetype(stride) * height, '\0');

    const QBitmap mask = picture.mask();
    if (mask.isNull()) {
        return rows;
    }
    // In a bitmap, color1 marks the pixels that are drawn.
    const QImage opaque = mask.toImage();
    const QRgb drawn = QColor(Qt::color1).rgb();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<unsigned char*>(rows.data()) + qsizetype(y) * stride;
        for (int x = 0; x < width; ++x) {
            if (opaque.pixel(x, y) != drawn) {
                // For example, x = 10 sets bit 0x20 of byte 1.
                row[x / 8] |= static_cast<unsigned char>(0x80u >> (x % 8));
            }
        }
    }
    return rows;
}

NativeTrayIcon createNativeTrayIcon(const QPixmap& picture, platform::NotificationArea& area)
{
    QImage colour(picture.size(), QImage::Format_RGB32);
    colour.fill(Qt::black);
    // An empty picture gives a null image, which a painter cannot draw on.
    if (!colour.isNull()) {
        QPainter painter(&colour);
        painter.drawPixmap(0, 0, picture);
    }

    NativeTrayIcon result;
    result.mask = area.createMaskBitmap(picture.size(), andMaskRows(picture));
    result.icon = area.createIcon(colour, result.mask);
    return result;
}

} // namespace quor::tray
