/*
 * Drives a TrayIcon against a recording notification area and checks which add, modify and delete
 * calls reach the shell and what their records hold. The recorder also counts live native icons
 * and masks, their peaks and bad handles, so a leak shows up as a number. Small pictures with
 * known transparent pixels go in, and tooltip bytes, colours and mask rows are read back through
 * the recorded handles. The icon's destructor still sends a delete while it is shown, so the
 * recorder has to outlive it and is declared first.
 */
#include "tray/TrayIcon.h"
#include "support/RecordingNotificationArea.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

using quor::platform::NotifyIconRecord;
using quor::test::RecordingNotificationArea;
using Operation = RecordingNotificationArea::Operation;

namespace {

// Expected in add records and also in modify records after a tooltip or picture change: a modify
// carries the full set, not just what changed.
constexpr std::uint32_t AllFields = 7;

// 17 by 3 (two 16-bit words per mask row), red, with the given pixels transparent.
QPixmap pictureWithHoles(const QList<QPoint>& holes, QColor colour = Qt::red)
{
    QImage image(17, 3, QImage::Format_ARGB32);
    image.fill(colour);
    for (const QPoint& hole : holes) {
        image.setPixel(hole, qRgba(0, 0, 0, 0));
    }
    return QPixmap::fromImage(image);
}

QByteArray tipBytes(const NotifyIconRecord& record)
{
    // Without a zero byte this yields the whole array; tipZeroFilled is what catches a missing
    // terminator.
    const auto end = std::find(record.tip.begin(), record.tip.end(), '\0');
    return QByteArray(record.tip.data(), end - record.tip.begin());
}

bool tipZeroFilled(const NotifyIconRecord& record)
{
    const auto end = std::find(record.tip.begin(), record.tip.end(), '\0');
    // The terminator is tested first because all_of is true for an empty range, so a tip without
    // one would otherwise pass.
    return end != record.tip.end() && std::all_of(end, record.tip.end(), [](char c) { return c == '\0'; });
}

} // namespace

class TrayIconTest : public QObject {
    Q_OBJECT

private slots:
    void registeredAsTrayIcon()
    {
        RecordingNotificationArea area;
        TrayIcon tray(pictureWithHoles({}), "tip", nullptr, area);
        // moc puts the namespace into the class name, so moving TrayIcon into one would break this
        // comparison.
        QCOMPARE(tray.metaObject()->className(), "TrayIcon");
        QVERIFY(tray.inherits("TrayIcon"));
    }

    void showAddsOnceWithFullRecord()
    {
        RecordingNotificationArea area;
        const QPixmap picture = pictureWithHoles({{0, 0}});
        TrayIcon tray(picture, "Settings", nullptr, area);
        QVERIFY(area.calls().empty());
        QCOMPARE(area.liveIcons(), 0);

        tray.show();
        tray.show();

        QCOMPARE(area.calls().size(), 1u);
        const auto& [operation, record] = area.calls().front();
        QCOMPARE(operation, Operation::Add);
        QVERIFY(record.window != 0);
        QCOMPARE(record.flags, AllFields);
        QCOMPARE(record.callbackMessage, 0x8065u);
        QCOMPARE(tipBytes(record), QByteArray("Settings"));
        QVERIFY(tipZeroFilled(record));
        const auto* icon = area.icon(record.icon);
        QVERIFY(icon);
        QCOMPARE(icon->colour.pixel(5, 1), QColor(Qt::red).rgb());
        QCOMPARE(icon->colour.pixel(0, 0), QColor(Qt::black).rgb()); // transparent: black under the mask
        QCOMPARE(area.liveIcons(), 1);
        QCOMPARE(area.liveMasks(), 1);
    }

    void hideWhenHiddenDoesNothing()
    {
        RecordingNotificationArea area;
        TrayIcon tray(pictureWithHoles({}), "tip", nullptr, area);
        tray.hide();
        QVERIFY(area.calls().empty());

        tray.show();
        tray.hide();
        tray.hide();
        QCOMPARE(area.calls().size(), 2u);
        const auto& [operation, record] = area.calls().back();
        QCOMPARE(operation, Operation::Delete);
        // A delete names the icon by its window alone; comparing with a fresh record checks that
        // the other members keep their defaults.
        NotifyIconRecord onlyWindow;
        onlyWindow.window = area.calls().front().record.window;
        QCOMPARE(record, onlyWindow);
        QCOMPARE(area.liveIcons(), 0);
        QCOMPARE(area.liveMasks(), 0);
        QCOMPARE(area.badHandles(), 0);
    }

