// Real mpv with the bridge and the real quorsm on a private bus and registry,
// on movies whose tracks carry flags (default and forced dispositions, the
// titles "Commentary" and "English SDH"): the stored lists and subtitle rules
// pick mpv's tracks with the flags the bridge reports, a movie played again
// gets the tracks the user switched to in mpv, and a sibling in its folder
// the same languages and flags.

#include "MpvPlayer.h"

#include "platform/registry/Registry.h"
#include "support/RealServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <variant>

using namespace quor;

namespace {

const QString serverName = test::serverBusName();
using test::serverRunning;

// Positions in the settings manager's language table.
constexpr int kEnglish = 24;
constexpr int kJapanese = 52;

using Value = std::variant<std::uint32_t, QString>;

bool storePreferences(const QList<std::pair<const char*, Value>>& values)
{
    auto registry = platform::openSqliteRegistry(qgetenv("QUOR_REGISTRY").toStdString());
    platform::RegistryKey key; // closed before its registry
    if (!registry || registry->createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG",
                                         key) != platform::RegStatus::Ok) {
        return false;
    }
    for (const auto& [name, value] : values) {
        const bool stored =
            std::holds_alternative<std::uint32_t>(value)
                ? registry->setValue(key, name, platform::ValueType::Dword,
                                     platform::dwordBytes(std::get<std::uint32_t>(value))) == platform::RegStatus::Ok
                : registry->setValue(key, name, platform::ValueType::String,
                                     platform::stringBytes(std::get<QString>(value).toStdString())) ==
                      platform::RegStatus::Ok;
        if (!stored) {
            return false;
        }
    }
    return true;
}

// The preferences of a user who wants the choice made: the box ticked, the
// audio languages with their first as the stored index, the rules.
bool storeChoice(int firstAudio, const QString& audioLanguages, const QString& rules)
{
    return storePreferences({{"UseAudioDefaults", 1u},
                             {"AudioDefaultId", static_cast<std::uint32_t>(firstAudio)},
                             {"AudioLanguages", audioLanguages},
                             {"SubtitleRules", rules}});
}

// Why the server chose the current track of a kind (0 audio, 1 subtitle).
QString selectionReason(int kind)
{
    QDBusInterface manager(serverName, QStringLiteral("/SettingsManager"),
                           QStringLiteral("com.kestrune.Quor.IQuorSettingsManager2"));
    const QDBusReply<QString> reply = manager.call(QStringLiteral("GetSelectionReason"), kind);
    return reply.isValid() ? reply.value() : QStringLiteral("<error: %1>").arg(reply.error().name());
}

} // namespace

class MpvTrackChoiceTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString movie_;
    QString sibling_;

    static bool registerServer() { return test::registerServer(QStringLiteral(QUORSM_PATH)); }

    // mpv on `movie` until the tracks are `aid` and `sid`; quits it and waits
    // for the server's end, so that what it remembered is stored.
    void playEndingOn(const QString& movie, const QString& aid, const QString& sid, const QString& audioReason,
                      const QString& subtitleReason)
    {
        test::MpvPlayer mpv(dir_.path(), movie);
        QVERIFY(mpv.start());
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), aid, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("sid")), sid, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(selectionReason(0), audioReason, 10000);
        QCOMPARE(selectionReason(1), subtitleReason);
        QVERIFY(mpv.quit());
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
        QVERIFY2(!mpv.output().contains(QLatin1String("[quor]")), qPrintable(mpv.output()));
    }

