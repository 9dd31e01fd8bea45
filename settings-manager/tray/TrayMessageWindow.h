#pragma once

#include "tray/NativeTrayIcon.h"

#include <QWidget>

namespace quor::tray {

// The hidden top-level window the notification area reports to while the tray
// icon is installed. It owns the native icon and its mask and gives both back to
// the notification area when it is destroyed or gets a new icon.
class TrayMessageWindow final : public QWidget {
public:
    explicit TrayMessageWindow(platform::NotificationArea& area);
    ~TrayMessageWindow() override;

    TrayMessageWindow(const TrayMessageWindow&) = delete;
    TrayMessageWindow& operator=(const TrayMessageWindow&) = delete;

    platform::NotifyWindowId windowId() const { return windowId_; }
    platform::NativeIconHandle nativeIcon() const { return native_.icon; }

    // Releases the current native icon and mask, then makes them from `picture`.
    void rebuildNativeIcon(const QPixmap& picture);

private:
    void releaseNativeIcon();

    platform::NotificationArea& area_;
    platform::NotifyWindowId windowId_ = 0;
    NativeTrayIcon native_;
};

} // namespace quor::tray
