#pragma once

#include "platform/NotificationArea.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include <map>

namespace quor::platform {
namespace detail {
class DBusMenuExporter;
}

// The notification area of the desktop, through QSystemTrayIcon: one tray icon per
// added window. Native icons are QIcons made of the colour picture with the AND
// mask's set bits turned transparent. Activations come back as the mouse actions
// the shell would report: a click as left button down and up, the context request
// as ContextMenu, a double click as a left double click, a middle click as middle
// button down and up.
//
// Where Qt makes its icons StatusNotifierItems (a host was registered when it
// made its first one, on a platform with a desktop theme), the panel shows an
// icon's menu itself: setIconMenu() exports it over dbusmenu where Qt's item
// looks for its menu (see exportMenu()). On an XEmbed tray the menu is not handed over (Qt's icon
// would pop it up on a right click besides the program) and setIconMenu()
// answers false.
//
// A panel that shows the menu itself reports a left click (the item's
// Activate) as a click all the same; on X11 the program may answer it with its
// popup at the pointer, on Wayland it may not.
class SystemTrayNotificationArea final : public NotificationArea {
    Q_OBJECT

public:
    explicit SystemTrayNotificationArea(QObject* parent = nullptr);
    ~SystemTrayNotificationArea() override;

    bool addIcon(const NotifyIconRecord& record) override;
    bool modifyIcon(const NotifyIconRecord& record) override;
    bool deleteIcon(const NotifyIconRecord& record) override;

    NativeBitmapHandle createMaskBitmap(QSize size, const QByteArray& rows) override;
    bool deleteMaskBitmap(NativeBitmapHandle bitmap) override;
    NativeIconHandle createIcon(const QImage& colour, NativeBitmapHandle andMask) override;
    bool destroyIcon(NativeIconHandle icon) override;
    bool setIconMenu(NotifyWindowId window, QMenu* menu) override;
    // False on Wayland.
    bool popsUpMenusAtPointer() const override;
    // The docked icon's place on an XEmbed tray; empty for an item, whose
    // panel does not tell.
    QRect iconGeometry(NotifyWindowId window) const override;

private:
    struct Entry {
        QSystemTrayIcon* trayIcon = nullptr; // a child of this object
        std::uint32_t callbackMessage = 0;
        bool statusNotifierItem = false;
        // The item's menu as this area exports it; children of trayIcon.
        detail::DBusMenuExporter* exporter = nullptr;
        QMenu* placeholder = nullptr;
    };

    // Exports the menu of an item, or has Qt export it where that fails.
    void exportMenu(Entry& entry, QMenu* menu);

    void apply(Entry& entry, const NotifyIconRecord& record) const;
    void report(NotifyWindowId window, QSystemTrayIcon::ActivationReason reason);

    std::map<NotifyWindowId, Entry> entries_;
    std::map<NativeBitmapHandle, QImage> masks_;
    std::map<NativeIconHandle, QIcon> icons_;
    std::uintptr_t lastHandle_ = 0;
    // The number in the bus name of the last item whose menu was exported.
    int lastItemNumber_ = 0;
};

} // namespace quor::platform
