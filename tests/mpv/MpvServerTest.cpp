// Real mpv with the bridge and the real quorsm on a private bus and registry:
// the bridge starts the server, the preferred languages stored in the registry
// pick mpv's tracks, mpv quitting ends the server, and a server that is not
// there or dies leaves mpv playing. mpv's side is read through its JSON IPC.

#include "MpvPlayer.h"

#include "platform/registry/Registry.h"
#include "support/RealServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace quor;

namespace {

const QString serverName = test::serverBusName();
using test::serverRunning;

// What the plug-in printed among mpv's lines.
QString quorLines(const QString& output)
{
    QStringList lines;
    for (const QString& line : output.split(u'\n')) {
        if (line.contains(QLatin1String("[quor]"))) {
            lines << line;
        }
    }
    return lines.join(u'\n');
}

// Positions in the settings manager's language table.
constexpr int kGerman = 21;
constexpr int kEnglish = 24;
constexpr int kJapanese = 52;

} // namespace

class MpvServerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString movie_;

    // A second name of the plug-in, as a link in another scripts folder gives it.
    QString plugin2() const { return dir_.filePath(QStringLiteral("scripts/quor.so")); }

    static bool registerServer() { return test::registerServer(QStringLiteral(QUORSM_PATH)); }

    static bool storePreferredLanguages(int audio, int subtitle)
    {
        auto registry = platform::openSqliteRegistry(qgetenv("QUOR_REGISTRY").toStdString());
        return registry && test::storePreferredLanguages(*registry, static_cast<std::uint32_t>(audio),
                                                         static_cast<std::uint32_t>(subtitle));
    }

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
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("scripts")));
        QVERIFY(QFile::link(QStringLiteral(QUOR_MPV_PLUGIN), plugin2()));
    }

    void init()
    {
        // A registry of its own for each case; the server inherits it.
        const QString file = dir_.filePath(QStringLiteral("%1-%2.sqlite3")
                                               .arg(QLatin1String(QTest::currentTestFunction()))
                                               .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
        qputenv("QUOR_REGISTRY", file.toLocal8Bit());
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

    void preferredLanguagesPickTracks_data()
    {
        QTest::addColumn<int>("audioLanguage");
        QTest::addColumn<int>("subtitleLanguage");
        QTest::addColumn<QString>("aid");
        QTest::addColumn<QString>("sid");

        // mpv alone would choose the first track of each kind.
        QTest::newRow("German both") << kGerman << kGerman << QStringLiteral("2") << QStringLiteral("2");
        QTest::newRow("Japanese audio, English subtitles")
            << kJapanese << kEnglish << QStringLiteral("3") << QStringLiteral("1");
        QTest::newRow("English audio, German subtitles")
            << kEnglish << kGerman << QStringLiteral("1") << QStringLiteral("2");
    }

    void preferredLanguagesPickTracks()
    {
        QFETCH(int, audioLanguage);
        QFETCH(int, subtitleLanguage);
        QFETCH(QString, aid);
        QFETCH(QString, sid);
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(audioLanguage, subtitleLanguage));

        test::MpvPlayer mpv(dir_.path(), movie_);
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), aid, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("sid")), sid, 20000);

        // The bridge was the server's only client: mpv quitting ends it.
        QVERIFY(mpv.quit());
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
        QVERIFY2(!mpv.output().contains(QLatin1String("[quor]")), qPrintable(mpv.output()));
    }

    // Each plug-in waits on its own wake-up event of the one server; neither
    // may depend on the other's to end. A few newer players come and go while
    // the older one plays.
    void twoPlayersEachQuit()
    {
        QVERIFY(registerServer());
        test::MpvPlayer older(dir_.path(), movie_, QStringLiteral("older"));
        QVERIFY(older.start());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(older.property(QStringLiteral("sid")), QStringLiteral("1"), 20000);
        for (int round = 0; round < 6; ++round) {
            test::MpvPlayer newer(dir_.path(), movie_, QStringLiteral("newer"));
            QVERIFY(newer.start());
            QTRY_COMPARE_WITH_TIMEOUT(newer.property(QStringLiteral("sid")), QStringLiteral("1"), 20000);
            QVERIFY2(newer.quit(), qPrintable(QStringLiteral("round %1").arg(round)));
        }
        QVERIFY(older.quit());
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    // A player that crashes unregisters nothing: the server sees its process
    // end and ends too, leaving no tray behind.
    void killedMpvEndsTheServer()
    {
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(kGerman, kEnglish));
        test::MpvPlayer mpv(dir_.path(), movie_);
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        // The server's choice shows that the plug-in is its client: the
        // server runs before the plug-in has asked it for anything.
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("2"), 20000);
        QVERIFY(serverRunning());
        mpv.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    void unregisteredServerLeavesMpvPlaying()
    {
        test::MpvPlayer mpv(dir_.path(), movie_);
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(mpv.output().contains(QLatin1String("[quor] settings manager not available")), 20000);
        QVERIFY(!serverRunning());
        QVERIFY(mpv.setProperty(QStringLiteral("aid"), QStringLiteral("2")));
        QCOMPARE(mpv.property(QStringLiteral("aid")), QStringLiteral("2"));
        QVERIFY(mpv.quit());
        QCOMPARE(mpv.output().count(QLatin1String("[quor]")), 1);
    }

    // The package has every user's mpv load the plug-in; the user's script
    // option switches it off for him. With no server registered a plug-in
    // that runs says so in a line; one switched off says nothing at all.
    void userSwitchesThePluginOff_data()
    {
        QTest::addColumn<QStringList>("options");
        // How mpv's [quor] lines begin.
        QTest::addColumn<QStringList>("lines");

        const QString unavailable = QStringLiteral("[quor] settings manager not available");
        QTest::newRow("no option") << QStringList{} << QStringList{unavailable};
        QTest::newRow("quor-enabled=yes") << QStringList{QStringLiteral("--script-opts=quor-enabled=yes")}
                                          << QStringList{unavailable};
        QTest::newRow("quor-enabled=no, as mpv.conf's script-opts-append writes it")
            << QStringList{QStringLiteral("--script-opts-append=quor-enabled=no")} << QStringList{};
        QTest::newRow("quor-enabled=no among other scripts' options")
            << QStringList{QStringLiteral("--script-opts=osc-visibility=never,quor-enabled=no")} << QStringList{};
        // A link of the user's own beside the system's: one copy runs.
        QTest::newRow("loaded twice") << QStringList{QStringLiteral("--script=") + plugin2()}
                                      << QStringList{unavailable, QStringLiteral("[quor] loaded twice; ")};
        QTest::newRow("loaded twice, switched off")
            << QStringList{QStringLiteral("--script=") + plugin2(), QStringLiteral("--script-opts=quor-enabled=no")}
            << QStringList{};
        QTest::newRow("quor-enabled=off is not understood")
            << QStringList{QStringLiteral("--script-opts=quor-enabled=off")}
            << QStringList{QStringLiteral("[quor] quor-enabled=off is neither yes nor no; the plug-in stays on"),
                           unavailable};
    }

    void userSwitchesThePluginOff()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, lines);
        test::MpvPlayer mpv(dir_.path(), movie_, QStringLiteral("mpv"), options);
        QVERIFY(mpv.start());
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("duration")).left(1), QStringLiteral("3"), 20000);
        // mpv's quit waits for its plug-ins to end: what it printed is all.
        QVERIFY(mpv.quit());
        QStringList printed;
        for (const QString& line : mpv.output().split(u'\n')) {
            if (line.startsWith(QLatin1String("[quor]"))) {
                printed << line;
            }
        }
        // Two copies print from two threads: in either order.
        printed.sort();
        lines.sort();
        QCOMPARE(printed.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(printed.at(i).startsWith(lines.at(i)), qPrintable(printed.join(u'\n')));
        }
        QVERIFY(!serverRunning());
    }

    void serverDyingLeavesMpvPlaying()
    {
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(kGerman, kGerman));
        test::MpvPlayer mpv(dir_.path(), movie_);
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        // The contents were reported when the server's language choice
        // arrived (mpv alone plays the first audio track).
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("2"), 20000);
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);

        // The user's own switch is reported to a server that is gone.
        QVERIFY(mpv.setProperty(QStringLiteral("aid"), QStringLiteral("3")));
        QTRY_VERIFY_WITH_TIMEOUT(mpv.output().contains(QLatin1String("[quor] lost the settings manager")), 20000);
        // The plug-in started the server and collects it: no zombie stays.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), 20000);
        QVERIFY(mpv.setProperty(QStringLiteral("sid"), QStringLiteral("1")));
        QCOMPARE(mpv.property(QStringLiteral("sid")), QStringLiteral("1"));
        QVERIFY(mpv.quit());
        QCOMPARE(mpv.output().count(QLatin1String("[quor]")), 1);
    }
    // A server killed while mpv plays is started again when the next file
    // loads, whether the bridge found it gone on a call before (the user's
    // track switch) or only on that file's report; the new server gets the
    // file and its preferred languages pick the tracks again.
    void killedServerComesBackWithTheNextFile_data()
    {
        QTest::addColumn<bool>("switchAfterKill");

        QTest::newRow("lost on a track switch") << true;
        QTest::newRow("lost on the next file's report") << false;
    }

    void killedServerComesBackWithTheNextFile()
    {
        QFETCH(bool, switchAfterKill);
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(kGerman, kGerman));
        test::MpvPlayer mpv(dir_.path(), movie_);
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("2"), 20000);
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        QVERIFY(pid > 0);
        // mpv keeps the user's Japanese track as its choice for the next file.
        if (!switchAfterKill) {
            QVERIFY(mpv.setProperty(QStringLiteral("aid"), QStringLiteral("3")));
        }
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
        if (switchAfterKill) {
            QVERIFY(mpv.setProperty(QStringLiteral("aid"), QStringLiteral("3")));
            QTRY_VERIFY_WITH_TIMEOUT(mpv.output().contains(QLatin1String("[quor] lost the settings manager")), 20000);
        }

        QVERIFY(mpv.command({QStringLiteral("loadfile"), movie_}));
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        QVERIFY(QDBusConnection::sessionBus().interface()->servicePid(serverName).value() != pid);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("2"), 20000);
        QVERIFY(mpv.quit());
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
        QCOMPARE(mpv.output().count(QLatin1String("[quor]")), 1);
        QVERIFY(mpv.output().contains(QLatin1String("[quor] lost the settings manager")));
    }

    // A server that cannot be started again costs a line per file, and mpv
    // plays each of them.
    void serverThatCannotComeBackCostsALineAFile()
    {
        QVERIFY(registerServer());
        QVERIFY(storePreferredLanguages(kGerman, kEnglish));
        test::MpvPlayer mpv(dir_.path(), movie_);
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        // The server's choice shows that the first file was reported: a server
        // killed before the report would cost that file its own line.
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("2"), 20000);
        QProcess unregister;
        unregister.start(QStringLiteral(QUORSM_PATH), {QStringLiteral("/unregister")});
        QVERIFY(unregister.waitForFinished(30000) && unregister.exitCode() == 0);
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);

        const QLatin1String notAvailable("[quor] settings manager not available");
        for (int file = 1; file <= 2; ++file) {
            QVERIFY(mpv.command({QStringLiteral("loadfile"), movie_}));
            QTRY_VERIFY2_WITH_TIMEOUT(mpv.output().count(notAvailable) == file, qPrintable(quorLines(mpv.output())),
                                      20000);
            QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("sid")), QStringLiteral("1"), 20000);
        }
        QVERIFY(!serverRunning());
        QVERIFY(mpv.quit());
        // The lost server's line and one a file.
        QCOMPARE(mpv.output().count(QLatin1String("[quor]")), 3);
    }
};

QTEST_MAIN(MpvServerTest)
#include "MpvServerTest.moc"
