/*
 * Takes the notification area back end over QSystemTrayIcon through the life of an icon: masks and
 * icons are made as handles, a record carries the icon to addIcon, and later calls find it by its
 * window id. The QSystemTrayIcon is a child object of the area, so the tests reach it with
 * findChild and read what arrived there. Mouse input goes the other way: a test emits activated()
 * itself and reads the notified signals that come out.
 */
#include "platform/SystemTrayNotificationArea.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using quor::platform::NotifyAction;
using quor::platform::NotifyIconRecord;
using quor::platform::SystemTrayNotificationArea;

Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

namespace {

constexpr quor::platform::NotifyWindowId Window = 42;
constexpr std::uint32_t Message = 0x8065;

NotifyIconRecord recordFor(quor::platform::NativeIconHandle icon, const QByteArray& tip)
{
    NotifyIconRecord record;
    record.window = Window;
    record.flags = quor::platform::NotifyMessage | quor::platform::NotifyIcon | quor::platform::NotifyTip;
    record.callbackMessage = Message;
    record.icon = icon;
    // Copied without a bounds check, so a tip has to fit into record.tip.
    std::copy(tip.begin(), tip.end(), record.tip.begin());
    return record;
}

} // namespace

// The back end over QSystemTrayIcon; the offscreen platform has no tray, so only
// what the back end hands to QSystemTrayIcon and makes of its activations is seen.
class SystemTrayNotificationAreaTest : public QObject {
    Q_OBJECT

private slots:
    void iconAndTipReachTrayIcon()
    {
        SystemTrayNotificationArea area;
        // 17 pixels at one bit each take three bytes, padded to four per row, hence 3 * 4 for
        // three rows.
        QByteArray rows(3 * 4, '\0');
        rows[0] = char(0x80);     // (0, 0) transparent
        // Row 1 starts at byte 4, and x = 16 is the highest bit of its third byte, as bits run
        // from the high end. A set bit makes the pixel transparent.
        rows[4 + 2] = char(0x80); // (16, 1) transparent
        const auto mask = area.createMaskBitmap(QSize(17, 3), rows);
        QVERIFY(mask != 0);
        QImage colour(17, 3, QImage::Format_RGB32);
        colour.fill(Qt::red);
        const auto icon = area.createIcon(colour, mask);
        QVERIFY(icon != 0);

        area.addIcon(recordFor(icon, QString("h\u00e9llo").toLocal8Bit()));

        const auto trayIcons = area.findChildren<QSystemTrayIcon*>();
        QCOMPARE(trayIcons.size(), 1);
        QCOMPARE(trayIcons.front()->toolTip(), QString("h\u00e9llo"));
        const QImage shown = trayIcons.front()->icon().pixmap(QSize(17, 3)).toImage();
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(shown.pixel(16, 1)), 0);
        // The neighbours of the masked pixels, (1, 0) beside the first and (16, 0) above the
        // second, must be red and fully opaque, since rgb() has an alpha of 255.
        QCOMPARE(shown.pixel(1, 0), QColor(Qt::red).rgb());
        QCOMPARE(shown.pixel(16, 0), QColor(Qt::red).rgb());

        QVERIFY(area.modifyIcon(recordFor(icon, "changed")));
        QCOMPARE(trayIcons.front()->toolTip(), QString("changed"));
        // The window id is enough to find the icon to delete; handle and tip are left unset.
        NotifyIconRecord removal;
        removal.window = Window;
        QVERIFY(area.deleteIcon(removal));
        QVERIFY(!area.modifyIcon(recordFor(icon, "gone")));
        // Removing the tray icon does not free its handles: icon and mask are still there for the
        // caller to release. A second destroyIcon on the same handle is refused.
        QVERIFY(area.destroyIcon(icon));
        QVERIFY(!area.destroyIcon(icon));
        QVERIFY(area.deleteMaskBitmap(mask));
    }

    // Without a StatusNotifierItem host (the offscreen platform has none) the
    // icon gets no context menu: Qt's icon would pop it up besides the
    // program's own popup.
    void menuIsNotHandedToAnIconWithoutHost()
    {
        SystemTrayNotificationArea area;
        QMenu menu;
        QVERIFY(!area.setIconMenu(Window, &menu)); // no such icon yet
        area.addIcon(recordFor(0, "tip"));
        QVERIFY(!area.setIconMenu(Window, &menu));
        QCOMPARE(area.findChild<QSystemTrayIcon*>()->contextMenu(), nullptr);
    }

    void badHandlesAreRefused()
    {
        SystemTrayNotificationArea area;
        QCOMPARE(area.createMaskBitmap(QSize(17, 3), QByteArray(11, '\0')), 0u); // one byte short
        QImage colour(17, 3, QImage::Format_RGB32);
        // No mask has been made in this area, so 12345 names none, and the result is 0 in place of
        // a handle.
        QCOMPARE(area.createIcon(colour, 12345), 0u);
        QVERIFY(!area.deleteMaskBitmap(12345));
    }

    void activations_data()
    {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<QList<std::uint32_t>>("actions");
        const auto code = [](NotifyAction action) { return std::uint32_t(action); };
        // One activation stands for a whole click, so it becomes a button down and a button up;
        // comparing lists checks their order too.
        QTest::newRow("click") << QSystemTrayIcon::Trigger
                               << QList{code(NotifyAction::LeftButtonDown), code(NotifyAction::LeftButtonUp)};
        QTest::newRow("context") << QSystemTrayIcon::Context << QList{code(NotifyAction::ContextMenu)};
        QTest::newRow("double click") << QSystemTrayIcon::DoubleClick
                                      << QList{code(NotifyAction::LeftButtonDoubleClick)};
        QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick
                                      << QList{code(NotifyAction::MiddleButtonDown),
                                               code(NotifyAction::MiddleButtonUp)};
        QTest::newRow("unknown") << QSystemTrayIcon::Unknown << QList<std::uint32_t>();
    }
    void activations()
    {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(QList<std::uint32_t>, actions);
        SystemTrayNotificationArea area;
        area.addIcon(recordFor(0, "tip"));
        QSignalSpy notified(&area, &SystemTrayNotificationArea::notified);

        // Emitted by hand, as there is no tray to click. The spy is read straight after, so the
        // notifications have to come out during the emit.
        emit area.findChild<QSystemTrayIcon*>()->activated(reason);

        QList<std::uint32_t> seen;
        for (const QList<QVariant>& arguments : notified) {
            QCOMPARE(arguments.at(0).value<quor::platform::NotifyWindowId>(), Window);
            QCOMPARE(arguments.at(1).value<std::uint32_t>(), Message);
            seen.append(arguments.at(2).value<std::uint32_t>());
        }
        QCOMPARE(seen, actions);
    }
};

QTEST_MAIN(SystemTrayNotificationAreaTest)
#include "SystemTrayNotificationAreaTest.moc"
