// The player bridge as a plug-in drives it, against the settings manager
// served from the test process on the test's private bus.

#include "BusMonitor.h"
#include "PluginThread.h"
#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "tray/TrayMenus.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace quor;
using bridge::Command;

namespace {

bridge::Movie testMovie()
{
    bridge::Movie movie;
    movie.title = "Night Train";
    movie.identity = bridge::locationIdentity("/films/night-train.mkv", 1234);
    movie.tracks.audio = {{11, "English", "en", bridge::DefaultTrack},
                          {12, "Commentary", "en", bridge::CommentaryTrack},
                          {13, "Deutsch", "de", 0}};
    movie.tracks.subtitles = {{21, "English SDH", "en", bridge::HearingImpairedTrack | bridge::ForcedTrack}};
    movie.tracks.currentAudio = 12;
    movie.chapters = {{1, "Departure"}, {2, "Arrival"}};
    movie.menus = {{1, "Title 1"}, {2, "Title 2"}};
    movie.duration = 125.4;
    movie.fileSize = 5'000'000'000LL;
    movie.metadata.videoCodec = "h264";
    movie.metadata.width = 160;
    movie.metadata.height = 120;
    return movie;
}

QStringList entryTexts(const QList<model::TrackEntry>& tracks)
{
    QStringList texts;
    for (const model::TrackEntry& track : tracks) {
        texts << QStringLiteral("%1 %2 %3")
                     .arg(track.id)
                     .arg(track.name.value_or(QString()), QString::fromLatin1(track.language.value_or("-")));
    }
    return texts;
}

QStringList entryTexts(const QList<model::NavigationEntry>& entries)
{
    QStringList texts;
    for (const model::NavigationEntry& entry : entries) {
        texts << QStringLiteral("%1 %2").arg(entry.id).arg(entry.name.value_or(QString()));
    }
    return texts;
}

} // namespace

class PlayerBridgeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<test::ServedSettingsManager> served_;
    std::unique_ptr<test::PluginThread> plugin_;

    SettingsManager& manager() { return served_->builtManager(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
        plugin_ = std::make_unique<test::PluginThread>();
        bool started = false;
        QVERIFY(plugin_->run([&started](bridge::PlayerBridge& bridge) { started = bridge.start(); }));
        QVERIFY(started);
        // The decoder settings come once at start.
        QCOMPARE(plugin_->decoderSettings(), 1);
    }

    void cleanupTestCase()
    {
        plugin_.reset();
        served_.reset();
    }

    // Everything of the movie arrives, in the order the server relies on:
    // the tray's submenus are built with the player's current track marked.
    //
    // The reports that need no answer get none: the server answers only the
    // calls that wait (ClearContents, ContentsComplete and the two current
    // tracks) and sends no error.
    void theServerReceivesTheMovie()
    {
        test::BusMonitor monitor({QStringLiteral("type='method_return'"), QStringLiteral("type='error'")});
        QVERIFY(monitor.isReady());
        QVERIFY(plugin_->run([](bridge::PlayerBridge& bridge) { bridge.reportMovie(testMovie()); }));
        QCOMPARE(monitor.count(QStringLiteral("error")), 0);
        QCOMPARE(monitor.count(QStringLiteral("method return"), QStringLiteral("sender=:")), 4);
        model::SessionState& session = manager().session();
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().chaptersMenu()->actions().size(), 2, 10000);
        QCOMPARE(session.title(), QStringLiteral("Night Train"));
        const model::SessionContents contents = session.contents();
        QCOMPARE(entryTexts(contents.audioTracks),
                 QStringList({QStringLiteral("11 English en"), QStringLiteral("12 Commentary en"),
                              QStringLiteral("13 Deutsch de")}));
        QCOMPARE(entryTexts(contents.subtitleTracks), QStringList({QStringLiteral("21 English SDH en")}));
        QCOMPARE(entryTexts(contents.chapters),
                 QStringList({QStringLiteral("1 Departure"), QStringLiteral("2 Arrival")}));
        QCOMPARE(entryTexts(contents.menus), QStringList({QStringLiteral("1 Title 1"), QStringLiteral("2 Title 2")}));
        QCOMPARE(session.duration(), 125);
        QCOMPARE(session.fileSize(), std::uint64_t{5'000'000'000});
        auto [audioFlags, subtitleFlags] = session.trackFlags();
        audioFlags.resize(3, 0);
        QCOMPARE(audioFlags, QList<std::uint32_t>({1, 16, 0}));
        QCOMPARE(subtitleFlags, QList<std::uint32_t>({6}));
        QCOMPARE(session.mediaIdentity(),
                 std::make_pair(QStringLiteral("/films/night-train.mkv\n1234"), QStringLiteral("/films")));
        QCOMPARE(session.fileName(), QStringLiteral("night-train.mkv"));
        QVERIFY(session.metadata().contains("160x120"));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(manager().menus().audioMenu()), QStringLiteral("Commentary"),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(manager().menus().subtitlesMenu()), QStringLiteral("Off"),
                                  10000);
        QCOMPARE(plugin_->lines(), std::vector<std::string>());
    }

    // A track the player adds while the movie plays joins the tray once, with
    // the check mark on it when the player plays it; the others stay.
    void addedTracksJoinTheTray()
    {
        bridge::MovieTracks tracks = testMovie().tracks;
        tracks.subtitles.push_back({22, "extra.fr.srt", "fr", 0});
        tracks.currentSubtitle = 22;
        QVERIFY(plugin_->run([&tracks](bridge::PlayerBridge& bridge) {
            bridge.reportTracks(tracks);
            bridge.reportTracks(tracks);
        }));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(manager().menus().subtitlesMenu()),
                                  QStringLiteral("extra.fr.srt"), 10000);
        QCOMPARE(entryTexts(manager().session().contents().subtitleTracks),
                 QStringList({QStringLiteral("21 English SDH en"), QStringLiteral("22 extra.fr.srt fr")}));
        QCOMPARE(test::checkedEntry(manager().menus().audioMenu()), QStringLiteral("Commentary"));

        QVERIFY(plugin_->run([](bridge::PlayerBridge& bridge) { bridge.reportCurrentAudioTrack(13); }));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(manager().menus().audioMenu()), QStringLiteral("Deutsch"), 10000);
    }

    // The player's own switch gives way to a command: while its answer is
    // awaited, a command the server leaves is fetched at once. Here the
    // server answers nothing until the report has returned (its thread waits
    // without serving), so a report that held the command back for its
    // answer would time out and lose the server; it is answered after.
    void reportGivesWayToACommand()
    {
        model::SessionState& session = manager().session();
        const std::size_t commandsBefore = plugin_->commands().size();
        QVERIFY(plugin_->runUnserved([&session](bridge::PlayerBridge& bridge) {
            session.postCommand(QStringLiteral("SET_AUDIO_TRACK"), 12);
            bridge.reportCurrentAudioTrack(11);
        }));
        QTRY_COMPARE_WITH_TIMEOUT(plugin_->commands().size(), commandsBefore + 1, 10000);
        QVERIFY(plugin_->commands().back() == bridge::commandOf("SET_AUDIO_TRACK", 12));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(manager().menus().audioMenu()), QStringLiteral("English"), 10000);
        QCOMPARE(plugin_->lines(), std::vector<std::string>());
    }

    // Each wake-up fetches one command and the server wakes the player again
    // while more wait: a burst of commands arrives whole and in order, and a
    // single choice, as a tray click makes it, costs one wake-up and one
    // GetCommand, not a second that finds the queue empty.
    void commandsComeOneAWake()
    {
        model::SessionState& session = manager().session();
        const int wakesBefore = plugin_->wakes();
        const std::size_t commandsBefore = plugin_->commands().size();
        QVERIFY(session.postCommand(QStringLiteral("SET_AUDIO_TRACK"), 13));
        QVERIFY(session.postCommand(QStringLiteral("SET_CHAPTER"), 2));
        QVERIFY(session.postCommand(QStringLiteral("SET_SUBTITLE_OFF"), 0));
        QVERIFY(session.postWord(QStringLiteral("SELECT")));
        QVERIFY(session.postCommand(QStringLiteral("SET_MENU"), 1));
        QTRY_COMPARE_WITH_TIMEOUT(plugin_->commands().size(), commandsBefore + 5, 10000);
        // Time for a wake-up too many to show.
        QTest::qWait(300);
        std::vector<Command> commands = plugin_->commands();
        commands.erase(commands.begin(), commands.begin() + static_cast<long>(commandsBefore));
        const std::vector<Command> expected{bridge::commandOf("SET_AUDIO_TRACK", 13),
                                            bridge::commandOf("SET_CHAPTER", 2),
                                            bridge::commandOf("SET_SUBTITLE_OFF", 0),
                                            bridge::commandOf("SELECT", 0),
                                            bridge::commandOf("SET_MENU", 1)};
        QVERIFY(commands == expected);
        QCOMPARE(commands[3].kind, Command::Kind::Navigate);
        QCOMPARE(commands[3].navigation, Command::Navigation::Select);
        // Each command took a wake-up of its own; at most each post and each
        // take that left some set the event (2 × 5 - 1).
        const int burstWakes = plugin_->wakes() - wakesBefore;
        QVERIFY2(burstWakes >= 5 && burstWakes <= 9, qPrintable(QString::number(burstWakes)));

        test::BusMonitor monitor({QStringLiteral("type='method_call',member='GetCommand'")});
        QVERIFY(monitor.isReady());
        for (int chapter = 1; chapter <= 3; ++chapter) {
            monitor.clear();
            const int wakes = plugin_->wakes();
            const std::size_t count = plugin_->commands().size();
            QVERIFY(session.postCommand(QStringLiteral("SET_CHAPTER"), chapter));
            QTRY_COMPARE_WITH_TIMEOUT(plugin_->commands().size(), count + 1, 10000);
            QTest::qWait(100);
            QCOMPARE(plugin_->wakes() - wakes, 1);
            QCOMPARE(monitor.count(QStringLiteral("method call"), QStringLiteral("member=GetCommand")), 1);
            QVERIFY(plugin_->commands().back() == bridge::commandOf("SET_CHAPTER", chapter));
        }
    }

    // The player waits idle: the tray offers nothing of the stopped movie.
    void idleClearsTheTray()
    {
        QVERIFY(plugin_->run([](bridge::PlayerBridge& bridge) { bridge.reportIdle(); }));
        QTRY_VERIFY_WITH_TIMEOUT(manager().session().contents().audioTracks.isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!manager().menus().audioTracksEntry()->isEnabled(), 10000);
    }

    // A class that is not registered costs one line, and every later call
    // of the plug-in nothing.
    void withoutARegisteredServerOneLine()
    {
        const QByteArray registry = qgetenv("QUOR_REGISTRY");
        qputenv("QUOR_REGISTRY", dir_.filePath(QStringLiteral("empty.sqlite3")).toLocal8Bit());
        auto other = std::make_unique<test::PluginThread>();
        bool started = true;
        QVERIFY(other->run([&started](bridge::PlayerBridge& bridge) {
            started = bridge.start();
            bridge.reportMovie(testMovie());
            bridge.reportIdle();
            bridge.dispatch();
        }));
        qputenv("QUOR_REGISTRY", registry);
        QVERIFY(!started);
        const std::vector<std::string> lines = other->lines();
        QCOMPARE(lines.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(lines.front()),
                 QStringLiteral("settings manager not available: the settings manager is not registered "
                                "(quorsm /register)"));
    }
};

QTEST_MAIN(PlayerBridgeTest)
#include "PlayerBridgeTest.moc"
