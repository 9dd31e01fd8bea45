#pragma once

#include "platform/NotificationArea.h"

#include <QByteArray>
#include <QPixmap>

namespace quor::tray {

// A native icon and the AND mask it was made with; the mask is a handle of its
// own and has to be deleted separately.
struct NativeTrayIcon {
    platform::NativeIconHandle icon = 0;
    platform::NativeBitmapHandle mask = 0;
};

// The AND mask of a picture: one bit per pixel, most significant bit first, set
// for the transparent pixels, rows padded to a multiple of 16 bits. A picture
// without a transparency mask is opaque all over (all bits clear).
QByteArray andMaskRows(const QPixmap& picture);

// Creates the native icon for a picture: the colour picture drawn over black,
// and the AND mask above.
NativeTrayIcon createNativeTrayIcon(const QPixmap& picture, platform::NotificationArea& area);

} // namespace quor::tray
