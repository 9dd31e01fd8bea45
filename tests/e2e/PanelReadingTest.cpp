// The real quorsm on an X display and a session bus of this test's own, with a
// StatusNotifierItem panel that the test plays and that reads the exported
// menu as panels do (support/MenuPanel.h): what the panel hears when the menus
// are built and built again, when the user chooses a track in it and when the
// player reports the switch; and that the server keeps answering while a
// player adds thousands of tracks to the movie it plays.

#include "platform/com/IQuorSettingsManager.h"
#include "support/BusClient.h"
#include "support/MenuPanel.h"
#include "support/PrivateDisplay.h"
#include "support/RunProgram.h"
#include "support/StatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace quor;

namespace {

const QString serverName = com::busNameForClass(com::CLSID_QuorSettingsManager);

bool serverRunning()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serverName).value();
}

// Runs a client's calls beside the event loop, which serves the watcher and the panel.
template <typename Work> void whileServing(Work work, int seconds = 60)
{
    std::future<void> done = std::async(std::launch::async, work);
    QTRY_VERIFY_WITH_TIMEOUT(done.wait_for(std::chrono::seconds(0)) == std::future_status::ready, seconds * 1000);
    done.get();
}

// Serves until the panel has read every layout announced and nothing more
// came for `quiet` milliseconds.
void waitUntilQuiet(const test::MenuPanel& panel, int quiet = 400)
{
    QElapsedTimer sinceChange;
    sinceChange.start();
    int heard = -1;
    QElapsedTimer overall;
    overall.start();
    while (overall.elapsed() < 60000) {
        QTest::qWait(20);
        const int now = panel.layoutUpdates() + panel.propertyUpdates() + panel.layoutsRead();
        if (now != heard || !panel.settled()) {
            heard = now;
            sinceChange.restart();
        } else if (sinceChange.elapsed() >= quiet) {
            return;
        }
    }
}

// Calls the server back to back on a connection of its own (sd-bus, so that
// nothing of this process's QtDBus, which reads the panel's big layouts,
// stands between) and keeps the longest time from one answer to the next.
class Probe {
public:
    Probe()
    {
        thread_ = std::thread([this] {
            sd_bus* bus = nullptr;
            if (sd_bus_open_user(&bus) < 0) {
                return;
            }
            const QByteArray service = serverName.toLatin1();
            const QByteArray path = com::settingsManagerPath.toLatin1();
            QElapsedTimer sinceAnswer;
            sinceAnswer.start();
            while (!stop_) {
                sd_bus_error error = SD_BUS_ERROR_NULL;
                sd_bus_message* reply = nullptr;
                const int result = sd_bus_call_method(bus, service.constData(), path.constData(),
                                                      "com.kestrune.Quor.IQuorSettingsManager2", "GetSelectionReason",
                                                      &error, &reply, "i", 0);
                longest_ = std::max<qint64>(longest_, sinceAnswer.restart());
                if (result >= 0) {
                    ++answers_;
                }
                sd_bus_message_unref(reply);
                sd_bus_error_free(&error);
            }
            sd_bus_flush_close_unref(bus);
        });
    }
    ~Probe() { stopped(); }

    // Stops and answers the longest gap in milliseconds.
    qint64 stopped()
    {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
        return longest_;
    }
    int answers() const { return answers_; }

private:
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<qint64> longest_ = 0;
    std::atomic<int> answers_ = 0;
};

} // namespace

class PanelReadingTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QProcess display_;
    test::StatusNotifierWatcher watcher_;
    QProcess server_;
    std::unique_ptr<test::BusClient> player_;
    std::unique_ptr<test::MenuPanel> panel_;

    // quorsm serving, a player registered and the panel reading the menu of its icon.
    void startSession(test::MenuPanel::Reading reading = test::MenuPanel::Reading::WholeTree)
    {
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(QStringLiteral(QUORSM_PATH), QStringList());
        QVERIFY(server_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        whileServing([this] {
            player_ = std::make_unique<test::BusClient>(QStringLiteral("player"));
            if (com::succeeded(player_->result())) {
                QString name;
                player_->proxy().RegisterDecoder(&name, ::getpid());
                player_->proxy().RegisterDemux(&name, ::getpid());
            }
        });
        QVERIFY(com::succeeded(player_->result()));
        QTRY_COMPARE_WITH_TIMEOUT(watcher_.items.size(), 1, 20000);
        const QString item = watcher_.items.constLast();
        QDBusMessage get =
            QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get.setArguments({QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu")});
        const QDBusMessage answer = QDBusConnection::sessionBus().call(get);
        QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
        const QString path =
            answer.arguments().constFirst().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
        panel_ = std::make_unique<test::MenuPanel>(QDBusConnection::sessionBus(), item, path, nullptr, reading);
        QVERIFY(panel_->start());
        waitUntilQuiet(*panel_);
        QVERIFY(panel_->find(QStringLiteral("Audio Tracks")) != 0);
    }

    // The movie: `each` entries in each of the four lists (`audioTracks`
    // audio tracks when given), then ContentsComplete.
    void playMovie(int each, int audioTracks = -1)
    {
        audioTracks = audioTracks < 0 ? each : audioTracks;
        whileServing([this, each, audioTracks] {
            client::SettingsManagerProxy& proxy = player_->proxy();
            for (int i = 0; i < std::max(each, audioTracks); ++i) {
                const QString name = QStringLiteral("Entry %1").arg(i);
                if (i < audioTracks) {
                    proxy.AddAudioTrack(i, QStringLiteral("Audio ") + name, QStringLiteral("de"));
                }
                if (i < each) {
                    proxy.AddSubtitleTrack(i, QStringLiteral("Subtitle ") + name, QStringLiteral("fr"));
                    proxy.AddMenu(i, QStringLiteral("Menu ") + name);
                    proxy.AddChapter(i, QStringLiteral("Chapter ") + name);
                }
            }
            proxy.ContentsComplete();
        });
    }

    // Opens the submenu in the panel as its user would, and the pages that
    // continue it ("More"), until the panel holds all of its entries.
    bool openSubmenu(const QString& label, test::MenuPanel::Opening way = test::MenuPanel::Opening::WholeTree)
    {
        QList<int> closed{entry(label)};
        while (!closed.isEmpty()) {
            const int id = closed.takeFirst();
            QSignalSpy opened(panel_.get(), &test::MenuPanel::opened);
            panel_->open(id, way);
            if (id == 0 || !QTest::qWaitFor([&] { return opened.contains({id}); }, 20000)) {
                return false;
            }
            for (const int child : panel_->children(id)) {
                if (panel_->properties(child).value(QStringLiteral("children-display")) == QStringLiteral("submenu")) {
                    closed.append(child);
                }
            }
        }
        waitUntilQuiet(*panel_, 100);
        return true;
    }

    // The labels of the entries of a submenu the panel holds that are checked.
    QStringList checked(const QString& submenu)
    {
        QStringList labels;
        for (const int child : panel_->children(entry(submenu))) {
            if (panel_->properties(child).value(QStringLiteral("toggle-state")).toInt() == 1) {
                labels << panel_->properties(child).value(QStringLiteral("label")).toString();
            }
        }
        return labels;
    }

    int toggleState(const QString& label, const QString& submenu)
    {
        return panel_->properties(panel_->find(label, submenu)).value(QStringLiteral("toggle-state"), -1).toInt();
    }

    // The id of the entry as the panel holds it, 0 while it has none.
    int entry(const QString& label, const QString& submenu = QString()) { return panel_->find(label, submenu); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        const QByteArray display = quor::test::startPrivateDisplay(display_, {QStringLiteral("-noreset")});
        QVERIFY2(!display.isEmpty(), "Xvfb does not start");
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QUOR_REGISTRY", dir_.filePath(QStringLiteral("registry.sqlite3")).toLocal8Bit());
        QCOMPARE(quor::test::runProgram(QStringLiteral(QUORSM_PATH), {QStringLiteral("/register")}), 0);

        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher_,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                       QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        const QString host = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(bus.registerService(host));
        watcher_.RegisterStatusNotifierHost(host);
    }

    void cleanup()
    {
        panel_.reset();
        if (player_) {
            whileServing([this] { player_.reset(); });
        }
        watcher_.items.clear();
        server_.kill();
        server_.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    void cleanupTestCase()
    {
        display_.terminate();
        display_.waitForFinished();
    }

    // The menus of a movie of 1,000 entries, and built again for a track
    // added while it plays: each time the panel hears one new layout, which
    // it reads once, and no property news besides; the panel shows the
    // submenus enabled.
    void aBuildIsOneLayoutUpdate()
    {
        startSession();
        panel_->resetCounts();
        playMovie(250);
        waitUntilQuiet(*panel_);
        QCOMPARE(panel_->layoutUpdates(), 1);
        QCOMPARE(panel_->propertyUpdates(), 0);
        QVERIFY(openSubmenu(QStringLiteral("Chapters")));
        QVERIFY(entry(QStringLiteral("Chapter Entry 249")) != 0);
        // The submenus, disabled when the panel first read them, are enabled
        // in the panel too.
        for (const char* submenu : {"Audio Tracks", "Subtitle Tracks", "Menus", "Chapters"}) {
            QVERIFY2(panel_->properties(entry(QLatin1String(submenu))).value(QStringLiteral("enabled"), true).toBool(),
                     submenu);
        }

        panel_->resetCounts();
        whileServing([this] { player_->proxy().AddAudioTrack(250, QStringLiteral("Audio added"), QString()); });
        waitUntilQuiet(*panel_);
        QCOMPARE(panel_->layoutUpdates(), 1);
        QCOMPARE(panel_->layoutsRead(), 1);
        QCOMPARE(panel_->propertyUpdates(), 0);
        QVERIFY(openSubmenu(QStringLiteral("Audio Tracks")));
        QVERIFY(entry(QStringLiteral("Audio added")) != 0);
    }

    // A track chosen in the panel moves the check mark in one property
    // update; the player's report of that track (the echo of the switch)
    // changes nothing the panel shows and tells it nothing.
    void aChoiceIsOnePropertyUpdate()
    {
        startSession();
        playMovie(250);
        waitUntilQuiet(*panel_);
        const QString audio = QStringLiteral("Audio Tracks");
        QVERIFY(openSubmenu(audio));
        QVERIFY(entry(QStringLiteral("Audio Entry 7"), audio) != 0);
        const QString before =
            toggleState(QStringLiteral("Off"), audio) == 1 ? QStringLiteral("Off") : QStringLiteral("Audio Entry 0");
        QCOMPARE(toggleState(before, audio), 1);

        panel_->resetCounts();
        QDBusMessage click =
            QDBusMessage::createMethodCall(watcher_.items.constLast(), QStringLiteral("/MenuBar"),
                                           QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
        click.setArguments({entry(QStringLiteral("Audio Entry 7"), audio), QStringLiteral("clicked"),
                            QVariant::fromValue(QDBusVariant(0)), 0u});
        QDBusConnection::sessionBus().asyncCall(click);
        waitUntilQuiet(*panel_);
        QCOMPARE(toggleState(QStringLiteral("Audio Entry 7"), audio), 1);
        QCOMPARE(toggleState(before, audio), 0);
        QCOMPARE(panel_->layoutUpdates(), 0);
        QCOMPARE(panel_->propertyUpdates(), 1);

        // The player switches as asked and says so (client positions count from 1).
        panel_->resetCounts();
        whileServing([this] {
            QString command;
            std::int32_t argument = 0;
            player_->proxy().GetCommand(&command, &argument);
            player_->proxy().SetCurrentAudioTrack(7 + 1);
        });
        waitUntilQuiet(*panel_);
        QCOMPARE(toggleState(QStringLiteral("Audio Entry 7"), audio), 1);
        QCOMPARE(panel_->layoutUpdates() + panel_->propertyUpdates(), 0);
    }

    // A submenu of hundreds of tracks reaches the panel when its user opens
    // it, whichever way the panel reads it: every entry in order with the
    // mark the player last reported, a click on one that reaches the player,
    // and after a rebuild it waits for the next opening again. Small
    // submenus come in full from the start.
    void aBigSubmenuIsReadWhenOpened_data()
    {
        QTest::addColumn<test::MenuPanel::Opening>("way");
        QTest::newRow("a panel that reads the whole tree") << test::MenuPanel::Opening::WholeTree;
        QTest::newRow("a panel that reads the submenu") << test::MenuPanel::Opening::Submenu;
    }
    void aBigSubmenuIsReadWhenOpened()
    {
        QFETCH(test::MenuPanel::Opening, way);
        startSession();
        playMovie(5, 300);
        whileServing([this] { player_->proxy().SetCurrentAudioTrack(123 + 1); });
        waitUntilQuiet(*panel_);
        const QString audio = QStringLiteral("Audio Tracks");
        QVERIFY(panel_->children(entry(audio)).isEmpty());
        QCOMPARE(panel_->properties(entry(audio)).value(QStringLiteral("children-display")), QVariant("submenu"));
        QCOMPARE(panel_->childLabels(entry(QStringLiteral("Chapters"))),
                 (QStringList{"Chapter Entry 0", "Chapter Entry 1", "Chapter Entry 2", "Chapter Entry 3",
                              "Chapter Entry 4"}));
        QVERIFY(entry(QStringLiteral("Subtitle Entry 4"), QStringLiteral("Subtitle Tracks")) != 0);

        QVERIFY(openSubmenu(audio, way));
        QStringList tracks;
        for (int i = 0; i < 300; ++i) {
            tracks << QStringLiteral("Audio Entry %1").arg(i);
        }
        QCOMPARE(panel_->childLabels(entry(audio)).mid(2, 300), tracks);
        QCOMPARE(checked(audio), QStringList{"Audio Entry 123"});

        panel_->resetCounts();
        QDBusMessage click =
            QDBusMessage::createMethodCall(watcher_.items.constLast(), QStringLiteral("/MenuBar"),
                                           QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
        click.setArguments({entry(QStringLiteral("Audio Entry 200"), audio), QStringLiteral("clicked"),
                            QVariant::fromValue(QDBusVariant(0)), 0u});
        QDBusConnection::sessionBus().asyncCall(click);
        waitUntilQuiet(*panel_);
        QCOMPARE(checked(audio), QStringList{"Audio Entry 200"});
        QCOMPARE(panel_->propertyUpdates(), 1);
        QString command;
        std::int32_t argument = -1;
        whileServing([&] { player_->proxy().GetCommand(&command, &argument); });
        QCOMPARE(command, QStringLiteral("SET_AUDIO_TRACK"));
        QCOMPARE(argument, 200);

        whileServing([this] { player_->proxy().AddAudioTrack(300, QStringLiteral("Audio added"), QString()); });
        waitUntilQuiet(*panel_);
        QVERIFY(panel_->children(entry(audio)).isEmpty());
        QVERIFY(openSubmenu(audio, way));
        QCOMPARE(panel_->childLabels(entry(audio)).mid(2, 301), tracks << QStringLiteral("Audio added"));
    }

    // A panel that reads each submenu by its id at every new revision, as
    // lxqt-panel does, holds every track of a big movie before its user
    // opens anything, those of the page after the first ("More") too, and
    // again after a rebuild.
    void aPanelThatReadsEachSubmenuHoldsEveryTrack()
    {
        startSession(test::MenuPanel::Reading::EachSubmenu);
        playMovie(5, 600);
        waitUntilQuiet(*panel_);
        const QString audio = QStringLiteral("Audio Tracks");
        for (const char* track : {"Audio Entry 0", "Audio Entry 599"}) {
            QVERIFY2(entry(QLatin1String(track), audio) != 0, track);
        }
        QVERIFY(entry(QStringLiteral("Chapter Entry 4"), QStringLiteral("Chapters")) != 0);

        whileServing([this] { player_->proxy().AddAudioTrack(600, QStringLiteral("Audio added"), QString()); });
        waitUntilQuiet(*panel_);
        for (const char* track : {"Audio Entry 0", "Audio Entry 599", "Audio added"}) {
            QVERIFY2(entry(QLatin1String(track), audio) != 0, track);
        }
    }

    // While a player adds 2,000 tracks to the movie it plays, one call after
    // the other or all at once without waiting for the answers, the server
    // answers another caller within 100 ms throughout (ANSWER_BOUND_MS), and
    // the panel ends up with the tracks the lists keep (1,000 each: the last
    // of each list is one too many).
    void addedTracksKeepTheServerAnswering_data()
    {
        QTest::addColumn<bool>("waitForAnswers");
        QTest::newRow("one by one") << true;
        QTest::newRow("in one burst") << false;
    }
    void addedTracksKeepTheServerAnswering()
    {
        QFETCH(bool, waitForAnswers);
        startSession();
        playMovie(1);
        waitUntilQuiet(*panel_);
        QVERIFY(entry(QStringLiteral("Audio Entry 0")) != 0);

        Probe probe;
        QTRY_VERIFY(probe.answers() > 0);

        whileServing(
            [this, waitForAnswers] {
                if (waitForAnswers) {
                    for (int i = 1; i <= 1000; ++i) {
                        player_->proxy().AddAudioTrack(i, QStringLiteral("Audio Entry %1").arg(i), QString());
                        player_->proxy().AddSubtitleTrack(i, QStringLiteral("Subtitle Entry %1").arg(i), QString());
                    }
                    return;
                }
                QDBusConnection connection(QStringLiteral("player"));
                QList<QDBusPendingCall> calls;
                for (int i = 1; i <= 1000; ++i) {
                    for (const char* kind : {"Audio", "Subtitle"}) {
                        QDBusMessage call = QDBusMessage::createMethodCall(
                            serverName, com::settingsManagerPath,
                            QStringLiteral("com.kestrune.Quor.IQuorSettingsManager"),
                            QLatin1String("Add") + QLatin1String(kind) + QLatin1String("Track"));
                        call.setArguments({i, QLatin1String(kind) + QStringLiteral(" Entry %1").arg(i), QString()});
                        calls.append(connection.asyncCall(call, 300000));
                    }
                }
                for (QDBusPendingCall& call : calls) {
                    call.waitForFinished();
                }
            },
            280);
        waitUntilQuiet(*panel_);
        const qint64 longest = probe.stopped();
        QVERIFY(openSubmenu(QStringLiteral("Audio Tracks")));
        QVERIFY(openSubmenu(QStringLiteral("Subtitle Tracks")));
        QVERIFY(entry(QStringLiteral("Audio Entry 999")) != 0);
        QVERIFY(entry(QStringLiteral("Subtitle Entry 999")) != 0);
        QCOMPARE(entry(QStringLiteral("Audio Entry 1000")), 0);
        QVERIFY2(longest < ANSWER_BOUND_MS,
                 qPrintable(QStringLiteral("the server kept another caller waiting %1 ms").arg(longest)));
    }
};

QTEST_MAIN(PanelReadingTest)
#include "PanelReadingTest.moc"
