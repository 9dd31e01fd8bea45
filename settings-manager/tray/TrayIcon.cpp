/*
 * Keeps one icon in the notification area and turns the actions reported for it into Qt mouse
 * events. The message window exists exactly while the icon is installed: show() creates it, hide()
 * drops it, and the other methods test it before they touch the area. Changes are sent as a
 * complete record built from the current picture and tool tip. Reports take the path onNotified(),
 * event(), then the release or double-click handler, which opens the popup or emits a signal.
 */
#include "tray/TrayIcon.h"

#include "tray/TrayMessageWindow.h"
#include "tray/TrayTip.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>

#include <optional>

using quor::platform::NotifyAction;
using quor::platform::NotifyIconRecord;
using quor::platform::NotifyWindowId;

namespace {

Q_LOGGING_CATEGORY(trayLog, "quor.tray")

struct MouseEventKind {
    QEvent::Type type;
    Qt::MouseButton button;
};

// Values without a case end in nullopt, and onNotified() drops them. ContextMenu becomes a right
// button release, so a request for the menu takes the same path as a right click.
std::optional<MouseEventKind> mouseEventFor(std::uint32_t action)
{
    switch (NotifyAction(action)) {
    case NotifyAction::ContextMenu:
        return MouseEventKind{QEvent::MouseButtonRelease, Qt::RightButton};
    case NotifyAction::MouseMove:
        return MouseEventKind{QEvent::MouseMove, Qt::NoButton};
    case NotifyAction::LeftButtonDown:
        return MouseEventKind{QEvent::MouseButtonPress, Qt::LeftButton};
    case NotifyAction::LeftButtonUp:
        return MouseEventKind{QEvent::MouseButtonRelease, Qt::LeftButton};
    case NotifyAction::LeftButtonDoubleClick:
        return MouseEventKind{QEvent::MouseButtonDblClick, Qt::LeftButton};
    case NotifyAction::RightButtonDown:
        return MouseEventKind{QEvent::MouseButtonPress, Qt::RightButton};
    case NotifyAction::RightButtonUp:
        return MouseEventKind{QEvent::MouseButtonRelease, Qt::RightButton};
    case NotifyAction::RightButtonDoubleClick:
        return MouseEventKind{QEvent::MouseButtonDblClick, Qt::RightButton};
    case NotifyAction::MiddleButtonDown:
        return MouseEventKind{QEvent::MouseButtonPress, Qt::MiddleButton};
    case NotifyAction::MiddleButtonUp:
        return MouseEventKind{QEvent::MouseButtonRelease, Qt::MiddleButton};
    case NotifyAction::MiddleButtonDoubleClick:
        return MouseEventKind{QEvent::MouseButtonDblClick, Qt::MiddleButton};
    }
    return std::nullopt;
}

} // namespace

TrayIcon::TrayIcon(const QPixmap& icon, const QString& toolTip, QMenu* popup, quor::platform::NotificationArea& area,
                   QObject* parent)
    : QObject(parent), icon_(icon), toolTip_(toolTip), popup_(popup), area_(area)
{
    connect(&area_, &quor::platform::NotificationArea::notified, this, &TrayIcon::onNotified);
    connect(&area_, &quor::platform::NotificationArea::taskbarCreated, this, &TrayIcon::onTaskbarCreated);
}

TrayIcon::~TrayIcon()
{
    // Takes the icon out of the area through the reference held here, so the area has to outlive
    // this object. Does nothing when the icon is not installed.
    hide();
}

void TrayIcon::setIcon(const QPixmap& icon)
{
    icon_ = icon;
    if (window_) {
        // The native icon has to be rebuilt before record() is called, because record() reads the
        // handle from the window.
        window_->rebuildNativeIcon(icon_);
        area_.modifyIcon(record());
    }
}

void TrayIcon::setToolTip(const QString& toolTip)
{
    toolTip_ = toolTip;
    if (window_) {
        area_.modifyIcon(record());
    }
}

QRect TrayIcon::geometry() const
{
    return window_ ? area_.iconGeometry(window_->windowId()) : QRect();
}

