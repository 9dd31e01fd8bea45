/*
 * Checks the table of navigator buttons and the hit test that works on it. One test fixes the
 * order of the table, another the rectangle, sprite positions and optional shape of its entries.
 * The hit tests then pass a point to buttonAt, together with either the real sprite sheet, loaded
 * once in initTestCase, or a sheet filled with one colour. buttonAt answers with an index into the
 * table, or -1 for no button, so the data rows give names and indexOf turns them into indexes.
 */
#include "windows/NavigatorButtons.h"

#include "resources/navigator_sprites.xpm"

#include <QImage>
#include <QPixmap>
#include <QTest>

using quor::windows::buttonAt;
using quor::windows::navigatorButtons;

namespace {

// Has the same 166 by 97 pixels as the real sheet, so positions fall inside or outside it just as
// they do with the artwork. White sets the shape pixels, black clears them.
QImage filledSheet(Qt::GlobalColor colour)
{
    QImage sheet(166, 97, QImage::Format_RGB32);
    sheet.fill(colour);
    return sheet;
}

int indexOf(const char* name)
{
    const auto buttons = navigatorButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Compares the text, not the pointers, because callers pass a temporary copy of the name.
        if (qstrcmp(buttons[i].name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

class NavigatorButtonsTest : public QObject {
    Q_OBJECT

private:
    QImage sprites_;

private slots:
    void initTestCase()
    {
        sprites_ = QPixmap(navigator_sprites_xpm).toImage();
        QCOMPARE(sprites_.size(), QSize(166, 97));
    }

    void tableInListOrder()
    {
        // The order is part of the behaviour: where the shapes of two buttons are both set at a
        // point, the earlier entry wins, so UP comes before LEFT.
        const QStringList expected{"MINIMIZE", "CLOSE", "MENU", "OK", "UP", "LEFT", "RIGHT", "DOWN"};
        QStringList names;
        for (const auto& button : navigatorButtons())
            names << QString::fromLatin1(button.name);
        QCOMPARE(names, expected);
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QPoint>("hover");
        QTest::addColumn<QPoint>("pressed");
        QTest::addColumn<QPoint>("shape"); // (-1, -1) for none

        const QPoint none(-1, -1);
        QTest::newRow("MINIMIZE") << "MINIMIZE" << QRect(186, 6, 14, 13) << QPoint(0, 0) << QPoint(14, 0) << none;
        QTest::newRow("CLOSE") << "CLOSE" << QRect(203, 6, 14, 13) << QPoint(28, 0) << QPoint(30, 13) << none;
        QTest::newRow("MENU") << "MENU" << QRect(72, 64, 15, 15) << QPoint(0, 13) << QPoint(15, 13) << none;
        QTest::newRow("OK") << "OK" << QRect(30, 30, 25, 25) << QPoint(0, 28) << QPoint(25, 28) << none;
        QTest::newRow("UP") << "UP" << QRect(19, 7, 47, 22) << QPoint(91, 0) << QPoint(44, 0) << QPoint(96, 70);
        // The shape starts at column 144 and is 22 wide, so it ends at column 165, the last one of
        // the sheet.
        QTest::newRow("LEFT") << "LEFT" << QRect(7, 19, 22, 47) << QPoint(50, 22) << QPoint(72, 22) << QPoint(144, 48);
        QTest::newRow("RIGHT") << "RIGHT" << QRect(56, 19, 22, 47) << QPoint(94, 22) << QPoint(116, 22)
                               << QPoint(139, 0);
        QTest::newRow("DOWN") << "DOWN" << QRect(19, 56, 47, 22) << QPoint(0, 53) << QPoint(0, 75) << QPoint(48, 70);
    }

    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QPoint, hover);
        QFETCH(QPoint, pressed);
        QFETCH(QPoint, shape);

        const int index = indexOf(name.toLatin1().constData());
        QVERIFY(index >= 0);
        const auto& button = navigatorButtons()[static_cast<std::size_t>(index)];
        QCOMPARE(button.rect, rect);
        QCOMPARE(button.hover, hover);
        QCOMPARE(button.pressed, pressed);
        // A missing shape is turned into (-1, -1), the value the rows use for none, which is not a
        // position on the sheet.
        QCOMPARE(button.hitShape.value_or(QPoint(-1, -1)), shape);
    }

    void hitWithArtwork_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected"); // empty: no button

        QTest::newRow("centre MINIMIZE") << QPoint(193, 12) << "MINIMIZE";
        QTest::newRow("centre CLOSE") << QPoint(210, 12) << "CLOSE";
        QTest::newRow("centre MENU") << QPoint(79, 71) << "MENU";
        QTest::newRow("centre OK") << QPoint(42, 42) << "OK";
        QTest::newRow("centre UP") << QPoint(42, 17) << "UP";
        QTest::newRow("centre LEFT") << QPoint(17, 42) << "LEFT";
        QTest::newRow("centre RIGHT") << QPoint(66, 42) << "RIGHT";
        QTest::newRow("centre DOWN") << QPoint(42, 66) << "DOWN";
        QTest::newRow("outside, title area") << QPoint(150, 45) << "";
        QTest::newRow("outside, skin corner") << QPoint(0, 0) << "";
        QTest::newRow("overlap, UP shape set") << QPoint(25, 20) << "UP";
        // The point is 1 right of and 18 below UP's corner, but 13 right of and 6 below LEFT's.
        // Each button therefore looks at a different pixel of its own shape, and here only LEFT's
        // is set.
        QTest::newRow("overlap, only LEFT shape set") << QPoint(20, 25) << "LEFT";
        QTest::newRow("overlap, neither shape set") << QPoint(21, 21) << "";
        // The hit area reaches one pixel beyond the drawn rectangle: 186 + 14 = 200 and 6 + 13 =
        // 19 still count, 201 and 20 do not.
        QTest::newRow("MINIMIZE right/bottom edge included") << QPoint(200, 19) << "MINIMIZE";
        QTest::newRow("MINIMIZE past the edge") << QPoint(201, 20) << "";
        QTest::newRow("OK bottom-right edge included") << QPoint(55, 55) << "OK";
    }

    void hitWithArtwork()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        QCOMPARE(buttonAt(point, sprites_), expected.isEmpty() ? -1 : indexOf(expected.toLatin1().constData()));
    }

