// The playback configuration key, pressed in a real VLC's video window on a
// private X display (the test's Xvfb; xdotool types as a user does): the
// settings manager, served from this process, opens its dialog while VLC
// plays on, and the tray's commands still reach VLC meanwhile.

#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/PrivateDisplay.h"
#include "support/TestMovies.h"
#include "support/WhenShown.h"
#include "support/vlc/VlcPlayer.h"
#include "tray/TrayMenus.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quor;

namespace {

// xdotool on the private display; its standard output, trimmed.
QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(20000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace

class VlcKeyTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QProcess display_;
    QString movie_;
    std::unique_ptr<test::ServedSettingsManager> served_;

private slots:
    void initTestCase()
    {
        if (!test::vlcAvailable() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            QSKIP("VLC, Xvfb or xdotool is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        movie_ = test::makeTestMovie(dir_.path(), &errors);
        QVERIFY2(!movie_.isEmpty(), qPrintable(errors));
        const QByteArray name = test::startPrivateDisplay(display_, {QStringLiteral("-noreset")});
        QVERIFY(!name.isEmpty());
        // VLC and xdotool are on the private display; this process's own
        // windows stay off the screen.
        qputenv("DISPLAY", name);
        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
    }

    void cleanupTestCase()
    {
        served_.reset();
        display_.kill();
        display_.waitForFinished();
    }

    void keyOpensThePlaybackConfiguration()
    {
        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        options.headless = false;
        options.vlcOptions = {QStringLiteral("--vout=xcb_x11"), QStringLiteral("--aout=dummy"),
                              QStringLiteral("--input-repeat=1000")};
        test::VlcPlayer vlc(dir_.path(), movie_, options);
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() != nullptr, 20000);
        SettingsManager& manager = served_->builtManager();
        QTRY_COMPARE_WITH_TIMEOUT(manager.menus().chaptersMenu()->actions().size(), 3, 20000);
        const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--class"),
                                        QStringLiteral("vlc")})
                                   .section(u'\n', 0, 0);
        QVERIFY(!window.isEmpty());

        const QPointer<SettingsImpl> dialog = &manager.settingsDialog();
        bool shown = false;
        bool served = false;
        test::whenShown(
            dialog,
            [&] {
                shown = true;
                // The module's thread still serves the tray.
                manager.audioMenuActivated(1);
                served = QTest::qWaitFor([&] { return vlc.currentTrack(QStringLiteral("atrack")) == 2; }, 10000);
                dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            },
            20000);
        // The key where VLC's window has the keyboard.
        xdotool({QStringLiteral("windowfocus"), window});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")});
        QTRY_VERIFY_WITH_TIMEOUT(shown, 20000);
        QVERIFY(served);
        QVERIFY(vlc.isPlaying());
        QVERIFY(vlc.quit());
    }
};

QTEST_MAIN(VlcKeyTest)
#include "VlcKeyTest.moc"
