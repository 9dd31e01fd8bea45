#include "platform/SystemTrayNotificationArea.h"

#include "platform/StatusNotifierHost.h"
#include "platform/detail/DBusMenuExporter.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace quor::platform {
namespace {

// The text ends at the first NUL or, when there is none, at the end of the field, so a completely
// filled tip is read in full and no further.
QString tipText(const NotifyIconRecord& record)
{
    const auto end = std::find(record.tip.begin(), record.tip.end(), '\0');
    return QString::fromLocal8Bit(record.tip.data(), end - record.tip.begin());
}

// Bytes per mask row, padded to whole 16-bit words: width 16 gives 2, width 17 gives 32 / 16 * 2 =
// 4.
int maskStride(int width)
{
    return (width + 15) / 16 * 2;
}

// Qt decides once in a process, when its first tray icon is made, whether its
// tray icons are StatusNotifierItems: when a host is registered then and the
// platform's desktop theme makes D-Bus tray icons (the offscreen and minimal
// platforms have no such theme). Asked right after this area made its first
// tray icon, the same question gets the same answer.
bool iconsAreStatusNotifierItems()
{
    // Evaluated on the first call only, so a host that registers later does not change the answer.
    static const bool answer = [] {
        const QString platform = QGuiApplication::platformName();
        return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") &&
               statusNotifierHostRegistered();
    }();
    return answer;
}

} // namespace

SystemTrayNotificationArea::SystemTrayNotificationArea(QObject* parent) : NotificationArea(parent) {}

SystemTrayNotificationArea::~SystemTrayNotificationArea() = default;

