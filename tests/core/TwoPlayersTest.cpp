// Two players served at once over a private bus: each has its own events,
// commands and contents; the newest that plays owns the tray, and the older
// one takes it back when the newest goes. A player is a process: the fake
// players here are bus connections that the bus sees as processes of their
// own (RelayedBus.h), each driven from a thread of this process, and
// `quorctl play` is one too; two connections of this process itself are the
// two clients of one player.

#include "core/SettingsManager.h"
#include "core/SettingsManagerFactory.h"
#include "model/LanguageTable.h"
#include "model/ServerRegistration.h"
#include "model/SessionEvent.h"
#include "model/SettingsStore.h"
#include "platform/NamedEvent.h"
#include "platform/com/ClassObjectRegistration.h"
#include "platform/com/SessionBus.h"
#include "platform/registry/Registry.h"
#include "support/BusClient.h"
#include "support/RecordingNotificationArea.h"
#include "support/RelayedBus.h"
#include "tray/TrayMenus.h"

#include <QAction>
#include <QDBusConnection>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>

using namespace quor;

namespace {

using Proxy = client::SettingsManagerProxy;

// What a fake player reports: track ids are 10 + position (audio), 20 +
// position (subtitles) and 30 + position (chapters).
struct Movie {
    QString title;
    QStringList audio;
    QStringList subtitles;
    QStringList chapters;
};

const Movie olderMovie{QStringLiteral("Older movie"),
                       {QStringLiteral("Older one"), QStringLiteral("Older two"), QStringLiteral("Older three")},
                       {QStringLiteral("Older sub one"), QStringLiteral("Older sub two")},
                       {QStringLiteral("Older start"), QStringLiteral("Older end")}};
const Movie newerMovie{QStringLiteral("Newer movie"),
                       {QStringLiteral("Newer one"), QStringLiteral("Newer two")},
                       {QStringLiteral("Newer sub")},
                       {QStringLiteral("Newer start")}};

// One player on a bus connection of its own, in a process of its own as the
// bus sees it, or in this process (`ownProcess` false). Its calls are made on
// its own thread, so that this thread stays free to serve them.
class FakePlayer {
public:
    explicit FakePlayer(const QString& name, bool ownProcess = true) : name_(name)
    {
        worker_.moveToThread(&thread_);
        thread_.start();
        const QString address = ownProcess ? test::relayedSessionBusAddress() : QString();
        run([this, address](Proxy*) { client_ = std::make_unique<test::BusClient>(name_, address); });
    }
    ~FakePlayer()
    {
        close();
        thread_.quit();
        thread_.wait();
    }
    FakePlayer(const FakePlayer&) = delete;
    FakePlayer& operator=(const FakePlayer&) = delete;

    // Runs `call` on the player's thread (with its proxy, null when activation
    // failed) and answers whether it finished in time.
    bool run(std::function<void(Proxy*)> call)
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::invokeMethod(
            &worker_,
            [this, call = std::move(call), done] {
                call(client_ && com::succeeded(client_->result()) ? &client_->proxy() : nullptr);
                *done = true;
            },
            Qt::QueuedConnection);
        return QTest::qWaitFor([done] { return done->load(); }, 10000);
    }
    // Both clients registered; answers the two event names.
    QStringList registerBoth()
    {
        QStringList names{QStringLiteral("<none>"), QStringLiteral("<none>")};
        run([&names](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->RegisterDecoder(&names[0], static_cast<std::int32_t>(getpid()));
                proxy->RegisterDemux(&names[1], static_cast<std::int32_t>(getpid()));
            }
        });
        return names;
    }
    void report(const Movie& movie)
    {
        run([&movie](Proxy* proxy) {
            if (proxy == nullptr) {
                return;
            }
            proxy->ClearContents();
            proxy->SetTitle(movie.title);
            for (int i = 0; i < movie.audio.size(); ++i) {
                proxy->AddAudioTrack(10 + i, movie.audio[i], QStringLiteral("xx"));
            }
            for (int i = 0; i < movie.subtitles.size(); ++i) {
                proxy->AddSubtitleTrack(20 + i, movie.subtitles[i], QStringLiteral("xx"));
            }
            for (int i = 0; i < movie.chapters.size(); ++i) {
                proxy->AddChapter(30 + i, movie.chapters[i]);
            }
            proxy->ContentsComplete();
        });
        QCoreApplication::sendPostedEvents();
    }
    // The player's next command as "WORD argument", empty when none waits.
    QString command()
    {
        QString text = QStringLiteral("<no answer>");
        run([&text](Proxy* proxy) {
            QString word;
            std::int32_t argument = 0;
            if (proxy != nullptr && com::succeeded(proxy->GetCommand(&word, &argument))) {
                text = word.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(word).arg(argument);
            }
        });
        return text;
    }
    // Takes every waiting command.
    void drain()
    {
        for (int i = 0; i < 20 && !command().isEmpty(); ++i) {
        }
    }
    // The unique name of the player's connection on the bus.
    QString busName() const { return QDBusConnection(name_).baseService(); }
    // Leaves the bus without unregistering, as a player that crashed.
    void close()
    {
        run([this](Proxy*) { client_.reset(); });
    }

