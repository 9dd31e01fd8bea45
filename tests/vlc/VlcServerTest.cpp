// Real VLC with the module and the real quorsm on a private bus and registry:
// the module starts the server, the preferred languages stored in the
// registry pick VLC's tracks, VLC quitting ends the server, and a server that
// is killed or hangs costs one line in VLC's log while VLC plays on. VLC's side is read
// through its remote control.

#include "platform/registry/Registry.h"
#include "support/RealServer.h"
#include "support/TestMovies.h"
#include "support/vlc/VlcPlayer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace quor;

namespace {

const QString serverName = test::serverBusName();
using test::serverRunning;

// The lines the module wrote into VLC's log.
int moduleLines(const QString& output)
{
    return static_cast<int>(output.count(QLatin1String(" quor interface error: ")));
}

// Positions in the settings manager's language table.
constexpr int kGerman = 21;
constexpr int kEnglish = 24;

} // namespace

class VlcServerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString movie_;

    static bool registerServer() { return test::registerServer(QStringLiteral(QUORSM_PATH)); }

    static bool storePreferredLanguages(int audio, int subtitle)
    {
        auto registry = platform::openSqliteRegistry(qgetenv("QUOR_REGISTRY").toStdString());
        return registry && test::storePreferredLanguages(*registry, static_cast<std::uint32_t>(audio),
                                                         static_cast<std::uint32_t>(subtitle));
    }

    test::VlcPlayer::Options playing()
    {
        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        options.vlcOptions = {QStringLiteral("--input-repeat=1000")};
        return options;
    }

private slots:
    void initTestCase()
    {
        if (!test::vlcAvailable()) {
            QSKIP("VLC is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        movie_ = test::makeTestMovie(dir_.path(), &errors);
        QVERIFY2(!movie_.isEmpty(), qPrintable(errors));
    }

    void init()
    {
        // A registry of its own for each case; the server inherits it.
        qputenv("QUOR_REGISTRY",
                dir_.filePath(QStringLiteral("%1.sqlite3").arg(QLatin1String(QTest::currentTestFunction())))
                    .toLocal8Bit());
        QVERIFY(!serverRunning());
    }

    void cleanup()
    {
        // A server left by a failed case.
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    void preferredLanguagesPickVlcsTracks()
    {
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(kGerman, kGerman));
        test::VlcPlayer vlc(dir_.path(), movie_, playing());
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        // VLC alone plays the first audio track and the default subtitles.
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("strack")), 5, 20000);

        // The module was the server's only client: VLC quitting ends it.
        QVERIFY(vlc.quit());
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
        QCOMPARE(moduleLines(vlc.output()), 0);
    }

    void killedServerCostsOneLine()
    {
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(kGerman, kEnglish));
        test::VlcPlayer vlc(dir_.path(), movie_, playing());
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        // The server's choice shows that the movie was reported.
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), 2, 20000);
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);

        // The user's own switches are reported to a server that is gone.
        vlc.command(QStringLiteral("atrack 3"));
        QTRY_VERIFY2_WITH_TIMEOUT(vlc.output().contains(QLatin1String("quor interface error: lost the settings manager")),
                                  qPrintable(vlc.output().right(2000)), 20000);
        // The module started the server and collects it: no zombie stays.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), 20000);
        vlc.command(QStringLiteral("strack 5"));
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("strack")), 5, 10000);
        QCOMPARE(vlc.currentTrack(QStringLiteral("atrack")), 3);
        QVERIFY(vlc.isPlaying());
        QVERIFY(vlc.quit());
        QCOMPARE(moduleLines(vlc.output()), 1);
    }

    void hungServerCostsOneLine()
    {
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(kGerman, kEnglish));
        test::VlcPlayer vlc(dir_.path(), movie_, playing());
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), 2, 20000);
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        QVERIFY(pid > 0);
        // The server stops answering but keeps its name.
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);

        // The user's switch is reported to it; the report waits in the
        // module's thread, never in VLC's: VLC follows another switch at once.
        vlc.command(QStringLiteral("atrack 3"));
        vlc.command(QStringLiteral("strack 5"));
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("strack")), 5, 3000);
        QTRY_VERIFY2_WITH_TIMEOUT(vlc.output().contains(QLatin1String("quor interface error: ")),
                                  qPrintable(vlc.output().right(2000)), 20000);
        // Given up on, the server is asked nothing more: the next switch and
        // the quit cost no further line and no wait.
        vlc.command(QStringLiteral("atrack 2"));
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), 2, 10000);
        QVERIFY(vlc.isPlaying());
        QVERIFY(vlc.quit());
        QCOMPARE(moduleLines(vlc.output()), 1);
        ::kill(static_cast<pid_t>(pid), SIGCONT);
    }

    void vlcPlaysWithoutAServer()
    {
        test::VlcPlayer vlc(dir_.path(), movie_, playing());
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(vlc.output().contains(QLatin1String("quor interface error: settings manager not available")),
                                 20000);
        QVERIFY(!serverRunning());
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), 1, 20000);
        vlc.command(QStringLiteral("atrack 2"));
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), 2, 10000);
        QVERIFY(vlc.quit());
        QCOMPARE(moduleLines(vlc.output()), 1);
    }
};

QTEST_MAIN(VlcServerTest)
#include "VlcServerTest.moc"
