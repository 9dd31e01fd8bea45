// Real VLC with the module plays a DVD with an interactive menu made at test
// time (two buttons leading to two titles); the settings manager is served
// from this process. The disc's titles are its menus, the navigator's
// buttons steer VLC's disc menu, and a menu choice plays that title; VLC's
// side is read through its remote control.

#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "support/TestDisc.h"
#include "support/vlc/VlcPlayer.h"
#include "tray/TrayMenus.h"
#include "windows/MenuNavigator.h"
#include "windows/NavigatorButtons.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace quor;

namespace {

// A click on the navigator's button of that name, as the user gives it: on
// a point of its picture where the navigator finds that button.
bool clickNavigator(MenuNavigator& navigator, const char* name)
{
    const int button = windows::buttonNamed(name);
    if (button < 0) {
        return false;
    }
    const QRect area = windows::navigatorButtons()[static_cast<std::size_t>(button)].rect;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint local(x, y);
            const QPointF global = navigator.mapToGlobal(QPointF(local));
            QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&navigator, &move);
            const char* active = navigator.activeButton();
            if (active == nullptr || std::strcmp(active, name) != 0) {
                continue;
            }
            QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(&navigator, &press);
            QCoreApplication::sendEvent(&navigator, &release);
            return true;
        }
    }
    return false;
}

} // namespace

class VlcDiscTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    test::MenuDisc disc_;
    std::unique_ptr<test::ServedSettingsManager> served_;
    std::unique_ptr<test::VlcPlayer> vlc_;

    static SettingsManager& manager() { return *test::ServedSettingsManager::manager(); }

    QStringList menuTexts() const
    {
        QStringList texts;
        for (const model::NavigationEntry& menu : manager().session().contents().menus) {
            texts << QStringLiteral("%1 %2").arg(menu.id).arg(menu.name.value_or(QString()));
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        if (!test::vlcAvailable() || !test::menuDiscToolsAvailable()) {
            QSKIP("VLC or the DVD tools are not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        // Titles long enough to be seen playing before they return to the menu.
        disc_ = test::makeMenuDisc(dir_.path(), &errors, 8, 8);
        QVERIFY2(!disc_.image.isEmpty(), qPrintable(errors));
        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
    }

    void cleanup()
    {
        if (vlc_) {
            vlc_->quit();
            vlc_.reset();
        }
    }

    void cleanupTestCase() { served_.reset(); }

    // The image and the folder are one disc to VLC.
    void theDiscsTitlesAreItsMenus_data()
    {
        QTest::addColumn<bool>("image");
        QTest::newRow("image") << true;
        QTest::newRow("folder") << false;
    }

    void theDiscsTitlesAreItsMenus()
    {
        QFETCH(bool, image);
        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        vlc_ = std::make_unique<test::VlcPlayer>(dir_.path(), QStringLiteral("dvd://") + (image ? disc_.image : disc_.folder),
                                                 options);
        QVERIFY2(vlc_->start(), qPrintable(vlc_->lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(test::ServedSettingsManager::manager() != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(menuTexts(), QStringList({QStringLiteral("1 Title 1 (0:08, 2 chapters)"),
                                                            QStringLiteral("2 Title 2 (0:08, 1 chapter)")}),
                                  20000);
        // The disc's menu plays: its pseudo-chapters are no chapters.
        QCOMPARE(vlc_->title().current, 0);
        QVERIFY(manager().session().contents().chapters.isEmpty());
        // Menus exist: the navigator shows.
        QTRY_VERIFY_WITH_TIMEOUT(manager().navigator().isVisible(), 10000);
    }

    void navigatorSteersTheDiscsMenu()
    {
        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        vlc_ = std::make_unique<test::VlcPlayer>(dir_.path(), QStringLiteral("dvd://") + disc_.image, options);
        QVERIFY2(vlc_->start(), qPrintable(vlc_->lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(test::ServedSettingsManager::manager() != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().session().contents().menus.size(), 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(manager().navigator().isVisible(), 10000);
        // The menu's buttons exist once its picture shows.
        QTRY_VERIFY_WITH_TIMEOUT(!vlc_->snapshot().isNull(), 20000);
        QCOMPARE(vlc_->title().current, 0);
        QVERIFY(clickNavigator(manager().navigator(), "DOWN"));
        QVERIFY(clickNavigator(manager().navigator(), "OK"));
        QTRY_COMPARE_WITH_TIMEOUT(vlc_->title().current, 2, 20000);
        // The title's own contents replace the menu's: its chapter and its
        // English audio track.
        QTRY_COMPARE_WITH_TIMEOUT(manager().session().contents().chapters.size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().session().contents().audioTracks.size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().session().contents().audioTracks.first().language.value_or("<none>"),
                                  QByteArray("en"), 20000);
        QCOMPARE(manager().session().contents().menus.size(), 2);
    }

    void aMenuChoicePlaysThatTitle()
    {
        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        vlc_ = std::make_unique<test::VlcPlayer>(dir_.path(), QStringLiteral("dvd://") + disc_.folder, options);
        QVERIFY2(vlc_->start(), qPrintable(vlc_->lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(test::ServedSettingsManager::manager() != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().menusMenu()->actions().size(), 2, 20000);
        manager().menuMenuActivated(0);
        QTRY_COMPARE_WITH_TIMEOUT(vlc_->title().current, 1, 20000);
        // Title 1's two chapters; the last is chosen from the tray.
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().chaptersMenu()->actions().size(), 2, 20000);
        manager().chapterMenuActivated(1);
        QTRY_COMPARE_WITH_TIMEOUT(vlc_->chapter(), (test::VlcPosition{1, 2}), 20000);
    }
};

QTEST_MAIN(VlcDiscTest)
#include "VlcDiscTest.moc"