private:
    QString name_;
    QThread thread_;
    QObject worker_;
    std::unique_ptr<test::BusClient> client_;
};

// Whether `name`'s event in the bus's scope is set, taking the signal.
bool signalled(const QString& name, int ms = 0)
{
    platform::NamedEvent event = platform::NamedEvent::create(com::sessionBusId(), name.toStdString());
    return event.wait(std::chrono::milliseconds(ms)) == platform::NamedEvent::WaitResult::Signalled;
}

// The tray as the user sees it: the title, then each submenu's entries with
// their check marks.
QStringList trayView(SettingsManager& manager)
{
    tray::TrayMenus& menus = manager.menus();
    QStringList view{menus.titleEntry()->text()};
    for (const QMenu* menu : {menus.audioMenu(), menus.subtitlesMenu(), menus.chaptersMenu()}) {
        QStringList entries;
        for (const QAction* entry : menu->actions()) {
            if (!entry->isSeparator()) {
                entries << (entry->isChecked() ? QStringLiteral("[x] ") : QString()) + entry->text();
            }
        }
        view << entries.join(QLatin1String(" | "));
    }
    return view;
}

} // namespace

class TwoPlayersTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<test::RecordingNotificationArea> area_;
    std::unique_ptr<core::SettingsManagerFactory> factory_;
    std::unique_ptr<com::ClassObjectRegistration> registration_;

    static SettingsManager& manager() { return *SettingsManager::instance(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        // The players' activation reads the same registry.
        const QString file = dir_.filePath(QStringLiteral("registry.sqlite3"));
        qputenv("QUOR_REGISTRY", file.toLocal8Bit());
        registry_ = platform::openSqliteRegistry(file.toStdString());
        model::writeClassEntries(*registry_, QCoreApplication::applicationFilePath());
        platform::RegistryKey key; // closed before its registry
        QCOMPARE(registry_->createKey(platform::Hive::CurrentUser, model::SettingsStore::preferencesKey,
                                      model::SettingsStore::keyClass, key),
                 platform::RegStatus::Ok);
        // No feature alert fading over the tests.
        QCOMPARE(registry_->setValue(key, "NotifyUser", platform::ValueType::Dword, platform::dwordBytes(0)),
                 platform::RegStatus::Ok);
        area_ = std::make_unique<test::RecordingNotificationArea>();
        factory_ = std::make_unique<core::SettingsManagerFactory>(
            SettingsManager::Services{registry_.get(), area_.get(), nullptr, com::sessionBusId()});
    }
    void init()
    {
        QCOMPARE(com::registerClassObject(com::CLSID_QuorSettingsManager, factory_.get(), registration_), com::S_OK);
    }
    void cleanup()
    {
        registration_.reset();
        SettingsManager::destroyInstance();
    }

    void eachPlayerHasItsOwnEvents()
    {
        FakePlayer older(QStringLiteral("older"));
        FakePlayer newer(QStringLiteral("newer"));
        const QStringList olderNames = older.registerBoth();
        const QStringList newerNames = newer.registerBoth();
        QCOMPARE(olderNames, QStringList({QStringLiteral("QUOR_DECODER"), QStringLiteral("QUOR_DEMUX")}));
        QCOMPARE(newerNames, QStringList({QStringLiteral("QUOR_DECODER-2"), QStringLiteral("QUOR_DEMUX-2")}));

        // New decoder settings wake every player's decoder.
        QCoreApplication::postEvent(&manager(),
                                    new QEvent(model::eventType(model::SessionEvent::ApplyDecoderSettings)));
        QCoreApplication::sendPostedEvents();
        QVERIFY(signalled(olderNames[0], 2000));
        QVERIFY(signalled(newerNames[0], 2000));

        // A name is free again once its player has gone.
        older.close();
        FakePlayer third(QStringLiteral("third"));
        QTRY_COMPARE(third.registerBoth(), olderNames);
    }

    // A player's decoder and demultiplexer may call on two connections of
    // its process: they are one player with one slot of commands, read by
    // whichever client asks, that outlasts the demultiplexer's coming back.
    void oneProcessOnTwoConnectionsIsOnePlayer()
    {
        FakePlayer decoder(QStringLiteral("decoder"), false);
        FakePlayer demux(QStringLiteral("demux"), false);
        QStringList names{QStringLiteral("<none>"), QStringLiteral("<none>")};
        decoder.run([&names](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->RegisterDecoder(&names[0], static_cast<std::int32_t>(getpid()));
            }
        });
        demux.run([&names](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->RegisterDemux(&names[1], static_cast<std::int32_t>(getpid()));
            }
        });
        QCOMPARE(names, QStringList({QStringLiteral("QUOR_DECODER"), QStringLiteral("QUOR_DEMUX")}));
        model::ToolbarPreferences preferences = manager().settings().toolbarPreferences();
        preferences.audioDefaultId = 24; // EN
        preferences.useAudioDefaults = 1;
        QCOMPARE(model::LanguageTable::code(preferences.audioDefaultId), QStringLiteral("EN"));
        manager().settings().setToolbarPreferences(preferences);
        demux.run([](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->SetTitle(QStringLiteral("One player"));
                proxy->AddAudioTrack(10, QStringLiteral("Deutsch"), QStringLiteral("de"));
                proxy->AddAudioTrack(11, QStringLiteral("English"), QStringLiteral("en"));
                proxy->ContentsComplete();
            }
        });
        QCoreApplication::sendPostedEvents();

        // The automatic choice, fetched by the decoder's connection.
        QCOMPARE(decoder.command(), QStringLiteral("SET_AUDIO_TRACK 11"));
        QCOMPARE(demux.command(), QString());

        // The demultiplexer goes and comes back; the player's command waits on.
        manager().audioMenuActivated(0);
        demux.run([&names](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->UnregisterDemux();
                proxy->RegisterDemux(&names[1], static_cast<std::int32_t>(getpid()));
            }
        });
        QCOMPARE(names.value(1), QStringLiteral("QUOR_DEMUX"));
        QCOMPARE(demux.command(), QStringLiteral("SET_AUDIO_TRACK 10"));
        QCOMPARE(decoder.command(), QString());
    }

    // Unregistering concerns the caller's own player only: from a process
    // that registered nothing (a `gdbus call` from a shell) it changes
    // nothing, while its other calls still reach the active player.
    void unregisteringFromAStrangerChangesNothing()
    {
        FakePlayer player(QStringLiteral("player"));
        player.registerBoth();
        player.report(olderMovie);
        player.drain();
        const QStringList shown = trayView(manager());
        QCOMPARE(shown.value(0), olderMovie.title);
        const std::int32_t storedBrightness = manager().settings().decoderSettings().brightness;
        model::DecoderSettings unsaved = manager().settings().decoderSettings();
        unsaved.brightness = storedBrightness + 7;
        manager().settings().setDecoderSettings(unsaved);

        FakePlayer stranger(QStringLiteral("stranger"));
        QVERIFY(stranger.run([](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->UnregisterDemux();
                proxy->UnregisterDecoder();
            }
        }));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(trayView(manager()), shown);
        QVERIFY(manager().isTrayIconShown());
        QVERIFY(manager().session().isRegistered(model::ClientKind::Decoder));
        QVERIFY(manager().session().isRegistered(model::ClientKind::Demultiplexer));
        model::DecoderSettings stored;
        QVERIFY(model::SettingsStore(*registry_).loadDecoderSettings(&stored));
        QCOMPARE(stored.brightness, storedBrightness);

        // The player is served on, and the stranger's fetch reaches it.
        manager().chapterMenuActivated(1);
        QCOMPARE(stranger.command(), QStringLiteral("SET_CHAPTER 31"));
        manager().chapterMenuActivated(0);
        QCOMPARE(player.command(), QStringLiteral("SET_CHAPTER 30"));
    }

    // A second player with nothing loaded (mpv --idle without a file) leaves
    // the tray to the one that plays; its first movie takes the tray, which
    // it keeps while it moves on to its next one.
    void playerWithNothingLoadedLeavesTheTray()
    {
        FakePlayer playing(QStringLiteral("playing"));
        playing.registerBoth();
        playing.report(olderMovie);
        playing.drain();
        const QStringList shown = trayView(manager());
        QCOMPARE(shown.value(0), olderMovie.title);

        FakePlayer idle(QStringLiteral("idle"));
        idle.registerBoth();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(trayView(manager()), shown);
        QCOMPARE(manager().session().title(), olderMovie.title);
        manager().chapterMenuActivated(1);
        QCOMPARE(playing.command(), QStringLiteral("SET_CHAPTER 31"));
        QCOMPARE(idle.command(), QString());

        idle.report(newerMovie);
        QCOMPARE(trayView(manager()),
                 (QStringList{newerMovie.title, QStringLiteral("Off | [x] Newer one | Newer two | Audio Settings..."),
                              QStringLiteral("[x] Off | Newer sub | Subtitles Settings..."),
                              QStringLiteral("Newer start")}));
        idle.drain();
        manager().chapterMenuActivated(0);
        QCOMPARE(idle.command(), QStringLiteral("SET_CHAPTER 30"));
        QCOMPARE(playing.command(), QString());

        const std::uint64_t owner = manager().session().activePlayer();
        QVERIFY(idle.run([](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->ClearContents();
            }
        }));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(manager().session().activePlayer(), owner);
    }

    void choicesReachOnlyTheActivePlayer_data()
    {
        QTest::addColumn<std::function<void(SettingsManager&)>>("choose");
        QTest::addColumn<QString>("command");

        using Choice = std::function<void(SettingsManager&)>;
        QTest::newRow("audio track") << Choice([](SettingsManager& m) { m.audioMenuActivated(1); })
                                     << QStringLiteral("SET_AUDIO_TRACK 11");
        QTest::newRow("chapter") << Choice([](SettingsManager& m) { m.chapterMenuActivated(0); })
                                 << QStringLiteral("SET_CHAPTER 30");
        QTest::newRow("subtitles off") << Choice([](SettingsManager& m) { m.subtitleOff(); })
                                       << QStringLiteral("SET_SUBTITLE_OFF 0");
        QTest::newRow("navigator word") << Choice([](SettingsManager& m) {
            m.session().postWord(QStringLiteral("UP"));
        }) << QStringLiteral("UP 0");
    }
    void choicesReachOnlyTheActivePlayer()
    {
        QFETCH(std::function<void(SettingsManager&)>, choose);
        QFETCH(QString, command);
        FakePlayer older(QStringLiteral("older"));
        FakePlayer newer(QStringLiteral("newer"));
        const QString olderEvent = older.registerBoth().value(1);
        older.report(olderMovie);
        const QString newerEvent = newer.registerBoth().value(1);
        newer.report(newerMovie);
        older.drain();
        newer.drain();
        signalled(olderEvent);
        signalled(newerEvent);

        choose(manager());
        // Asked first: with one command slot for both, the older would take it.
        QCOMPARE(older.command(), QString());
        QCOMPARE(newer.command(), command);
        QVERIFY(!signalled(olderEvent));
    }

    void olderPlayersReportsLeaveTheTray_data()
    {
        QTest::addColumn<std::function<void(Proxy&)>>("report");

        using Report = std::function<void(Proxy&)>;
        QTest::newRow("title") << Report([](Proxy& p) { p.SetTitle(QStringLiteral("Older's next")); });
        QTest::newRow("new contents") << Report([](Proxy& p) {
            p.ClearContents();
            p.AddAudioTrack(1, QStringLiteral("Older's next"), QStringLiteral("en"));
            p.ContentsComplete();
        });
        QTest::newRow("current audio track") << Report([](Proxy& p) { p.SetCurrentAudioTrack(-1); });
        QTest::newRow("current subtitle track") << Report([](Proxy& p) { p.SetCurrentSubtitleTrack(1); });
        QTest::newRow("demultiplexer gone") << Report([](Proxy& p) { p.UnregisterDemux(); });
        QTest::newRow("both clients gone") << Report([](Proxy& p) {
            p.UnregisterDemux();
            p.UnregisterDecoder();
        });
    }
    void olderPlayersReportsLeaveTheTray()
    {
        QFETCH(std::function<void(Proxy&)>, report);
        FakePlayer older(QStringLiteral("older"));
        FakePlayer newer(QStringLiteral("newer"));
        older.registerBoth();
        older.report(olderMovie);
        newer.registerBoth();
        newer.report(newerMovie);
        const QStringList shown = trayView(manager());
        QCOMPARE(shown.value(0), newerMovie.title);

        QVERIFY(older.run([&report](Proxy* proxy) {
            if (proxy != nullptr) {
                report(*proxy);
            }
        }));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(trayView(manager()), shown);
        QCOMPARE(manager().session().title(), newerMovie.title);
    }

    // A player's calls may still be on their way when the bus or the process
    // watch has told that it is gone; they must not land on the older player.
    void callsOfAGonePlayerChangeNothing()
    {
        FakePlayer older(QStringLiteral("older"));
        FakePlayer newer(QStringLiteral("newer"));
        older.registerBoth();
        older.report(olderMovie);
        newer.registerBoth();
        newer.report(newerMovie);
        manager().callerLeft(newer.busName());
        QCoreApplication::sendPostedEvents();
        const QStringList shown = trayView(manager());
        QCOMPARE(shown.value(0), olderMovie.title);

        QVERIFY(newer.run([](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->SetCurrentAudioTrack(-1);
                proxy->SetTitle(QStringLiteral("Late"));
                proxy->ClearContents();
                proxy->UnregisterDemux();
            }
        }));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(trayView(manager()), shown);
        QVERIFY(manager().session().isRegistered(model::ClientKind::Demultiplexer));
    }

    void olderPlayerComesBack_data()
    {
        QTest::addColumn<QString>("newestGoes");
        QTest::newRow("newest quits") << QStringLiteral("quits");
        QTest::newRow("newest killed") << QStringLiteral("killed");
        QTest::newRow("newest's connection closes") << QStringLiteral("closes");
    }
    void olderPlayerComesBack()
    {
        QFETCH(QString, newestGoes);
        FakePlayer older(QStringLiteral("older"));
        older.registerBoth();
        older.report(olderMovie);
        // The user picks the older's third audio track; the older's own
        // subtitle switch arrives while the newest owns the tray.
        manager().audioMenuActivated(2);
        older.drain();
        const QStringList olderShown = trayView(manager());
        QVERIFY(olderShown.value(1).contains(QLatin1String("[x] Older three")));

        // The newest is the stand-in player in a process of its own, or a
        // connection of this process.
        QProcess quorctl;
        std::unique_ptr<FakePlayer> newer;
        if (newestGoes == QLatin1String("closes")) {
            newer = std::make_unique<FakePlayer>(QStringLiteral("newer"));
            newer->registerBoth();
            newer->report(newerMovie);
        } else {
            quorctl.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(MOVIE_PATH)});
            QByteArray output;
            QTRY_VERIFY_WITH_TIMEOUT((output += quorctl.readAllStandardOutput()).contains("ready"), 10000);
        }
        QCoreApplication::sendPostedEvents();
        QVERIFY(trayView(manager()).value(0) != olderMovie.title);
        QVERIFY(older.run([](Proxy* proxy) {
            if (proxy != nullptr) {
                proxy->SetCurrentSubtitleTrack(2);
            }
        }));

        if (newestGoes == QLatin1String("quits")) {
            quorctl.terminate(); // it unregisters both clients
        } else if (newestGoes == QLatin1String("killed")) {
            ::kill(static_cast<pid_t>(quorctl.processId()), SIGKILL);
        } else {
            newer->close();
        }
        QTRY_COMPARE_WITH_TIMEOUT(trayView(manager()).value(0), olderMovie.title, 10000);
        QStringList expected = olderShown;
        expected[2] = QStringLiteral("Off | Older sub one | [x] Older sub two | Subtitles Settings...");
        QCOMPARE(trayView(manager()), expected);
        QCOMPARE(manager().session().title(), olderMovie.title);

        // The tray's choices reach the older player again.
        manager().chapterMenuActivated(1);
        QCOMPARE(older.command(), QStringLiteral("SET_CHAPTER 31"));
        QVERIFY(quorctl.state() == QProcess::NotRunning || quorctl.waitForFinished(10000));
    }
};

QTEST_MAIN(TwoPlayersTest)
#include "TwoPlayersTest.moc"
