// The real quorsm as the desktop starts it, on a private session bus and an X
// display of this test's own: the menu entry's "--preferences" shows the
// Toolbar configuration at once and ends with it when no player is there,
// stays for a player that came meanwhile; "--help" and "--version" print and
// end; a switch it does not know still serves.

#include "platform/com/IQuorSettingsManager.h"
#include "support/PrivateDisplay.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace quor;

namespace {

// Runs the quorsm executable with different switches and judges it from outside: by whether its
// bus name is owned, which windows xdotool sees, what it prints and whether it ends. initTestCase
// puts the display into the environment before anything is started, because child processes
// inherit it. Around each test, init sets the registry file and requires the bus name to be free,
// and cleanup frees the name again.
const QString serverName = com::busNameForClass(com::CLSID_QuorSettingsManager);
const QString toolbarTitle = QStringLiteral("Quor Toolbar Configuration");

bool serverRunning()
{
    // An error reply yields a default-constructed value, so a failed query counts as not running.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serverName).value();
}

// Blocks until xdotool ends, for at most 10 seconds. A start that fails gives an empty string, the
// same as a search without a match.
QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The mapped window of that title, or an empty id.
QString visibleWindow(const QString& title)
{
    // The name is matched as a regular expression, so the anchors keep out windows that merely
    // contain the title. Of several matches, one id per line, the first is taken.
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + title + QLatin1Char('$')})
        .section(u'\n', 0, 0);
}

// Closes a dialog as its user would, with Escape.
void pressEscapeIn(const QString& window)
{
    // Waits for the focus to arrive before the key is sent.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("Escape")});
}

} // namespace

class MenuStartTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QProcess display_;

    static void runQuorsm(QProcess& quorsm, const QStringList& arguments)
    {
        // Keeps warnings on standard error out of the output that the tests compare from its first
        // character.
        quorsm.setProcessChannelMode(QProcess::SeparateChannels);
        quorsm.start(QStringLiteral(QUORSM_PATH), arguments);
        QVERIFY(quorsm.waitForStarted(10000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        const QByteArray display = quor::test::startPrivateDisplay(display_);
        QVERIFY2(!display.isEmpty(), "Xvfb does not start");
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    void cleanupTestCase()
    {
        display_.terminate();
        display_.waitForFinished(10000);
    }

    void init()
    {
        // The rows of a data-driven test share one file, since the name holds the function and not
        // the row: helpAndVersionPrintAndEnd.sqlite3 serves both switches.
        const QString file = dir_.filePath(QStringLiteral("%1.sqlite3").arg(QTest::currentTestFunction()));
        qputenv("QUOR_REGISTRY", file.toLocal8Bit());
        QVERIFY(!serverRunning());
    }

    void cleanup()
    {
        // Without an owner the reply is an error and the pid 0, which must not reach kill(): there
        // 0 means the whole process group of this test.
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
        // The bus drops the name only once it sees the connection close, and the next init() fails
        // if it is still owned.
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    void helpAndVersionPrintAndEnd_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("output");
        QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("Usage: quorsm ");
        QTest::newRow("--version") << QStringLiteral("--version")
                                   << QStringLiteral("quorsm " QUOR_PROJECT_VERSION "\n");
    }

    void helpAndVersionPrintAndEnd()
    {
        QFETCH(QString, argument);
        QFETCH(QString, output);
        QProcess quorsm;
        runQuorsm(quorsm, {argument});
        QVERIFY2(quorsm.waitForFinished(10000), "quorsm did not end");
        QCOMPARE(quorsm.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quorsm.exitCode(), 0);
        const QString printed = QString::fromUtf8(quorsm.readAllStandardOutput());
        QVERIFY2(printed.startsWith(output), qPrintable(printed));
        QVERIFY(!serverRunning());
    }

    void unknownSwitchStillServes()
    {
        QProcess quorsm;
        runQuorsm(quorsm, {QStringLiteral("--frobnicate")});
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        QVERIFY(visibleWindow(toolbarTitle).isEmpty());
        QCOMPARE(quorsm.state(), QProcess::Running);
    }

    void preferencesOpenAtOnceAndEndWithTheDialog()
    {
        QProcess quorsm;
        runQuorsm(quorsm, {QStringLiteral("--preferences")});
        QString dialog;
        // The condition is evaluated anew at each poll, so the assignment leaves the id of the
        // window that ended the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!(dialog = visibleWindow(toolbarTitle)).isEmpty(), 20000);
        QVERIFY(serverRunning());
        pressEscapeIn(dialog);
        QVERIFY2(quorsm.waitForFinished(10000), "quorsm stayed after its dialog was closed");
        QCOMPARE(quorsm.exitCode(), 0);
    }

    void playerThatCameMeanwhileKeepsTheServer()
    {
        QProcess quorsm;
        runQuorsm(quorsm, {QStringLiteral("--preferences")});
        QString dialog;
        QTRY_VERIFY_WITH_TIMEOUT(!(dialog = visibleWindow(toolbarTitle)).isEmpty(), 20000);

        // A player registered in this run's registry finds the server running.
        QProcess registration;
        registration.start(QStringLiteral(QUORSM_PATH), {QStringLiteral("/register")});
        QVERIFY(registration.waitForFinished(30000));
        QProcess player;
        player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(MOVIE_PATH)});
        QByteArray output;
        // Each read drains the pipe, so the pieces are added up: "ready" may arrive as "rea" and
        // "dy".
        QTRY_VERIFY_WITH_TIMEOUT((output += player.readAllStandardOutput()).contains("ready"), 20000);

        pressEscapeIn(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindow(toolbarTitle).isEmpty(), 10000);
        QVERIFY2(!quorsm.waitForFinished(1000), "quorsm ended under its player");
        // The player's end ends it, as ever.
        player.kill();
        // The player was ended by SIGKILL and could not unregister, so quorsm has to notice the
        // loss by itself.
        player.waitForFinished();
        QVERIFY2(quorsm.waitForFinished(10000), "quorsm stayed after its player");
    }
};

// The test itself needs no GUI application, and its display exists only after initTestCase.
QTEST_GUILESS_MAIN(MenuStartTest)
#include "MenuStartTest.moc"