private slots:
    void initTestCase()
    {
        if (!test::mpvAvailable()) {
            QSKIP("mpv is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        const QString series = dir_.filePath(QStringLiteral("Series"));
        QVERIFY(QDir().mkpath(series));
        QString errors;
        // mpv alone plays the default-flagged commentary, and so would the
        // last English track win without the flags.
        movie_ = test::makeTrackMovie(series, QStringLiteral("e01.mkv"),
                                      {{QStringLiteral("eng"), QStringLiteral("English"), {}},
                                       {QStringLiteral("eng"), QStringLiteral("Commentary"), QStringLiteral("default")},
                                       {QStringLiteral("jpn"), QStringLiteral("Japanese"), {}}},
                                      {{QStringLiteral("eng"), QStringLiteral("English SDH"), {}},
                                       {QStringLiteral("eng"), QStringLiteral("English"), {}},
                                       {QStringLiteral("eng"), QStringLiteral("Signs"), QStringLiteral("forced")},
                                       {QStringLiteral("ger"), QStringLiteral("Deutsch"), QStringLiteral("default")}},
                                      &errors);
        QVERIFY2(!movie_.isEmpty(), qPrintable(errors));
        // The same kinds of tracks in another order.
        sibling_ =
            test::makeTrackMovie(series, QStringLiteral("e02.mkv"),
                                 {{QStringLiteral("jpn"), QStringLiteral("Japanese"), {}},
                                  {QStringLiteral("eng"), QStringLiteral("English"), {}},
                                  {QStringLiteral("eng"), QStringLiteral("Commentary"), QStringLiteral("default")}},
                                 {{QStringLiteral("ger"), QStringLiteral("Deutsch"), QStringLiteral("default")},
                                  {QStringLiteral("eng"), QStringLiteral("English"), {}},
                                  {QStringLiteral("eng"), QStringLiteral("English SDH"), {}},
                                  {QStringLiteral("eng"), QStringLiteral("Signs"), QStringLiteral("forced")}},
                                 &errors);
        QVERIFY2(!sibling_.isEmpty(), qPrintable(errors));
    }

    void init()
    {
        // A registry of its own for each case; the server inherits it.
        const QString file = dir_.filePath(QStringLiteral("%1-%2.sqlite3")
                                               .arg(QLatin1String(QTest::currentTestFunction()))
                                               .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
        qputenv("QUOR_REGISTRY", file.toLocal8Bit());
        QVERIFY(!serverRunning());
        QVERIFY(registerServer());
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

    void rulesPickTracks_data()
    {
        QTest::addColumn<int>("firstAudio");
        QTest::addColumn<QString>("audioLanguages");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("aid");
        QTest::addColumn<QString>("sid");

        // Tracks: audio 1 English, 2 English commentary (default), 3 Japanese;
        // subtitles 1 English SDH, 2 English, 3 English forced, 4 German
        // (default), which mpv is told to play.
        QTest::newRow("English audio over the default commentary, no subtitles for it")
            << kEnglish << QStringLiteral("EN") << QStringLiteral("JA:EN EN:OFF") << QStringLiteral("1")
            << QStringLiteral("no");
        QTest::newRow("Japanese audio, the full English subtitles")
            << kJapanese << QStringLiteral("JA,EN") << QStringLiteral("JA:EN EN:OFF") << QStringLiteral("3")
            << QStringLiteral("2");
        QTest::newRow("forced subtitles only") << kEnglish << QStringLiteral("EN") << QStringLiteral("*:EN|f *:OFF")
                                               << QStringLiteral("1") << QStringLiteral("3");
        QTest::newRow("SDH asked for") << kEnglish << QStringLiteral("EN") << QStringLiteral("*:EN|h")
                                       << QStringLiteral("1") << QStringLiteral("1");
    }

    void rulesPickTracks()
    {
        QFETCH(int, firstAudio);
        QFETCH(QString, audioLanguages);
        QFETCH(QString, rules);
        QFETCH(QString, aid);
        QFETCH(QString, sid);
        QVERIFY(storeChoice(firstAudio, audioLanguages, rules));

        // mpv's own choice of subtitles is none of those the rules pick.
        test::MpvPlayer mpv(dir_.path(), movie_, QStringLiteral("mpv"), {QStringLiteral("--sid=4")});
        QVERIFY(mpv.start());
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), aid, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("sid")), sid, 20000);
        QVERIFY(mpv.quit());
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
        QVERIFY2(!mpv.output().contains(QLatin1String("[quor]")), qPrintable(mpv.output()));
    }

    void userChoiceRemembered()
    {
        QVERIFY(storeChoice(kEnglish, QStringLiteral("EN"), QStringLiteral("JA:EN EN:OFF")));
        {
            test::MpvPlayer mpv(dir_.path(), movie_);
            QVERIFY(mpv.start());
            // The rules' choice first, then the user's own in mpv: the
            // Japanese audio and the English SDH subtitles.
            QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("aid")), QStringLiteral("1"), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("sid")), QStringLiteral("no"), 20000);
            QVERIFY(mpv.setProperty(QStringLiteral("aid"), QStringLiteral("3")));
            QVERIFY(mpv.setProperty(QStringLiteral("sid"), QStringLiteral("1")));
            QTRY_COMPARE_WITH_TIMEOUT(selectionReason(0), QStringLiteral("Chosen in the player"), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(selectionReason(1), QStringLiteral("Chosen in the player"), 10000);
            QVERIFY(mpv.quit());
            QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
        }
        // The same movie again: the tracks the user picked, over the rules.
        playEndingOn(movie_, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("Remembered for this movie"),
                     QStringLiteral("Remembered for this movie"));
        if (QTest::currentTestFailed()) {
            return;
        }
        // Its sibling: the same languages and flags at other places.
        playEndingOn(sibling_, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("Remembered for this series"),
                     QStringLiteral("Remembered for this series"));
    }
};

QTEST_GUILESS_MAIN(MpvTrackChoiceTest)
#include "MpvTrackChoiceTest.moc"