void TrayIcon::setShellMenu(QMenu* menu)
{
    shellMenu_ = menu;
    if (window_) {
        // The answer decides who opens the menu on a right click. Before show() there is no window
        // to name, so the menu is only stored and addToArea() hands it over.
        shellShowsMenu_ = area_.setIconMenu(window_->windowId(), shellMenu_);
    }
}

void TrayIcon::show()
{
    if (window_) {
        return;
    }
    window_ = std::make_unique<quor::tray::TrayMessageWindow>(area_);
    window_->rebuildNativeIcon(icon_);
    addToArea();
}

void TrayIcon::addToArea()
{
    // A failed add leaves the icon installed; it shows up at the next
    // "TaskbarCreated" or stays away.
    const bool added = area_.addIcon(record());
    // Asked again on every add, since a re-created task bar may answer differently. Without a
    // shell menu the flag becomes false and the right button opens the popup.
    shellShowsMenu_ = shellMenu_ && area_.setIconMenu(window_->windowId(), shellMenu_);
    if (!added && !missingTrayReported_) {
        // Not reset by hide(), so later failed adds stay quiet.
        missingTrayReported_ = true;
        qCWarning(trayLog, "no system tray (no StatusNotifierItem host, no tray to dock in): the tray icon is not "
                           "shown until a tray appears; the navigator and the dialogs work without it");
        emit trayMissing();
    }
}

void TrayIcon::hide()
{
    if (!window_) {
        return;
    }
    // The window identifies the icon to remove, so its id must be read and the icon deleted before
    // the window is destroyed.
    NotifyIconRecord removal;
    removal.window = window_->windowId();
    area_.deleteIcon(removal);
    window_.reset();
    shellShowsMenu_ = false;
}

NotifyIconRecord TrayIcon::record() const
{
    // Needs window_ to be set. The flags name the three fields filled in below: callback message,
    // icon and tip.
    NotifyIconRecord result;
    result.window = window_->windowId();
    result.flags = quor::platform::NotifyMessage | quor::platform::NotifyIcon | quor::platform::NotifyTip;
    result.callbackMessage = CallbackMessage;
    result.icon = window_->nativeIcon();
    result.tip = quor::tray::encodeTip(toolTip_);
    return result;
}

void TrayIcon::onNotified(NotifyWindowId window, std::uint32_t message, std::uint32_t action)
{
    // The signal is connected without a filter, so reports for another window or with another
    // message are sorted out here.
    if (!window_ || window != window_->windowId() || message != CallbackMessage) {
        return;
    }
    const std::optional<MouseEventKind> kind = mouseEventFor(action);
    if (!kind) {
        return;
    }
    // The report carries no position; the cursor is read on delivery and may have moved since the
    // click.
    const QPoint global = QCursor::pos();
    const QPoint local = window_->mapFromGlobal(global);
    QMouseEvent mouseEvent(kind->type, local, global, kind->button, kind->button, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(this, &mouseEvent);
}

void TrayIcon::onTaskbarCreated()
{
    // The window and its native icon are still there, so adding the record again is enough. A
    // hidden icon stays hidden.
    if (window_) {
        addToArea();
    }
}

bool TrayIcon::event(QEvent* event)
{
    // QObject has no mouse handlers of its own, so the events are handed out here. Moves and
    // presses count as handled but do nothing; the popup waits for the release.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        event->ignore();
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QObject::event(event);
    }
}

void TrayIcon::mouseReleaseEvent(QMouseEvent* event)
{
    // A shell that shows the menu itself does so on the right button; the
    // left one gets the popup wherever the platform lets a program put it.
    const Qt::MouseButton button = event->button();
    bool popUp = false;
    if (button == Qt::RightButton) {
        popUp = !shellShowsMenu_;
    } else if (button == Qt::LeftButton) {
        popUp = !shellShowsMenu_ || area_.popsUpMenusAtPointer();
    }
    // Both menu pointers are QPointers, so a popup deleted elsewhere reads as null here. Other
    // buttons, such as the middle one, leave popUp false.
    if (popup_ && popUp) {
        popup_->popup(event->globalPosition().toPoint());
        popup_->activateWindow();
    }
    event->ignore();
}

void TrayIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked(event->globalPosition().toPoint());
    }
    event->ignore();
}