    // With synthetic sheets the shape rule is isolated from the artwork.
    void hitWithFilledSheet_data()
    {
        QTest::addColumn<bool>("white");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected");

        // The same point hits LEFT with the artwork. Here both shapes are set, so only the list
        // order decides.
        QTest::newRow("all set: overlap goes to UP by list order") << true << QPoint(20, 25) << "UP";
        QTest::newRow("all set: UP inclusive bottom edge") << true << QPoint(19, 29) << "UP";
        // The inclusive edge lets column 29 through, but it is 22 from LEFT's corner and 144 + 22
        // = 166 lies past the sheet's last column, 165. Such a point counts as not set; column 28
        // gives 165 and hits.
        QTest::newRow("all set: LEFT past the sheet edge") << true << QPoint(29, 40) << "";
        QTest::newRow("all set: LEFT inside the sheet") << true << QPoint(28, 40) << "LEFT";
        QTest::newRow("all black: UP never hit") << false << QPoint(42, 17) << "";
        QTest::newRow("all black: overlap hits nothing") << false << QPoint(20, 25) << "";
        // OK and CLOSE have no shape, so the sheet's colour has no say and the rectangle alone
        // decides.
        QTest::newRow("all black: plain OK still hit") << false << QPoint(42, 42) << "OK";
        QTest::newRow("all black: plain CLOSE still hit") << false << QPoint(210, 12) << "CLOSE";
    }

    void hitWithFilledSheet()
    {
        QFETCH(bool, white);
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        const QImage sheet = filledSheet(white ? Qt::white : Qt::black);
        QCOMPARE(buttonAt(point, sheet), expected.isEmpty() ? -1 : indexOf(expected.toLatin1().constData()));
    }
};

// QTEST_MAIN rather than the guiless variant, because loading the sprites through QPixmap needs a
// GUI application object.
QTEST_MAIN(NavigatorButtonsTest)
#include "NavigatorButtonsTest.moc"
