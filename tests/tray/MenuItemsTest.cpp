/*
 * Checks two entries of the tray menu, a picture banner and a bold text item. The banner cases ask
 * the action for its widget, compare its size hint and the pixels it paints, then click it in a
 * menu that is really shown. The text item is examined through its QAction properties, so that
 * case opens no window.
 */
#include "tray/MenuBannerItem.h"
#include "tray/MenuBoldTextItem.h"

#include <QImage>
#include <QMenu>
#include <QTest>

using quor::tray::MenuBannerItem;
using quor::tray::MenuBannerWidget;
using quor::tray::MenuBoldTextItem;

class MenuItemsTest : public QObject {
    Q_OBJECT

private slots:
    void bannerPreferredSize()
    {
        QWidget parent;
        MenuBannerItem banner;
        QWidget* widget = banner.requestWidget(&parent);
        QVERIFY(widget);
        QCOMPARE(widget->sizeHint(), QSize(150, 21));
    }

    void bannerPaintsPicturesAroundFill_data()
    {
        // At 150 the fill spans x 70 to 126, at 230 it spans 70 to 206, so one probe at x = 100
        // serves both rows.
        QTest::addColumn<int>("width");
        QTest::newRow("preferred width") << 150;
        QTest::newRow("wider menu") << 230;
    }

    void bannerPaintsPicturesAroundFill()
    {
        QFETCH(int, width);
        QWidget parent;
        MenuBannerItem banner;
        QWidget* widget = banner.requestWidget(&parent);
        widget->resize(width, 21);
        QImage image(width, 21, QImage::Format_ARGB32);
        // Magenta shows through where the widget leaves a pixel unpainted, and the comparison
        // there fails.
        image.fill(Qt::magenta);
        widget->render(&image);

        const QImage left = MenuBannerWidget::leftPicture().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage right = MenuBannerWidget::rightPicture().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(left.size(), QSize(70, 21));
        QCOMPARE(right.size(), QSize(23, 21));

        const QRgb fill = qRgb(114, 157, 198);
        bool rightDiffersFromFill = false;
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 70; ++x) {
                QCOMPARE(image.pixel(x, y), left.pixel(x, y));
            }
            QCOMPARE(image.pixel(100, y), fill);
            // The right picture is 23 wide and starts at width - 23, so width - 10 is its column
            // 13: at width 150, 140 - 127 = 13.
            QCOMPARE(image.pixel(width - 10, y), right.pixel(13, y));
            rightDiffersFromFill = rightDiffersFromFill || right.pixel(13, y) != fill;
        }
        // If column 13 were plain fill, the check above would pass without the right picture being
        // drawn.
        QVERIFY(rightDiffersFromFill);
    }

    void bannerClickClosesMenu()
    {
        QMenu menu;
        auto* banner = new MenuBannerItem(&menu);
        menu.addAction(banner);
        menu.addAction(QStringLiteral("other"));
        menu.popup(QPoint(10, 10));
        // The menu's window handle and the entry's geometry are used next, so the menu has to be
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(menu.isVisible());
        const QRect area = menu.actionGeometry(banner);
        // Through the window, so that the click is routed as a real one.
        QTest::mouseMove(menu.windowHandle(), area.center());
        QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, area.center());
        QTRY_VERIFY(!menu.isVisible());
    }

    void boldTextItem()
    {
        MenuBoldTextItem item(QStringLiteral("Quor Menu Navigator"));
        QCOMPARE(item.text(), QStringLiteral("Quor Menu Navigator"));
        QVERIFY(item.isCheckable());
        QVERIFY(!item.isChecked());
        QVERIFY(item.font().bold());
    }
};

QTEST_MAIN(MenuItemsTest)
#include "MenuItemsTest.moc"
