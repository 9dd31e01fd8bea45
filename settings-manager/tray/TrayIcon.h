#pragma once

#include "platform/NotificationArea.h"

#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>

class QMouseEvent;

namespace quor::tray {
class TrayMessageWindow;
}

// The program's icon in the notification area: installs and removes it, keeps its
// picture and tool tip up to date there, puts it back after the task bar was
// re-created, and turns the mouse actions reported for it into mouse events sent
// to this object. Releasing the left or the right button pops the popup menu up
// at the cursor. A shell that shows the icon's menu itself (a
// StatusNotifierItem host) gets the shell menu when the icon is added and
// shows it on the right button; the left one still pops the popup up where the
// platform lets a program do so (X11, not Wayland). When the first add finds
// no tray at all, the icon says so once in the log and signals trayMissing(),
// so that the user can be told where he sees it. Kept in the global namespace:
// other objects know it by its class name "TrayIcon".
class TrayIcon : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString toolTip READ toolTip WRITE setToolTip)
    Q_PROPERTY(QPixmap icon READ icon WRITE setIcon)

public:
    // The message the notification area sends for the icon's mouse actions.
    static constexpr std::uint32_t CallbackMessage = 0x8000 + 101;

    // The popup menu is not owned and may be null. Not installed until show().
    TrayIcon(const QPixmap& icon, const QString& toolTip, QMenu* popup, quor::platform::NotificationArea& area,
             QObject* parent = nullptr);
    ~TrayIcon() override;

    QPixmap icon() const { return icon_; }
    QString toolTip() const { return toolTip_; }
    bool isInstalled() const { return window_ != nullptr; }
    // Whether the shell shows the installed icon's menu itself.
    bool shellShowsMenu() const { return shellShowsMenu_; }
    // Where the installed icon is on the screen; empty when not installed or
    // where the shell does not say.
    QRect geometry() const;

    // The menu handed to a shell that shows icon menus itself (not owned; null:
    // none, and the popup is shown on every shell).
    void setShellMenu(QMenu* menu);

public slots:
    void setIcon(const QPixmap& icon);
    void setToolTip(const QString& toolTip);
    void show();
    void hide();

signals:
    // Declared for connections by signature; never emitted.
    void clicked(const QPoint& globalPos);
    // A left double click, with the cursor's global position.
    void doubleClicked(const QPoint& globalPos);
    // The first add found no tray at all; once in the icon's life.
    void trayMissing();

protected:
    bool event(QEvent* event) override;

private:
    quor::platform::NotifyIconRecord record() const;
    void onNotified(quor::platform::NotifyWindowId window, std::uint32_t message, std::uint32_t action);
    void onTaskbarCreated();
    void addToArea();
    void mouseReleaseEvent(QMouseEvent* event);
    void mouseDoubleClickEvent(QMouseEvent* event);

    QPixmap icon_;
    QString toolTip_;
    QPointer<QMenu> popup_;
    QPointer<QMenu> shellMenu_;
    bool shellShowsMenu_ = false;
    bool missingTrayReported_ = false;
    quor::platform::NotificationArea& area_;
    std::unique_ptr<quor::tray::TrayMessageWindow> window_;
};
