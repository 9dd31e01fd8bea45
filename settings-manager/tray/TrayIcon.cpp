#include "tray/TrayIcon.h"

#include "tray/TrayMessageWindow.h"
#include "tray/TrayTip.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

#include <optional>

using quor::platform::NotifyAction;
using quor::platform::NotifyIconRecord;
using quor::platform::NotifyWindowId;

namespace {

struct MouseEventKind {
    QEvent::Type type;
    Qt::MouseButton button;
};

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
    : QObject(parent), m_icon(icon), m_toolTip(toolTip), m_popup(popup), m_area(area)
{
    connect(&m_area, &quor::platform::NotificationArea::notified, this, &TrayIcon::onNotified);
    connect(&m_area, &quor::platform::NotificationArea::taskbarCreated, this, &TrayIcon::onTaskbarCreated);
}

TrayIcon::~TrayIcon()
{
    hide();
}

void TrayIcon::setIcon(const QPixmap& icon)
{
    m_icon = icon;
    if (m_window) {
        m_window->rebuildNativeIcon(m_icon);
        m_area.modifyIcon(record());
    }
}

void TrayIcon::setToolTip(const QString& toolTip)
{
    m_toolTip = toolTip;
    if (m_window) {
        m_area.modifyIcon(record());
    }
}

void TrayIcon::show()
{
    if (m_window) {
        return;
    }
    m_window = std::make_unique<quor::tray::TrayMessageWindow>(m_area);
    m_window->rebuildNativeIcon(m_icon);
    // A failed add leaves the icon installed; it shows up at the next
    // "TaskbarCreated" or stays away.
    m_area.addIcon(record());
}

void TrayIcon::hide()
{
    if (!m_window) {
        return;
    }
    NotifyIconRecord removal;
    removal.window = m_window->windowId();
    m_area.deleteIcon(removal);
    m_window.reset();
}

NotifyIconRecord TrayIcon::record() const
{
    NotifyIconRecord result;
    result.window = m_window->windowId();
    result.flags = quor::platform::NotifyMessage | quor::platform::NotifyIcon | quor::platform::NotifyTip;
    result.callbackMessage = CallbackMessage;
    result.icon = m_window->nativeIcon();
    result.tip = quor::tray::encodeTip(m_toolTip);
    return result;
}

void TrayIcon::onNotified(NotifyWindowId window, std::uint32_t message, std::uint32_t action)
{
    if (!m_window || window != m_window->windowId() || message != CallbackMessage) {
        return;
    }
    const std::optional<MouseEventKind> kind = mouseEventFor(action);
    if (!kind) {
        return;
    }
    const QPoint global = QCursor::pos();
    const QPoint local = m_window->mapFromGlobal(global);
    QMouseEvent mouseEvent(kind->type, local, global, kind->button, kind->button, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(this, &mouseEvent);
}

void TrayIcon::onTaskbarCreated()
{
    if (m_window) {
        m_area.addIcon(record());
    }
}

bool TrayIcon::event(QEvent* event)
{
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
    const Qt::MouseButton button = event->button();
    if (m_popup && (button == Qt::LeftButton || button == Qt::RightButton)) {
        m_popup->popup(event->globalPosition().toPoint());
        m_popup->activateWindow();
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