    // A hide and show cycle yields a new window and a new icon handle, so a handle noted before
    // the hide must not be used after it.
    void showAgainMakesNewWindowAndIcon()
    {
        RecordingNotificationArea area;
        TrayIcon tray(pictureWithHoles({}), "tip", nullptr, area);
        tray.show();
        tray.hide();
        tray.show();

        QCOMPARE(area.calls().size(), 3u);
        const NotifyIconRecord& first = area.calls()[0].record;
        const NotifyIconRecord& second = area.calls()[2].record;
        QCOMPARE(area.calls()[2].operation, Operation::Add);
        QVERIFY(second.window != first.window);
        QVERIFY(second.icon != first.icon);
        QVERIFY(area.icon(second.icon));
        QCOMPARE(area.liveIcons(), 1);
    }

    void destructionRemovesIcon()
    {
        RecordingNotificationArea area;
        {
            TrayIcon tray(pictureWithHoles({}), "tip", nullptr, area);
            tray.show();
        }
        QCOMPARE(area.calls().size(), 2u);
        QCOMPARE(area.calls().back().operation, Operation::Delete);
        QCOMPARE(area.liveIcons(), 0);
        QCOMPARE(area.liveMasks(), 0);
    }

    void tip_data()
    {
        // The limit is 63 bytes of UTF-8 followed by a zero, and a character that does not fit
        // whole is dropped. Of 40 two-byte characters, 31 take 62 bytes and the next would need
        // 64, so the tip ends at 62.
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("null") << QString() << QByteArray();
        QTest::newRow("empty") << QString("") << QByteArray();
        QTest::newRow("63 characters fit") << QString(63, 'x') << QByteArray(63, 'x');
        QTest::newRow("100 characters cut to 63")
            << QString(37, 'a') + QString(63, 'b') << QByteArray(37, 'a') + QByteArray(26, 'b');
        QTest::newRow("two-byte characters are not split")
            << QString(40, QChar(0xE9)) << QString(31, QChar(0xE9)).toUtf8(); // 62 bytes
        QTest::newRow("three-byte characters fill 63 bytes")
            << QString(30, QChar(0x20AC)) << QString(21, QChar(0x20AC)).toUtf8();
        QTest::newRow("last character would cross the limit") << QString(62, 'a') + QChar(0xE9) << QByteArray(62, 'a');
        const QString face = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("surrogate pairs stay whole") << face.repeated(20) << face.repeated(15).toUtf8(); // 60 bytes
        // 62 letters and a pair are 64 UTF-16 units, so a cut at 63 units falls inside the pair;
        // the half left over must not reach the tip.
        QTest::newRow("pair cut by the 63-character limit") << QString(62, 'a') + face << QByteArray(62, 'a');
    }
    void tip()
    {
        QFETCH(QString, toolTip);
        QFETCH(QByteArray, expected);
        RecordingNotificationArea area;

        TrayIcon tray(pictureWithHoles({}), toolTip, nullptr, area);
        tray.show();
        // Setting the same text again is still sent as a modify, which lets each row check both
        // paths.
        tray.setToolTip(toolTip);

        QCOMPARE(area.calls().size(), 2u);
        for (const auto& [operation, record] : area.calls()) {
            QCOMPARE(tipBytes(record), expected);
            QVERIFY(tipZeroFilled(record));
            QCOMPARE(record.flags, AllFields);
        }
        QCOMPARE(area.calls()[1].operation, Operation::Modify);
        // Null and empty strings compare equal in Qt, so only isNull shows that the getter keeps
        // them apart, although both give an empty tip.
        QCOMPARE(tray.toolTip().isNull(), toolTip.isNull());
    }

    void changesWhileHiddenReachShellAtShow()
    {
        RecordingNotificationArea area;
        TrayIcon tray(pictureWithHoles({}), "old", nullptr, area);
        tray.setToolTip("new");
        // If icon were not a declared property, setProperty would only store a dynamic one and the
        // blue pixel would not appear below.
        tray.setProperty("icon", pictureWithHoles({}, Qt::blue));
        QVERIFY(area.calls().empty());
        QCOMPARE(area.liveIcons(), 0);

        tray.show();
        const NotifyIconRecord& record = area.calls().front().record;
        QCOMPARE(tipBytes(record), QByteArray("new"));
        QCOMPARE(area.icon(record.icon)->colour.pixel(3, 1), QColor(Qt::blue).rgb());
        QCOMPARE(tray.property("toolTip").toString(), QString("new"));
    }

