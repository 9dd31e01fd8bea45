#pragma once

#include "platform/NotificationArea.h"

#include <map>
#include <vector>

namespace quor::test {

// A notification area that records every add, modify and delete with the record
// it was given, keeps the native icons and masks it handed out (so that leaks and
// double releases show), and lets a test play the shell: report mouse actions and
// announce "TaskbarCreated".
class RecordingNotificationArea final : public platform::NotificationArea {
    Q_OBJECT

public:
    enum class Operation { Add, Modify, Delete };
    struct Call {
        Operation operation;
        platform::NotifyIconRecord record;
    };
    struct Icon {
        QImage colour;
        platform::NativeBitmapHandle mask = 0;
    };
    struct Mask {
        QSize size;
        QByteArray rows;
    };

    using platform::NotificationArea::NotificationArea;

    bool addIcon(const platform::NotifyIconRecord& record) override;
    bool modifyIcon(const platform::NotifyIconRecord& record) override;
    bool deleteIcon(const platform::NotifyIconRecord& record) override;
    platform::NativeBitmapHandle createMaskBitmap(QSize size, const QByteArray& rows) override;
    bool deleteMaskBitmap(platform::NativeBitmapHandle bitmap) override;
    platform::NativeIconHandle createIcon(const QImage& colour, platform::NativeBitmapHandle andMask) override;
    bool destroyIcon(platform::NativeIconHandle icon) override;
    bool setIconMenu(platform::NotifyWindowId window, QMenu* menu) override;
    bool popsUpMenusAtPointer() const override { return popsUpMenus_; }
    QRect iconGeometry(platform::NotifyWindowId /*window*/) const override { return iconGeometry_; }

    // How the shell behaves: whether an add finds a tray (true unless told),
    // and whether it shows the icons' menus itself (false unless told).
    void setTrayPresent(bool present) { trayPresent_ = present; }
    void setShowsMenus(bool shows) { showsMenus_ = shows; }
    // Whether the program may pop menus up at the pointer (true unless told;
    // false plays Wayland).
    void setPopsUpMenusAtPointer(bool pops) { popsUpMenus_ = pops; }
    // Where the shell says its icons are (empty unless told).
    void setIconGeometry(const QRect& place) { iconGeometry_ = place; }
    // The menu last handed over for the icon of `window` (null: none), and how
    // many hand-overs there were.
    QMenu* iconMenu(platform::NotifyWindowId window) const;
    int menuHandOvers() const { return menuHandOvers_; }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    int liveIcons() const { return int(icons_.size()); }
    int liveMasks() const { return int(masks_.size()); }
    // The most icons (masks) alive at the same time so far.
    int peakIcons() const { return peakIcons_; }
    int peakMasks() const { return peakMasks_; }
    // Releases of handles that were not alive, and icons made with a dead mask.
    int badHandles() const { return badHandles_; }

    // A live icon or mask; null when the handle is not alive.
    const Icon* icon(platform::NativeIconHandle handle) const;
    const Mask* mask(platform::NativeBitmapHandle handle) const;

    // The shell's side: a mouse action on the icon of `window`, sent with the
    // callback message of the last record added for that window.
    void injectMouse(platform::NotifyWindowId window, platform::NotifyAction action);
    void injectTaskbarCreated();

private:
    std::vector<Call> calls_;
    std::map<platform::NotifyWindowId, QMenu*> menus_;
    bool trayPresent_ = true;
    bool showsMenus_ = false;
    bool popsUpMenus_ = true;
    QRect iconGeometry_;
    int menuHandOvers_ = 0;
    std::map<platform::NotifyWindowId, std::uint32_t> callbackMessages_;
    std::map<platform::NativeIconHandle, Icon> icons_;
    std::map<platform::NativeBitmapHandle, Mask> masks_;
    std::uintptr_t lastHandle_ = 0;
    int peakIcons_ = 0;
    int peakMasks_ = 0;
    int badHandles_ = 0;
};

} // namespace quor::test
