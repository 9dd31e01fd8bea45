// What the windows may do by themselves on each Qt platform plug-in.

#include "windows/DesktopTraits.h"

#include <QTest>

using quor::windows::DesktopTraits;

class DesktopTraitsTest : public QObject {
    Q_OBJECT

private slots:
    void byPlatformName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compositorDecides");
        QTest::newRow("xcb") << "xcb" << false;
        QTest::newRow("offscreen") << "offscreen" << false;
        QTest::newRow("minimal") << "minimal" << false;
        // What follows the prefix must not matter: an exact comparison with "wayland" would fail
        // the two rows after this one.
        QTest::newRow("wayland") << "wayland" << true;
        QTest::newRow("wayland-egl") << "wayland-egl" << true;
        QTest::newRow("wayland-xcomposite-glx") << "wayland-xcomposite-glx" << true;
    }

    void byPlatformName()
    {
        QFETCH(QString, name);
        QFETCH(bool, compositorDecides);
        const DesktopTraits traits = DesktopTraits::forPlatform(name);
        // The three traits move together here, each the opposite of compositorDecides: "xcb"
        // expects true for all three, "wayland-egl" false for all three.
        QCOMPARE(traits.windowsPlaceThemselves, !compositorDecides);
        QCOMPARE(traits.maskShapesDrawing, !compositorDecides);
        QCOMPARE(traits.windowOpacity, !compositorDecides);
    }
};

QTEST_GUILESS_MAIN(DesktopTraitsTest)
#include "DesktopTraitsTest.moc"
