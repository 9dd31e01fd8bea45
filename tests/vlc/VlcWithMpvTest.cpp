// A real mpv and a real VLC, each with its plug-in, play at once; the
// settings manager is served from this process. They share the tray as two
// mpv do: the newest that plays owns it and takes its choices, the older one
// plays on untouched and gets the tray back when the newest quits.

#include "MpvPlayer.h"
#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "platform/registry/Registry.h"
#include "support/TestMovies.h"
#include "support/vlc/VlcPlayer.h"
#include "tray/TrayMenus.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace quor;

class VlcWithMpvTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString movie_;
    std::unique_ptr<test::ServedSettingsManager> served_;

private slots:
    void initTestCase()
    {
        if (!test::vlcAvailable() || !test::mpvAvailable()) {
            QSKIP("VLC or mpv is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        movie_ = test::makeTestMovie(dir_.path(), &errors);
        QVERIFY2(!movie_.isEmpty(), qPrintable(errors));
        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
        // Both play the one movie; what is checked is whose tracks the tray
        // shows, so nothing is remembered.
        platform::RegistryKey key;
        QCOMPARE(served_->registry().createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG",
                                               key),
                 platform::RegStatus::Ok);
        QCOMPARE(
            served_->registry().setValue(key, "RememberTracks", platform::ValueType::Dword, platform::dwordBytes(0)),
            platform::RegStatus::Ok);
    }

    void cleanupTestCase() { served_.reset(); }

    void theNewestPlayerOwnsTheTray()
    {
        test::MpvPlayer mpv(dir_.path(), movie_, QStringLiteral("mpv"), {QStringLiteral("--loop-file=inf")});
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() != nullptr, 20000);
        SettingsManager& manager = *SettingsManager::instance();
        const QMenu* audioMenu = manager.menus().audioMenu();
        QTRY_COMPARE_WITH_TIMEOUT(manager.menus().chaptersMenu()->actions().size(), 3, 20000);
        manager.audioMenuActivated(1);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("2"), 10000);

        // VLC gets the tray, its first audio track checked as never chosen;
        // the tray's choice is VLC's.
        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        options.vlcOptions = {QStringLiteral("--input-repeat=1000")};
        test::VlcPlayer vlc(dir_.path(), movie_, options);
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("English stereo"), 20000);
        QCOMPARE(manager.menus().chaptersMenu()->actions().size(), 3);
        manager.audioMenuActivated(2);
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("Japanese, mp4a, 1 channel"), 10000);
        QCOMPARE(mpv.property(QStringLiteral("aid")), QStringLiteral("2"));

        // mpv is shown again with its own choice, and takes the tray's.
        QVERIFY(vlc.quit());
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(audioMenu), QStringLiteral("Deutsch"), 10000);
        manager.audioMenuActivated(0);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("1"), 10000);
        QVERIFY(mpv.quit());
    }
};

QTEST_MAIN(VlcWithMpvTest)
#include "VlcWithMpvTest.moc"
