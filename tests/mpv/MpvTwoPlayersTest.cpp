// Two real mpv with the bridge play at once; the settings manager is served
// from this process. The newest that plays owns the tray and takes its
// choices (an idle mpv without a file leaves it to the one that plays); the
// older one plays on untouched and gets the tray back when the newest quits
// or is killed; killing the last one ends the program. mpv's side is read
// through each mpv's own JSON IPC socket.

#include "MpvPlayer.h"
#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "platform/registry/Registry.h"
#include "tray/TrayMenus.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quor;

namespace {

// Runs the event loop as the program does: 0 when something ended it, 2 when
// it still ran after `ms`.
int runEventLoop(int ms)
{
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    fallback.start(ms);
    return QCoreApplication::exec();
}

const QString aid = QStringLiteral("aid");

} // namespace

class MpvTwoPlayersTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString movie_;
    std::unique_ptr<test::ServedSettingsManager> served_;

private slots:
    void initTestCase()
    {
        if (!test::mpvAvailable()) {
            QSKIP("mpv is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        movie_ = test::makeTestMovie(dir_.path(), &errors);
        QVERIFY2(!movie_.isEmpty(), qPrintable(errors));

        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
        // Both players play the one movie: with choices remembered for it,
        // the newest would start on the older one's pick. What is checked
        // here is whose tracks the tray shows, so nothing is remembered.
        platform::RegistryKey key;
        QCOMPARE(served_->registry().createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG",
                                               key),
                 platform::RegStatus::Ok);
        QCOMPARE(
            served_->registry().setValue(key, "RememberTracks", platform::ValueType::Dword, platform::dwordBytes(0)),
            platform::RegStatus::Ok);
    }

    void cleanupTestCase() { served_.reset(); }

    void idleMpvLeavesTheTrayToThePlayingOne()
    {
        test::MpvPlayer playing(dir_.path(), movie_, QStringLiteral("playing"));
        QVERIFY(playing.start());
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() != nullptr, 20000);
        SettingsManager& manager = *SettingsManager::instance();
        const QMenu* audioMenu = manager.menus().audioMenu();
        QTRY_COMPARE_WITH_TIMEOUT(manager.menus().chaptersMenu()->actions().size(), 3, 20000);
        manager.audioMenuActivated(1);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("Deutsch"), 10000);
        const std::size_t processes = manager.session().clientProcessIds().size();

        test::MpvPlayer idle(dir_.path(), QString(), QStringLiteral("idle"), {QStringLiteral("--idle=yes")});
        QVERIFY(idle.start());
        QTRY_COMPARE_WITH_TIMEOUT(manager.session().clientProcessIds().size(), processes + 1, 20000);
        QTest::qWait(500); // what registering would show has been handled by now
        QCOMPARE(manager.session().title(), QStringLiteral("Test Voyage"));
        QCOMPARE(test::checkedEntry(audioMenu), QStringLiteral("Deutsch"));
        QCOMPARE(manager.menus().chaptersMenu()->actions().size(), 3);
        manager.audioMenuActivated(2);
        QTRY_COMPARE_WITH_TIMEOUT(playing.property(aid), QStringLiteral("3"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("Japanese, aac, 1 channel"), 10000);

        // Its first file takes the tray (its first track checked, as never chosen).
        QVERIFY(idle.command({QStringLiteral("loadfile"), movie_}));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("English stereo"), 20000);
        QCOMPARE(manager.session().title(), QStringLiteral("Test Voyage"));
        manager.audioMenuActivated(1);
        QTRY_COMPARE_WITH_TIMEOUT(idle.property(aid), QStringLiteral("2"), 10000);
        QCOMPARE(playing.property(aid), QStringLiteral("3"));
        QVERIFY(idle.quit());
        QVERIFY(playing.quit());
    }

    void olderMpvTakesTheTrayBack_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("newest quits") << false;
        QTest::newRow("newest killed") << true;
    }

    void olderMpvTakesTheTrayBack()
    {
        QFETCH(bool, killed);
        test::MpvPlayer older(dir_.path(), movie_, QStringLiteral("older"));
        QVERIFY(older.start());
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() != nullptr, 20000);
        SettingsManager& manager = *SettingsManager::instance();
        model::SessionState& session = manager.session();
        const QMenu* audioMenu = manager.menus().audioMenu();
        QTRY_COMPARE_WITH_TIMEOUT(manager.menus().chaptersMenu()->actions().size(), 3, 20000);
        manager.audioMenuActivated(1);
        QTRY_COMPARE_WITH_TIMEOUT(older.property(aid), QStringLiteral("2"), 10000);

        // The newest gets the tray, its first audio track checked as it was
        // never chosen.
        test::MpvPlayer newer(dir_.path(), movie_, QStringLiteral("newer"));
        QVERIFY(newer.start());
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("English stereo"), 20000);
        QCOMPARE(manager.menus().chaptersMenu()->actions().size(), 3);
        manager.audioMenuActivated(2);
        QTRY_COMPARE_WITH_TIMEOUT(newer.property(aid), QStringLiteral("3"), 10000);
        // The mark follows mpv's own reports, which may still be on their way.
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("Japanese, aac, 1 channel"), 10000);
        QCOMPARE(older.property(aid), QStringLiteral("2"));

        // The older one is shown again, with its own choice, and takes the tray's.
        if (killed) {
            newer.kill();
        } else {
            QVERIFY(newer.quit());
        }
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("Deutsch"), 10000);
        QCOMPARE(manager.menus().chaptersMenu()->actions().size(), 3);
        QCOMPARE(session.title(), QStringLiteral("Test Voyage"));
        manager.audioMenuActivated(0);
        QTRY_COMPARE_WITH_TIMEOUT(older.property(aid), QStringLiteral("1"), 10000);

        // The last player killed ends the program.
        older.kill();
        QCOMPARE(runEventLoop(10000), 0);
    }
};

QTEST_MAIN(MpvTwoPlayersTest)
#include "MpvTwoPlayersTest.moc"
