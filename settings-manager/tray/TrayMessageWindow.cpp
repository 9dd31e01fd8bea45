#include "tray/TrayMessageWindow.h"

namespace quor::tray {

TrayMessageWindow::TrayMessageWindow(platform::NotificationArea& area) : QWidget(nullptr), m_area(area)
{
    m_windowId = winId();
}

TrayMessageWindow::~TrayMessageWindow()
{
    releaseNativeIcon();
}

void TrayMessageWindow::rebuildNativeIcon(const QPixmap& picture)
{
    releaseNativeIcon();
    m_native = createNativeTrayIcon(picture, m_area);
}

void TrayMessageWindow::releaseNativeIcon()
{
    if (m_native.mask != 0) {
        m_area.deleteMaskBitmap(m_native.mask);
    }
    if (m_native.icon != 0) {
        m_area.destroyIcon(m_native.icon);
    }
    m_native = {};
}

} // namespace quor::tray