bool SystemTrayNotificationArea::addIcon(const NotifyIconRecord& record)
{
    // A second add for the same window reuses its tray icon and only applies the record, so the
    // signal is connected once.
    auto [it, added] = entries_.try_emplace(record.window);
    Entry& entry = it->second;
    if (added) {
        entry.trayIcon = new QSystemTrayIcon(this);
        entry.statusNotifierItem = iconsAreStatusNotifierItems();
        // The handler captures the window id and not the entry, which may be erased before an
        // activation arrives.
        const NotifyWindowId window = record.window;
        connect(entry.trayIcon, &QSystemTrayIcon::activated, this,
                [this, window](QSystemTrayIcon::ActivationReason reason) { report(window, reason); });
    }
    apply(entry, record);
    // Qt docks the icon itself once a tray appears; the answer tells whether
    // one is there now.
    entry.trayIcon->show();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool SystemTrayNotificationArea::modifyIcon(const NotifyIconRecord& record)
{
    const auto it = entries_.find(record.window);
    if (it == entries_.end()) {
        return false;
    }
    apply(it->second, record);
    return true;
}

bool SystemTrayNotificationArea::deleteIcon(const NotifyIconRecord& record)
{
    const auto it = entries_.find(record.window);
    if (it == entries_.end()) {
        return false;
    }
    // The delete may come from a handler of this icon's own activation.
    QSystemTrayIcon* trayIcon = it->second.trayIcon;
    trayIcon->hide();
    // Deletion waits for the event loop, so an icon that is still emitting activated() is not
    // destroyed under its own signal.
    trayIcon->deleteLater();
    entries_.erase(it);
    return true;
}

NativeBitmapHandle SystemTrayNotificationArea::createMaskBitmap(QSize size, const QByteArray& rows)
{
    const int stride = maskStride(size.width());
    // Rows beyond the needed size are ignored, too few are refused. 0 stands for failure; handles
    // start at 1 because the counter is raised before use.
    if (size.isEmpty() || rows.size() < qsizetype(stride) * size.height()) {
        return 0;
    }
    QImage mask(size, QImage::Format_Mono);
    for (int y = 0; y < size.height(); ++y) {
        // Copied row by row because QImage aligns its lines to 4 bytes and the source to 2: at
        // width 10 each row has 2 bytes of pixels, with strides of 4 and 2.
        std::memcpy(mask.scanLine(y), rows.constData() + qsizetype(y) * stride, (size.width() + 7) / 8);
    }
    masks_.emplace(++lastHandle_, mask);
    return lastHandle_;
}

bool SystemTrayNotificationArea::deleteMaskBitmap(NativeBitmapHandle bitmap)
{
    return masks_.erase(bitmap) > 0;
}

NativeIconHandle SystemTrayNotificationArea::createIcon(const QImage& colour, NativeBitmapHandle andMask)
{
    const auto mask = masks_.find(andMask);
    // The sizes must match because the loop below reads the mask at each coordinate of the
    // picture.
    if (mask == masks_.end() || mask->second.size() != colour.size()) {
        return 0;
    }
    QImage picture = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // pixelIndex() gives the raw bit, whatever the mask's colour table says.
            if (mask->second.pixelIndex(x, y) != 0) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    // The icon has its own pixels, so the mask may be deleted as soon as this returns.
    icons_.emplace(++lastHandle_, QIcon(QPixmap::fromImage(picture)));
    return lastHandle_;
}

// A tray icon that already shows this icon keeps its picture, since setIcon() gave it a QIcon of
// its own.
bool SystemTrayNotificationArea::destroyIcon(NativeIconHandle icon)
{
    return icons_.erase(icon) > 0;
}

bool SystemTrayNotificationArea::setIconMenu(NotifyWindowId window, QMenu* menu)
{
    const auto it = entries_.find(window);
    if (it == entries_.end() || !it->second.statusNotifierItem) {
        return false;
    }
    Entry& entry = it->second;
    if (entry.exporter != nullptr) {
        entry.exporter->setMenu(menu);
    } else if (menu != nullptr) {
        exportMenu(entry, menu);
    }
    return true;
}

// Qt's own export of a context menu turns the first "&" of an entry's text
// into dbusmenu's access key and passes "_" on as one, so a name such as
// "Signs && Songs" or "mov_text" is not shown as it is. The item's menu is
// exported here instead: Qt is handed an empty menu, which it registers at
// "/MenuBar" (where the item says its menu is) on the item's own connection,
// named after the item's bus name org.kde.StatusNotifierItem-<pid>-<n> with n
// counting Qt's items of this process; that object gives way to the
// exporter. Where it is not found, Qt exports the menu itself.
void SystemTrayNotificationArea::exportMenu(Entry& entry, QMenu* menu)
{
    entry.placeholder = new QMenu();
    connect(entry.trayIcon, &QObject::destroyed, entry.placeholder, &QObject::deleteLater);
    entry.trayIcon->setContextMenu(entry.placeholder);

    const QString menuPath = QStringLiteral("/MenuBar");
    const QString prefix = QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
    QString found;
    // This area makes every item of the process, one at a time.
    for (int n = lastItemNumber_ + 1; n <= lastItemNumber_ + 16; ++n) {
        const QDBusConnection connection(prefix + QString::number(n));
        const QObject* qtMenu = connection.isConnected() ? connection.objectRegisteredAt(menuPath) : nullptr;
        if (qtMenu != nullptr && qstrcmp(qtMenu->metaObject()->className(), "QDBusPlatformMenu") == 0) {
            found = connection.name();
            lastItemNumber_ = n;
        }
    }
    if (found.isEmpty()) {
        entry.trayIcon->setContextMenu(menu);
        return;
    }
    QDBusConnection connection(found);
    connection.unregisterObject(menuPath);
    entry.exporter = new detail::DBusMenuExporter(menu, entry.trayIcon);
    if (!connection.registerObject(menuPath, entry.exporter,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                       QDBusConnection::ExportAllProperties)) {
        delete entry.exporter;
        entry.exporter = nullptr;
        entry.trayIcon->setContextMenu(menu);
    }
}

bool SystemTrayNotificationArea::popsUpMenusAtPointer() const
{
    // Every Wayland plug-in ("wayland", "wayland-egl", ...) is named after the protocol.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

QRect SystemTrayNotificationArea::iconGeometry(NotifyWindowId window) const
{
    const auto it = entries_.find(window);
    return it == entries_.end() ? QRect() : it->second.trayIcon->geometry();
}

void SystemTrayNotificationArea::apply(Entry& entry, const NotifyIconRecord& record) const
{
    if (record.flags & NotifyMessage) {
        entry.callbackMessage = record.callbackMessage;
    }
    if (record.flags & NotifyIcon) {
        const auto icon = icons_.find(record.icon);
        // An unknown handle, 0 included, clears the picture.
        entry.trayIcon->setIcon(icon == icons_.end() ? QIcon() : icon->second);
    }
    if (record.flags & NotifyTip) {
        entry.trayIcon->setToolTip(tipText(record));
    }
}

void SystemTrayNotificationArea::report(NotifyWindowId window, QSystemTrayIcon::ActivationReason reason)
{
    const auto it = entries_.find(window);
    // A callback message of 0 means that no record has set one yet, so there is nothing to report
    // to.
    if (it == entries_.end() || it->second.callbackMessage == 0) {
        return;
    }
    // Copied before the first signal: a handler may call deleteIcon() and erase the entry while a
    // click still has its button-up to send.
    const std::uint32_t message = it->second.callbackMessage;
    const auto send = [&](NotifyAction action) { emit notified(window, message, std::uint32_t(action)); };
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        send(NotifyAction::LeftButtonDown);
        send(NotifyAction::LeftButtonUp);
        break;
    case QSystemTrayIcon::Context:
        send(NotifyAction::ContextMenu);
        break;
    case QSystemTrayIcon::DoubleClick:
        send(NotifyAction::LeftButtonDoubleClick);
        break;
    case QSystemTrayIcon::MiddleClick:
        send(NotifyAction::MiddleButtonDown);
        send(NotifyAction::MiddleButtonUp);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

} // namespace quor::platform
