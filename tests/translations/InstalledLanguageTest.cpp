// The real quorsm, started by a player on a private session bus and drawing
// on an X display of this test's own: its windows speak the user's language
// where the locale names one it has a translation for (or English), else the
// installed language "ja", taken as qsm_ja.qm from its system directory;
// without the file they stay English.

#include "model/InstalledLanguage.h"
#include "platform/com/IQuorSettingsManager.h"
#include "platform/registry/Registry.h"

#include "support/PrivateDisplay.h"
#include "support/RunProgram.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace quor;

namespace {

// The bus name the settings manager's class id maps to. The running check and the pid look-up both
// go by it, so they mean the same server.
const QString serverName = com::busNameForClass(com::CLSID_QuorSettingsManager);

// Asks the bus daemon who owns the name and not the server itself, so the question neither starts
// a server nor waits for a busy one.
bool serverRunning()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serverName).value();
}

// The titles of the windows on the display that are mapped.
QStringList visibleWindowTitles()
{
    // The pattern "." matches a name of at least one character, so windows without a title are
    // left out. "%@" hands getwindowname the whole search result, which it prints one name to a
    // line. DISPLAY comes from initTestCase(), so only the private display is searched.
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QStringLiteral("."), QStringLiteral("getwindowname"), QStringLiteral("%@")});
    // Also false when xdotool could not be started. The callers poll, so an empty list only costs
    // them one round.
    if (!xdotool.waitForFinished(10000))
        return {};
    return QString::fromUtf8(xdotool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Each row starts a player with the environment under test and reads the window titles; cleanup()
// then ends the server, so that the next row's player starts a new one, which chooses its language
// afresh.
class InstalledLanguageTest : public QObject {
    Q_OBJECT

private:
    // Holds both registry files. As a member it outlasts the rows, which share what initTestCase()
    // wrote there.
    QTemporaryDir dir_;
    QProcess display_;

    static int runQuorsm(const QStringList& arguments)
    {
        return quor::test::runProgram(QStringLiteral(QUORSM_PATH), arguments);
    }

    // The server is started by the player, so the test has no QProcess for it and gets its pid
    // from the bus. It then waits until the name is free: the next row's player would otherwise
    // still find the old server, with the old language.
    static void endServer()
    {
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        // There is no pid when a row failed before the server came up. The check matters, as
        // kill() with pid 0 would signal the test's own process group.
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");

        const QByteArray display = quor::test::startPrivateDisplay(display_);
        QVERIFY2(!display.isEmpty(), "Xvfb does not start");
        // Set in the test's own environment, from which the player and xdotool inherit it.
        qputenv("DISPLAY", display);
        // A platform such as "offscreen" would create no X windows for xdotool to find.
        qputenv("QT_QPA_PLATFORM", "xcb");

        // Both paths must stand before the first run of quorsm below, which inherits them.
        qputenv("QUOR_REGISTRY", dir_.filePath(QStringLiteral("registry.sqlite3")).toLocal8Bit());
        // The installed language is the machine's, as the installer wrote it.
        qputenv("QUOR_MACHINE_REGISTRY", dir_.filePath(QStringLiteral("machine.sqlite3")).toLocal8Bit());
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        auto registry = platform::openDefaultRegistry();
        platform::RegistryKey key; // closed before its registry
        QCOMPARE(registry->createKey(platform::Hive::LocalMachine, model::uninstallKey, "", key),
                 platform::RegStatus::Ok);
        // Written once for all rows: they vary the locale and the files in the system directory,
        // not the installed language.
        QCOMPARE(registry->setValue(key, "Locale", platform::ValueType::String, platform::stringBytes("ja")),
                 platform::RegStatus::Ok);
    }

    void cleanupTestCase()
    {
        display_.terminate();
        display_.waitForFinished(10000);
    }

    // Runs after each row, a failed one too, so no server is left for the next.
    void cleanup() { endServer(); }

    // With every translation at hand and "ja" installed: the user's locale,
    // as Qt reads it, decides where it names a language the program speaks.
    void windowsFollowTheLocale_data()
    {
        // An empty entry means that the variable is unset for the player.
        QTest::addColumn<QByteArrayList>("environment"); // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        QTest::addColumn<QString>("navigatorTitle");

        const QString german = QStringLiteral("Quor-Menünavigator");
        const QString korean = QStringLiteral("Quor 메뉴 내비게이터");
        const QString japanese = QStringLiteral("Quorメニューナビゲーター");
        const QString english = QStringLiteral("Quor Menu Navigator");
        QTest::newRow("LANG German") << QByteArrayList{"", "", "", "de_DE.UTF-8"} << german;
        // English needs no .qm file, yet counts as spoken: "ja" must not win here although it is
        // installed.
        QTest::newRow("LANG English") << QByteArrayList{"", "", "", "en_GB.UTF-8"} << english;
        QTest::newRow("LANGUAGE before LANG") << QByteArrayList{"ko:de", "", "", "de_DE.UTF-8"} << korean;
        // LANGUAGE is a list in order of preference. No French file is copied, so "fr" is passed
        // over and "de" taken.
        QTest::newRow("LANGUAGE: the first language spoken")
            << QByteArrayList{"fr:de", "", "", "fr_FR.UTF-8"} << german;
        QTest::newRow("LC_ALL before LANG") << QByteArrayList{"", "ko_KR.UTF-8", "", "de_DE.UTF-8"} << korean;
        QTest::newRow("LC_MESSAGES before LANG") << QByteArrayList{"", "", "de_DE.UTF-8", "C.UTF-8"} << german;
        QTest::newRow("C: the installed language") << QByteArrayList{"", "", "", "C.UTF-8"} << japanese;
        QTest::newRow("POSIX: the installed language") << QByteArrayList{"", "", "", "POSIX"} << japanese;
        // Here LANGUAGE is unset, so nothing follows French but the installed language.
        QTest::newRow("no translation: the installed language")
            << QByteArrayList{"", "", "", "fr_FR.UTF-8"} << japanese;
    }

    void windowsFollowTheLocale()
    {
        QFETCH(QByteArrayList, environment);
        QFETCH(QString, navigatorTitle);

        QTemporaryDir system;
        QVERIFY(system.isValid());
        for (const char* file : {"qsm_ja.qm", "qsm_ko.qm", "qsm_de.qm"}) {
            const QString name = QString::fromLatin1(file);
            QVERIFY(QFile::copy(QDir(QStringLiteral(QUOR_TRANSLATIONS_DIR)).filePath(name), system.filePath(name)));
        }
        qputenv("QUOR_SYSTEM_DIR", system.path().toLocal8Bit());
        const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        QByteArrayList saved;
        for (int i = 0; i < 4; ++i) {
            // qgetenv() gives an empty array for an unset variable, which is why the restoring
            // loop unsets where the saved value is empty.
            saved << qgetenv(names[i]);
            if (environment.at(i).isEmpty()) {
                qunsetenv(names[i]);
            } else {
                qputenv(names[i], environment.at(i));
            }
        }

        QProcess player;
        player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(MOVIE_PATH)});
        // The player took its environment at start(), so the test's own can be put back at once.
        // This comes before the first check that could leave the function, or a failed row would
        // pass its locale on to the next.
        for (int i = 0; i < 4; ++i) {
            if (saved.at(i).isEmpty()) {
                qunsetenv(names[i]);
            } else {
                qputenv(names[i], saved.at(i));
            }
        }
        qunsetenv("QUOR_SYSTEM_DIR");
        QByteArray output;
        // The output is collected over the rounds, since "ready" may arrive split between two
        // reads.
        QTRY_VERIFY_WITH_TIMEOUT((output += player.readAllStandardOutput()).contains("ready"), 20000);
        QStringList titles;
        // Windows may be mapped some time after "ready", hence the polling. The last list read is
        // kept for the failure message.
        QTRY_VERIFY2_WITH_TIMEOUT((titles = visibleWindowTitles()).contains(navigatorTitle),
                                  qPrintable(titles.join(QStringLiteral(" | "))), 10000);
        player.kill();
        player.waitForFinished();
    }

    void windowsInTheInstalledLanguage_data()
    {
        QTest::addColumn<QStringList>("translations");
        QTest::addColumn<QString>("navigatorTitle");
        QTest::addColumn<QString>("alertTitle");

        QTest::newRow("qsm_ja.qm in the system directory")
            << QStringList{QStringLiteral("qsm_ja.qm")} << QStringLiteral("Quorメニューナビゲーター")
            << QStringLiteral("Quor通知");
        // Korean and German files are no substitute for the missing Japanese one: the windows fall
        // back to English.
        QTest::newRow("only other languages") << QStringList{QStringLiteral("qsm_ko.qm"), QStringLiteral("qsm_de.qm")}
                                              << QStringLiteral("Quor Menu Navigator") << QStringLiteral("Quor Alert");
    }

    // Sets no locale, so the rows need a test run whose locale names no spoken language, such as
    // C.
    void windowsInTheInstalledLanguage()
    {
        QFETCH(QStringList, translations);
        QFETCH(QString, navigatorTitle);
        QFETCH(QString, alertTitle);

        // A system directory of its own, with nothing in it but these files.
        QTemporaryDir system;
        QVERIFY(system.isValid());
        for (const QString& file : translations)
            QVERIFY(QFile::copy(QDir(QStringLiteral(QUOR_TRANSLATIONS_DIR)).filePath(file), system.filePath(file)));
        qputenv("QUOR_SYSTEM_DIR", system.path().toLocal8Bit());

        // The player starts the server; its movie has menus, subtitles and
        // several audio tracks, so the navigator and the alert come up.
        QProcess player;
        player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(MOVIE_PATH)});
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += player.readAllStandardOutput()).contains("ready"), 20000);
        QStringList titles;
        // Both titles must be in the same list, that is, both windows up at one time.
        QTRY_VERIFY2_WITH_TIMEOUT((titles = visibleWindowTitles()).contains(navigatorTitle) &&
                                      titles.contains(alertTitle),
                                  qPrintable(titles.join(QStringLiteral(" | "))), 10000);
        player.kill();
        player.waitForFinished();
        qunsetenv("QUOR_SYSTEM_DIR");
    }
};

// Without a GUI application the test needs no display at its start; DISPLAY is set only later, in
// initTestCase().
QTEST_GUILESS_MAIN(InstalledLanguageTest)
#include "InstalledLanguageTest.moc"
