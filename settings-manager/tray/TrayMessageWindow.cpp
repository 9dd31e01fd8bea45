/*
 * Creates and releases the native tray icon on behalf of a window that exists for its handle.
 */
#include "tray/TrayMessageWindow.h"

namespace quor::tray {

TrayMessageWindow::TrayMessageWindow(platform::NotificationArea& area) : QWidget(nullptr), area_(area)
{
    // Asking for winId() makes Qt create the native window now.
    windowId_ = winId();
}

TrayMessageWindow::~TrayMessageWindow()
{
    releaseNativeIcon();
}

void TrayMessageWindow::rebuildNativeIcon(const QPixmap& picture)
{
    releaseNativeIcon();
    native_ = createNativeTrayIcon(picture, area_);
}

void TrayMessageWindow::releaseNativeIcon()
{
    if (native_.mask != 0) {
        area_.deleteMaskBitmap(native_.mask);
    }
    if (native_.icon != 0) {
        area_.destroyIcon(native_.icon);
    }
    // Zeroed handles keep a later call from releasing them twice.
    native_ = {};
}

} // namespace quor::tray