    void setIconReplacesNativeIconWithoutLeaks()
    {
        RecordingNotificationArea area;
        TrayIcon tray(pictureWithHoles({{1, 1}}), "tip", nullptr, area);
        tray.show();
        for (int i = 0; i < 200; ++i) {
            // Each round moves the hole and changes the hue. In the last one i is 199 and the hole
            // is at (12, 1), so pixel (0, 0) is opaque and shows that round's colour.
            tray.setIcon(pictureWithHoles({{i % 17, i % 3}}, QColor::fromHsv(i, 255, 255)));
        }

        QCOMPARE(area.liveIcons(), 1);
        QCOMPARE(area.liveMasks(), 1);
        QCOMPARE(area.peakIcons(), 1); // the old icon goes before the new one is made
        QCOMPARE(area.peakMasks(), 1);
        QCOMPARE(area.badHandles(), 0);
        QCOMPARE(area.calls().size(), 201u);
        const NotifyIconRecord& last = area.calls().back().record;
        QCOMPARE(area.calls().back().operation, Operation::Modify);
        QCOMPARE(last.flags, AllFields);
        QCOMPARE(tipBytes(last), QByteArray("tip"));
        QVERIFY(area.icon(last.icon));
        QCOMPARE(area.icon(last.icon)->colour.pixel(0, 0), QColor::fromHsv(199, 255, 255).rgb());
    }

    void andMask_data()
    {
        // One bit per pixel, set where it is transparent, leftmost pixel in the highest bit; 17
        // bits are padded to 4 bytes. In the corners row, x 0 and x 16 give 80 in the first and
        // third byte, while x 7 and x 8 fall on either side of a byte boundary and give 01 80.
        QTest::addColumn<QList<QPoint>>("holes");
        QTest::addColumn<QByteArray>("rows"); // 3 rows of 4 bytes
        QTest::newRow("opaque") << QList<QPoint>() << QByteArray(12, '\0');
        QTest::newRow("corners") << QList<QPoint>{{0, 0}, {16, 0}, {7, 2}, {8, 2}}
                                 << QByteArray::fromHex("80008000"
                                                        "00000000"
                                                        "01800000");
        // In the second byte x 9 gives 40 and x 15 gives 01, together 41.
        QTest::newRow("second row") << QList<QPoint>{{9, 1}, {15, 1}}
                                    << QByteArray::fromHex("00000000"
                                                           "00410000"
                                                           "00000000");
    }
    void andMask()
    {
        QFETCH(QList<QPoint>, holes);
        QFETCH(QByteArray, rows);
        RecordingNotificationArea area;
        TrayIcon tray(pictureWithHoles(holes), "tip", nullptr, area);
        tray.show();

        const auto* icon = area.icon(area.calls().front().record.icon);
        QVERIFY(icon);
        const auto* mask = area.mask(icon->mask);
        QVERIFY(mask);
        QCOMPARE(mask->size, QSize(17, 3));
        QCOMPARE(mask->rows.toHex(), rows.toHex());
    }

    void taskbarCreatedAddsAgain()
    {
        RecordingNotificationArea area;
        TrayIcon tray(pictureWithHoles({}), "old", nullptr, area);
        area.injectTaskbarCreated();
        QVERIFY(area.calls().empty()); // not installed: nothing to put back

        tray.show();
        tray.setIcon(pictureWithHoles({}, Qt::green));
        tray.setToolTip("current");
        // Copied, because clearCalls drops the recorded calls that a reference would point into.
        const NotifyIconRecord current = area.calls().back().record;
        area.clearCalls();

        area.injectTaskbarCreated();

        QCOMPARE(area.calls().size(), 1u);
        QCOMPARE(area.calls().front().operation, Operation::Add);
        // The whole record has to match, window and icon handle included: the icon is put back
        // with what it already has, not built anew.
        QCOMPARE(area.calls().front().record, current);
        QCOMPARE(tipBytes(current), QByteArray("current"));
        QCOMPARE(area.icon(current.icon)->colour.pixel(0, 0), QColor(Qt::green).rgb());
        QCOMPARE(area.liveIcons(), 1);
    }
};

QTEST_MAIN(TrayIconTest)
#include "TrayIconTest.moc"
