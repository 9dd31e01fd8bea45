// The settings manager driven directly through its interface, on the GUI
// thread of the test, with a private registry.

#include "core/SettingsManager.h"
#include "core/SettingsManagerFactory.h"
#include "model/SessionState.h"
#include "platform/NamedEvent.h"
#include "platform/registry/Registry.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/EventScope.h"
#include "support/FaultyRegistry.h"
#include "support/SessionLog.h"
#include "support/UnreachableRegistry.h"
#include "support/WhenShown.h"
#include "windows/MenuNavigator.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace quor;

using model::SettingsStore;

// Gives each test an empty registry, its own event scope and the single manager built from both.
// Calls go straight to the manager or through a factory, and their effect is read from the
// session, the registry, the named events or the tray state. Work the manager posts to the GUI
// thread runs when drainEvents() is called; tests about the server's end run the real event loop
// instead. The manager must go before the registry it was given, an order that cleanup() and the
// tests with their own registry both keep.
class SettingsManagerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;
    std::string eventScope_;
    // Not owned; it points to the one instance the class itself keeps. Only init() and
    // freshManager() set it, so a test that replaces the instance in another way works with a
    // local pointer.
    SettingsManager* manager_ = nullptr;

    // Creates the key if need be, so it works on an empty registry. A failing QCOMPARE marks the
    // test as failed but returns from this helper only; the calling test runs on.
    void storeDword(const char* keyPath, const char* name, std::uint32_t value)
    {
        platform::RegistryKey key;
        QCOMPARE(registry_->createKey(platform::Hive::CurrentUser, keyPath, "CONFIG", key), platform::RegStatus::Ok);
        QCOMPARE(registry_->setValue(key, name, platform::ValueType::Dword, platform::dwordBytes(value)),
                 platform::RegStatus::Ok);
    }
    // The manager saves its preferences when it goes: end it before storing
    // values that a new one is to read.
    void endManager() { SettingsManager::destroyInstance(); }
    // Put together at each call, because init() gives every test another registry and scope. The
    // registry is passed as a plain pointer and stays owned by the test.
    SettingsManager::Services services() { return {registry_.get(), nullptr, nullptr, eventScope_}; }
    // The old instance has to be destroyed first, since a living one would go on with the
    // preferences it has already read. manager_ is renewed as well, so it does not keep pointing
    // to the old object.
    SettingsManager* freshManager()
    {
        SettingsManager::destroyInstance();
        manager_ = SettingsManager::instance(services());
        return manager_;
    }
    // Sends what is already posted and returns. Timers and sockets are not served; tests that
    // depend on those use runEventLoop().
    static void drainEvents() { QCoreApplication::sendPostedEvents(); }
    // Runs the application's event loop as the program does: 0 when the code
    // under test ended it, 2 when it was still running after `ms`.
    static int runEventLoop(int ms)
    {
        // Being local, the timer is gone when the function returns and cannot end a later loop.
        // Callers act before they call this, so a request to end the program must still be waiting
        // when exec() starts: QCoreApplication::exit() does nothing while no loop runs.
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        fallback.start(ms);
        return QCoreApplication::exec();
    }

private slots:
    void init()
    {
        // The directory is shared by all tests, so the file of the previous one is removed before
        // opening. Otherwise its stored values would show up as this test's settings.
        QFile::remove(dir_.filePath("registry.sqlite3"));
        registry_ = platform::openSqliteRegistry(dir_.filePath("registry.sqlite3").toStdString());
        // A scope of its own keeps a signal left over from one test from waking a wait in another,
        // although the event names are the same.
        eventScope_ = test::uniqueEventScope();
        manager_ = SettingsManager::instance(services());
        QVERIFY(manager_ != nullptr);
    }
    void cleanup()
    {
        // The manager saves its preferences as it goes and needs the registry for that, so the
        // registry is closed last.
        SettingsManager::destroyInstance();
        // Asked without services, instance() only reports; it does not make a new manager.
        QVERIFY(SettingsManager::instance() == nullptr);
        registry_.reset();
    }

    // What answers the clients is there at once; the registry is read, and
    // the tray and the navigator built (in the interface language, settled
    // first), when a call or what it posts first needs them.
    void startReadsNothingUntilItIsNeeded()
    {
        // The manager from init() has to go, or instance() would hand it out again and the
        // counting registry would see nothing.
        SettingsManager::destroyInstance();
        // Passes through to the test's registry and counts the keys created on the way, which
        // serves as the sign that settings were touched.
        testing::FaultyRegistry counting(*registry_);
        const auto endsFirst = qScopeGuard([] { SettingsManager::destroyInstance(); }); // before its registry goes
        int prepared = 0;
        SettingsManager::Services counted = services();
        counted.registry = &counting;
        counted.prepareInterface = [&prepared] { ++prepared; };
        SettingsManager* manager = SettingsManager::instance(counted);
        // Counts the navigators among the application's top-level windows. The cast gives null for
        // other widgets, so the result does not depend on what else is open.
        const auto navigators = [] {
            int count = 0;
            for (const QWidget* widget : QApplication::topLevelWidgets())
                count += dynamic_cast<const MenuNavigator*>(widget) != nullptr ? 1 : 0;
            return count;
        };
        QString command;
        std::int32_t argument = -1;
        // No events are sent between these two calls and the checks, so the zeros show that the
        // calls themselves need neither registry nor interface.
        QCOMPARE(manager->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(manager->AddAudioTrack(1, QStringLiteral("English"), QStringLiteral("en")), com::S_OK);
        QCOMPARE(counting.createKeyCalls(), 0);
        QCOMPARE(prepared, 0);
        QCOMPARE(navigators(), 0);

        // The first registration shows the tray icon.
        QString name;
        manager->RegisterDemux(&name, getpid());
        // The registration only posts the work for the tray; building it, with the interface
        // prepared beforehand, happens here.
        drainEvents();
        QCOMPARE(prepared, 1);
        QVERIFY(counting.createKeyCalls() > 0);
        QCOMPARE(navigators(), 1);
        // The dialog and the video information need the prepared interface too, but must use the
        // one already there: the count stays at 1.
        manager->settingsDialog();
        manager->videoInformation();
        QCOMPARE(prepared, 1);
    }

    void isOneObjectAnsweringTheInterface()
    {
        core::SettingsManagerFactory factory(services());
        void* first = nullptr;
        void* second = nullptr;
        QCOMPARE(factory.CreateInstance(nullptr, com::IID_IQuorSettingsManager, &first), com::S_OK);
        QCOMPARE(factory.CreateInstance(nullptr, com::IID_IUnknown, &second), com::S_OK);
        QCOMPARE(first, second);
        // The second interface is the same object's: its IUnknown is the first's.
        void* extended = nullptr;
        QCOMPARE(factory.CreateInstance(nullptr, com::IID_IQuorSettingsManager2, &extended), com::S_OK);
        // The interface pointer is compared after a cast to the same base, because an object with
        // several bases may have a different address for each of them.
        QCOMPARE(extended, static_cast<void*>(static_cast<com::IQuorSettingsManager2*>(manager_)));
        void* identity = nullptr;
        // By the rules of COM, asking any interface of an object for IUnknown gives the same
        // pointer. This is how a caller can tell that both interfaces belong to one object.
        QCOMPARE(static_cast<com::IQuorSettingsManager2*>(extended)->QueryInterface(com::IID_IUnknown, &identity),
                 com::S_OK);
        QCOMPARE(identity, first);
        // Starts as a non-null pointer, so the null found afterwards proves that the refused call
        // cleared its output. The unknown interface below is checked in the same way.
        void* aggregated = &first;
        QCOMPARE(factory.CreateInstance(static_cast<com::IQuorSettingsManager*>(manager_), com::IID_IUnknown,
                                        &aggregated),
                 com::CLASS_E_NOAGGREGATION);
        QVERIFY(aggregated == nullptr);
        void* other = &first;
        QCOMPARE(manager_->QueryInterface(QStringLiteral("{00000000-0000-0000-0000-000000000001}"), &other),
                 com::E_NOINTERFACE);
        QVERIFY(other == nullptr);
        QVERIFY(manager_->inherits("IQuorSettingsManager"));
        QCOMPARE(manager_->metaObject()->className(), "SettingsManager");
        QVERIFY(qobject_cast<com::IQuorSettingsManager*>(manager_) != nullptr);
    }

    void decoderSettingsOutputs_data()
    {
        QTest::addColumn<quint32>("warmthFilter");
        QTest::addColumn<quint32>("warmthStrength");
        QTest::addColumn<quint32>("deblockMask");
        QTest::addColumn<quint32>("deringMask");
        QTest::addColumn<int>("output7");
        QTest::addColumn<int>("output14");
        // Output 14 is the number of bits set in both masks together: 15 has four and 3 has two,
        // which makes 6. The third row has 5 twice, binary 101 with two bits each, so 4; the
        // highest bit alone would not give that. Output 7 is the strength, or 0 while the filter
        // is off.
        QTest::newRow("warmth off hides its strength") << 0u << 5u << 15u << 3u << 0 << 6;
        QTest::newRow("warmth on shows its strength") << 1u << 5u << 1u << 0u << 5 << 1;
        QTest::newRow("gapped masks count their bits") << 1u << 0u << 5u << 5u << 0 << 4;
    }
    void decoderSettingsOutputs()
    {
        QFETCH(quint32, warmthFilter);
        QFETCH(quint32, warmthStrength);
        QFETCH(quint32, deblockMask);
        QFETCH(quint32, deringMask);
        QFETCH(int, output7);
        QFETCH(int, output14);
        storeDword(SettingsStore::decoderKey, "Warmth Filter", warmthFilter);
        storeDword(SettingsStore::decoderKey, "Warmth Strength", warmthStrength);
        storeDword(SettingsStore::decoderKey, "Deblock PP Level", deblockMask);
        storeDword(SettingsStore::decoderKey, "Dering PP Level", deringMask);
        storeDword(SettingsStore::decoderKey, "AspectRatio_X", 16);
        storeDword(SettingsStore::decoderKey, "Support Generic Mpeg-4", 1);

        // The values are read again at every call, so the existing manager sees them.
        com::DecoderSettingsValues values{};
        // Starts as false, so that true can only come from the call.
        bool filled = false;
        QCOMPARE(manager_->GetDecoderSettings(values, &filled), com::S_OK);
        QVERIFY(filled);
        QCOMPARE(values[0], 16);
        QCOMPARE(values[5], int(warmthFilter));
        // Outputs are numbered from 1 and the array from 0: output 7 is values[6], output 14 is
        // values[13].
        QCOMPARE(values[6], output7);
        QCOMPARE(values[13], output14);
        QCOMPARE(values[16], 1);
    }

    void decoderSettingsUnreadableLeaveTheOutputs()
    {
        testing::UnreachableRegistry unreachable;
        SettingsManager::destroyInstance();
        SettingsManager* manager = SettingsManager::instance({unreachable.get(), nullptr, nullptr, eventScope_});
        com::DecoderSettingsValues values;
        // A value the manager would not produce by itself. It is still there after the call, so a
        // failed read leaves the caller's numbers untouched, and the flag rather than the return
        // code tells of the failure.
        values.fill(-7);
        bool filled = true;
        QCOMPARE(manager->GetDecoderSettings(values, &filled), com::S_OK);
        QVERIFY(!filled);
        QCOMPARE(values[13], -7);
        // Ends the manager before the local registry it points to goes out of scope; cleanup()
        // would be too late.
        SettingsManager::destroyInstance();
    }

    void preferredLanguages_data()
    {
        QTest::addColumn<quint32>("useDefaults");
        QTest::addColumn<quint32>("audioId");
        QTest::addColumn<quint32>("subtitleId");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QString>("subtitle");
        // The ids are indexes into a table of language codes: 24 gives EN, 21 gives DE, 0 gives AA
        // and 135 the last, ZU. An index outside the table, such as 136 or 0xFFFFFFFF read as -1,
        // gives an empty code and does not disturb the other language in the same row.
        QTest::newRow("switched off") << 0u << 24u << 21u << ""
                                      << "";
        QTest::newRow("switched on") << 1u << 24u << 21u << "EN"
                                     << "DE";
        QTest::newRow("withdrawn code") << 1u << 48u << 0u << "IN"
                                        << "AA";
        QTest::newRow("index past the table") << 1u << 136u << 135u << ""
                                              << "ZU";
        QTest::newRow("negative index") << 1u << 0xFFFFFFFFu << 52u << ""
                                        << "JA";
    }
    void preferredLanguages()
    {
        QFETCH(quint32, useDefaults);
        QFETCH(quint32, audioId);
        QFETCH(quint32, subtitleId);
        QFETCH(QString, audio);
        QFETCH(QString, subtitle);
        endManager();
        storeDword(SettingsStore::preferencesKey, "UseAudioDefaults", useDefaults);
        storeDword(SettingsStore::preferencesKey, "AudioDefaultId", audioId);
        storeDword(SettingsStore::preferencesKey, "SubtitleDefaultId", subtitleId);
        SettingsManager* manager = freshManager();
        // Filled beforehand, so an expected empty result proves that the call wrote one. The
        // second call likewise has to overwrite the audio code.
        QString code = QStringLiteral("unchanged");
        QCOMPARE(manager->GetDefaultAudioLanguage(&code), com::S_OK);
        QCOMPARE(code, audio);
        QCOMPARE(manager->GetDefaultSubtitleLanguage(&code), com::S_OK);
        QCOMPARE(code, subtitle);
    }

    void commandIsReadAndClearedTogether()
    {
        // Both outputs start with values that must not survive: with nothing pending the call
        // still succeeds and resets them to an empty word and 0.
        QString command = QStringLiteral("stale");
        std::int32_t argument = 99;
        QCOMPARE(manager_->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(command, QString());
        QCOMPARE(argument, 0);

        // Nothing is posted while no demultiplexer is registered.
        QVERIFY(!manager_->session().postCommand(QStringLiteral("SET_CHAPTER"), 3));
        QString eventName;
        // The client is told the bare name; the scope is added by whoever opens the event, as the
        // next line does.
        QCOMPARE(manager_->RegisterDemux(&eventName, getpid()), com::S_OK);
        QCOMPARE(eventName, QStringLiteral("QUOR_DEMUX"));
        auto demux = platform::NamedEvent::create(eventScope_, "QUOR_DEMUX");
        QVERIFY(demux.isOpen());

        QVERIFY(manager_->session().postCommand(QStringLiteral("SET_CHAPTER"), 3));
        // The second post has the same word and replaces the first, so one fetch returns 5 and the
        // next finds nothing.
        QVERIFY(manager_->session().postCommand(QStringLiteral("SET_CHAPTER"), 5));
        QCOMPARE(demux.wait(std::chrono::milliseconds(2000)), platform::NamedEvent::WaitResult::Signalled);
        QCOMPARE(manager_->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(command, QStringLiteral("SET_CHAPTER"));
        QCOMPARE(argument, 5);
        // The fetch above removed the command together with its argument; a second fetch must not
        // see either of them again.
        QCOMPARE(manager_->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(command, QString());
        QCOMPARE(argument, 0);

        // A navigator word takes the earlier argument; both reach the client.
        QVERIFY(manager_->session().postCommand(QStringLiteral("SET_MENU"), 8));
        QVERIFY(manager_->session().postWord(QStringLiteral("SELECT")));
        QCOMPARE(manager_->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(command, QStringLiteral("SET_MENU"));
        QCOMPARE(argument, 8);
        QCOMPARE(manager_->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(command, QStringLiteral("SELECT"));
        QCOMPARE(argument, 8);
    }

    // Without a runtime directory, and with a temporary directory that is
    // none, the events cannot be had anywhere: the log says where and why.
    void eventThatCannotBeMadeIsLoggedWithItsReason()
    {
        // A plain file set as the temporary directory makes every path below it fail with "Not a
        // directory". It has to stay open for the whole test, since it is removed when the object
        // goes.
        QTemporaryFile notADirectory;
        QVERIFY(notADirectory.open());
        // The log names the resolved path, which differs from the file's own name when the
        // temporary directory is reached through a symbolic link.
        const QString place = QFileInfo(notADirectory.fileName()).canonicalFilePath();
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        // Whether a variable was set is kept separately, because qgetenv() returns an empty value
        // both for an unset variable and for an empty one.
        const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", place.toLocal8Bit());
        // Runs on every way out, including the early return of a failing check, so the following
        // tests get their environment back.
        const auto restore = qScopeGuard([&] {
            hadRuntime ? qputenv("XDG_RUNTIME_DIR", runtime) : qunsetenv("XDG_RUNTIME_DIR");
            hadTemporary ? qputenv("TMPDIR", temporary) : qunsetenv("TMPDIR");
        });

        const test::SessionLog log;
        QString eventName;
        QCOMPARE(manager_->RegisterDemux(&eventName, getpid()), com::S_OK);
        QCOMPARE(log.lines(), QStringList(QStringLiteral("cannot make the event QUOR_DEMUX at %1: Not a directory; the "
                                                         "player's demultiplexer is registered but never woken")
                                              .arg(place)));
        // The missing event does not undo the registration: the client gets S_OK and counts as
        // registered, so commands can still be posted and fetched.
        QVERIFY(manager_->session().isRegistered(model::ClientKind::Demultiplexer));
    }

    // Each post is "WORD ARGUMENT" (a command) or "WORD" (a navigator word);
    // each delivery "WORD ARGUMENT", in the order of the fetches.
    void pendingCommandsReachTheClientOneByOne_data()
    {
        QTest::addColumn<QStringList>("posts");
        QTest::addColumn<QStringList>("deliveries");
        QTest::newRow("chapter 3 then 5 leaves 5")
            << QStringList{"SET_CHAPTER 3", "SET_CHAPTER 5"} << QStringList{"SET_CHAPTER 5"};
        QTest::newRow("audio then subtitle both arrive") << QStringList{"SET_AUDIO_TRACK 3", "SET_SUBTITLE_TRACK 1"}
                                                         << QStringList{"SET_AUDIO_TRACK 3", "SET_SUBTITLE_TRACK 1"};
        // The new chapter command does not take over the place of the old one. Chapter 3 is
        // dropped, audio 2 moves to the front and chapter 5 is put behind it.
        QTest::newRow("a replaced command moves to the end")
            << QStringList{"SET_CHAPTER 3", "SET_AUDIO_TRACK 2", "SET_CHAPTER 5"}
            << QStringList{"SET_AUDIO_TRACK 2", "SET_CHAPTER 5"};
        // Replacement goes by the word and not by the subject: both commands concern audio, yet
        // their words differ, so both are delivered.
        QTest::newRow("track then off of one kind") << QStringList{"SET_AUDIO_TRACK 2", "SET_AUDIO_OFF 0"}
                                                    << QStringList{"SET_AUDIO_TRACK 2", "SET_AUDIO_OFF 0"};
        QTest::newRow("word takes the newest argument") << QStringList{"SET_CHAPTER 4", "SET_MENU 8", "SELECT"}
                                                        << QStringList{"SET_CHAPTER 4", "SET_MENU 8", "SELECT 8"};
        QTest::newRow("word with nothing pending") << QStringList{"UP"} << QStringList{"UP 0"};
        // DOWN first takes 8 from SET_MENU. After SET_CHAPTER 4 the second DOWN takes 4 and
        // replaces the first, so it arrives last and with the newer argument.
        QTest::newRow("repeated word replaced") << QStringList{"SET_MENU 8", "DOWN", "SET_CHAPTER 4", "DOWN"}
                                                << QStringList{"SET_MENU 8", "SET_CHAPTER 4", "DOWN 4"};
    }
    void pendingCommandsReachTheClientOneByOne()
    {
        QFETCH(QStringList, posts);
        QFETCH(QStringList, deliveries);
        QString eventName;
        manager_->RegisterDemux(&eventName, getpid());
        // Opened before the posts, so that the wake-ups they cause can be counted by waiting on
        // it.
        auto demux = platform::NamedEvent::create(eventScope_, "QUOR_DEMUX");
        QVERIFY(demux.isOpen());
        for (const QString& post : posts) {
            const QStringList parts = post.split(QLatin1Char(' '));
            // One part means a navigator word without an argument of its own; two mean a command.
            // Both kinds of post report success, which is checked here.
            QVERIFY(parts.size() == 1 ? manager_->session().postWord(parts[0])
                                      : manager_->session().postCommand(parts[0], parts[1].toInt()));
        }
        // A client that fetches once per wake-up receives every command.
        QStringList fetched;
        // Each wait uses up one wake-up and is followed by one fetch, so the manager has to signal
        // again as long as commands remain. If a wake-up failed to come, the wait would time out
        // and the shorter list would fail the comparison below.
        while (demux.wait(std::chrono::milliseconds(2000)) == platform::NamedEvent::WaitResult::Signalled) {
            QString command;
            std::int32_t argument = -1;
            QCOMPARE(manager_->GetCommand(&command, &argument), com::S_OK);
            QVERIFY2(!command.isEmpty(), "woken with nothing pending");
            fetched << QStringLiteral("%1 %2").arg(command).arg(argument);
            // Stops as soon as everything expected has arrived; one more wait would only spend its
            // two seconds.
            if (fetched.size() == deliveries.size()) {
                break;
            }
        }
        QCOMPARE(fetched, deliveries);
        // Nothing is left, and no wake-up either.
        QCOMPARE(demux.wait(std::chrono::milliseconds(0)), platform::NamedEvent::WaitResult::TimedOut);
        QString command = QStringLiteral("stale");
        std::int32_t argument = 99;
        QCOMPARE(manager_->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(command, QString());
        QCOMPARE(argument, 0);
    }

    void fileSizeHalvesAreUnsigned_data()
    {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<quint64>("bytes");
        QTest::newRow("small") << 0 << 1000 << quint64(1000);
        // The interface passes signed 32-bit halves, so 2 GiB arrives as -2147483648 and 4 GiB
        // less one byte as -1. The low half has to be read as unsigned before joining; with its
        // sign extended it would spill into the high half. The last row is 1 * 4294967296 + 5.
        QTest::newRow("exactly 2 GiB") << 0 << int(0x80000000u) << quint64(0x80000000u);
        QTest::newRow("just under 4 GiB") << 0 << -1 << quint64(0xFFFFFFFFu);
        QTest::newRow("above 4 GiB") << 1 << 5 << ((quint64(1) << 32) + 5);
    }
    void fileSizeHalvesAreUnsigned()
    {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(quint64, bytes);
        QCOMPARE(manager_->SetFileSize(high, low), com::S_OK);
        QCOMPARE(manager_->session().fileSize(), bytes);
    }

    void reportsKeepNamesAsReported()
    {
        // A null text is kept as "no value", apart from any text the client did send. Both reports
        // carry id 7 and both stay in the list, so ids are not used to drop duplicates.
        QCOMPARE(manager_->AddAudioTrack(7, QString(), QStringLiteral("en")), com::S_OK);
        QCOMPARE(manager_->AddAudioTrack(7, QStringLiteral("Kommentar \u00e4 \u0416 \U0001F3B5"), QString()),
                 com::S_OK);
        // U+0165 has the low byte 0x65, the letter e, so this tag is stored as "en".
        QCOMPARE(manager_->AddSubtitleTrack(8, QStringLiteral("한국어"), QStringLiteral("\u0165n")), com::S_OK);
        QCOMPARE(manager_->AddChapter(1, QStringLiteral("第一章 \u2013 出発")), com::S_OK);
        QCOMPARE(manager_->AddMenu(2, QStringLiteral("Главное меню")), com::S_OK);
        // A copy taken at this moment. The check after ClearContents() therefore asks the session
        // anew and does not use this one.
        const model::SessionContents contents = manager_->session().contents();
        QCOMPARE(contents.audioTracks.size(), 2);
        QVERIFY(!contents.audioTracks[0].name.has_value());
        QCOMPARE(*contents.audioTracks[0].language, QByteArray("en"));
        QCOMPARE(*contents.audioTracks[1].name, QStringLiteral("Kommentar \u00e4 \u0416 \U0001F3B5"));
        QVERIFY(!contents.audioTracks[1].language.has_value());
        QCOMPARE(*contents.subtitleTracks[0].name, QStringLiteral("한국어"));
        // Languages are compared as 8-bit texts, each unit keeping its low byte.
        QCOMPARE(*contents.subtitleTracks[0].language, QByteArray("en"));
        QCOMPARE(*contents.chapters[0].name, QStringLiteral("第一章 \u2013 出発"));
        QCOMPARE(*contents.menus[0].name, QStringLiteral("Главное меню"));

        QCOMPARE(manager_->ClearContents(), com::S_OK);
        QCOMPARE(manager_->session().contents().audioTracks.size(), 0);
    }

    void reportsBeyondTheBoundsAreDroppedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("audio tracks") << QStringLiteral("audio tracks");
        QTest::newRow("subtitle tracks") << QStringLiteral("subtitle tracks");
        QTest::newRow("menus") << QStringLiteral("menus");
        QTest::newRow("chapters") << QStringLiteral("chapters");
    }
    void reportsBeyondTheBoundsAreDroppedOnce()
    {
        QFETCH(QString, kind);
        const qsizetype bound = model::SessionState::maxListEntries;
        // The kind chooses the call, and whatever is not one of the first three means chapters.
        // The same text is later looked for in the log line, so the row values have to match the
        // manager's wording.
        auto add = [this, &kind](std::int32_t id) {
            const QString name = QStringLiteral("entry %1").arg(id);
            if (kind == QLatin1String("audio tracks")) {
                manager_->AddAudioTrack(id, name, QStringLiteral("en"));
            } else if (kind == QLatin1String("subtitle tracks")) {
                manager_->AddSubtitleTrack(id, name, QStringLiteral("en"));
            } else if (kind == QLatin1String("menus")) {
                manager_->AddMenu(id, name);
            } else {
                manager_->AddChapter(id, name);
            }
        };
        auto count = [this, &kind] {
            const model::SessionContents contents = manager_->session().contents();
            return kind == QLatin1String("audio tracks")      ? contents.audioTracks.size()
                   : kind == QLatin1String("subtitle tracks") ? contents.subtitleTracks.size()
                   : kind == QLatin1String("menus")           ? contents.menus.size()
                                                              : contents.chapters.size();
        };
        auto lastName = [this, &kind] {
            const model::SessionContents contents = manager_->session().contents();
            // last() needs a list that is not empty, so this is called only after entries have
            // been added.
            const std::optional<QString> name = kind == QLatin1String("audio tracks") ? contents.audioTracks.last().name
                                                : kind == QLatin1String("subtitle tracks")
                                                    ? contents.subtitleTracks.last().name
                                                : kind == QLatin1String("menus") ? contents.menus.last().name
                                                                                 : contents.chapters.last().name;
            return name.value_or(QString());
        };

        const test::SessionLog log;
        // Fifty entries too many. Ids start at 0, so the last one to fit is bound - 1: the list
        // keeps the earliest reports and drops the later ones.
        for (std::int32_t id = 0; id < bound + 50; ++id) {
            add(id);
        }
        QCOMPARE(count(), bound);
        QCOMPARE(lastName(), QStringLiteral("entry %1").arg(bound - 1));
        // One line for the kind, not one per dropped entry.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().contains(kind), qPrintable(log.lines().first()));

        // A new movie may fill its lists again, and is told about once more.
        manager_->ClearContents();
        for (std::int32_t id = 0; id < bound + 2; ++id) {
            add(id);
        }
        QCOMPARE(count(), bound);
        QCOMPARE(log.lines().size(), 2);
    }

    void longNamesAreCutWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        // The bound counts QString units of 16 bits, not characters; the musical note below takes
        // two of them.
        const qsizetype bound = model::SessionState::maxNameLength;
        const QString pair = QStringLiteral("\U0001F3B5");
        QTest::newRow("at the bound") << QString(bound, u'a') << QString(bound, u'a');
        QTest::newRow("one past the bound") << QString(bound + 1, u'\u0416') << QString(bound, u'\u0416');
        // The letter is not ASCII, so a bound applied to encoded bytes would cut this name much
        // earlier.
        QTest::newRow("a pair across the bound")
            << QString(bound - 1, u'a') + pair + QStringLiteral("b") << QString(bound - 1, u'a');
        QTest::newRow("a pair just inside the bound")
            << QString(bound - 2, u'a') + pair + QStringLiteral("b") << QString(bound - 2, u'a') + pair;
        // 1 << 19 is 524288 units of two bytes each, one megabyte of text.
        QTest::newRow("a megabyte") << QString(1 << 19, u'x') << QString(bound, u'x');
    }
    void longNamesAreCutWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        // The language has a bound of its own, and ten units more are cut to exactly that length.
        const QString language(model::SessionState::maxLanguageLength + 10, u'e');
        manager_->AddAudioTrack(1, name, language);
        manager_->AddSubtitleTrack(2, name, QStringLiteral("en"));
        manager_->AddMenu(3, name);
        manager_->AddChapter(4, name);
        const model::SessionContents contents = manager_->session().contents();
        QCOMPARE(*contents.audioTracks[0].name, kept);
        QCOMPARE(*contents.subtitleTracks[0].name, kept);
        QCOMPARE(*contents.menus[0].name, kept);
        QCOMPARE(*contents.chapters[0].name, kept);
        QCOMPARE(contents.audioTracks[0].language->size(), model::SessionState::maxLanguageLength);
    }

    void longTitleIsCutWhole()
    {
        const qsizetype bound = model::SessionState::maxTitleLength;
        // The note would begin on the last free unit and need one more. It is dropped whole, which
        // leaves bound - 1 letters and no half of a pair at the end.
        manager_->SetTitle(QString(bound - 1, u'a') + QStringLiteral("\U0001F3B5") + QString(1 << 19, u'x'));
        QCOMPARE(manager_->session().title(), QString(bound - 1, u'a'));
        manager_->SetTitle(QString(bound, u'\u0416'));
        QCOMPARE(manager_->session().title(), QString(bound, u'\u0416'));
    }

    void emptyMetadataIsKept()
    {
        // Something has to be there first, so that the empty value is seen to replace it and is
        // not taken as "no change".
        QCOMPARE(manager_->SetMetadata(QByteArray("old")), com::S_OK);
        QCOMPARE(manager_->SetMetadata(QByteArray()), com::S_OK);
        QCOMPARE(manager_->session().metadata(), QByteArray());
    }

    void trayIconFollowsTheClients()
    {
        QString name;
        const std::int64_t self = getpid();
        // The decoder registers twice and all calls name the same process, which is listed once.
        manager_->RegisterDecoder(&name, std::int32_t(self));
        manager_->RegisterDemux(&name, std::int32_t(self));
        manager_->RegisterDecoder(&name, std::int32_t(self));
        drainEvents();
        QVERIFY(manager_->isTrayIconShown());
        QCOMPARE(manager_->session().clientProcessIds(), std::vector<std::int64_t>{self});

        manager_->SetTitle(QStringLiteral("Movie"));
        // One call ends the decoder's registration although it was made twice: registrations are a
        // state and are not counted. The demultiplexer is still there, so icon and title stay.
        manager_->UnregisterDecoder();
        drainEvents();
        QVERIFY(manager_->isTrayIconShown());
        QCOMPARE(manager_->session().title(), QStringLiteral("Movie"));

        // Gives the session something to lose: when the last client leaves, title and lists are
        // both emptied.
        manager_->AddMenu(1, QStringLiteral("Main"));
        manager_->UnregisterDemux();
        drainEvents();
        QVERIFY(!manager_->isTrayIconShown());
        QCOMPARE(manager_->session().title(), QString());
        QCOMPARE(manager_->session().contents().menus.size(), 0);
    }

    // A decoder that goes saves only what this server changed and has not
    // saved yet (here: a change whose save is still waiting), over the record
    // as it stands: a value that quorreg or another session saved since the
    // server read the record survives.
    void unregisteringTheDecoderKeepsWhatOthersSaved()
    {
        QString name;
        manager_->RegisterDecoder(&name, getpid());
        model::DecoderSettings changed = manager_->settings().decoderSettings();
        changed.contrast = 9;
        // Changes the settings inside the manager while their save is still outstanding. The two
        // values written next go past the manager, straight into the registry, as another program
        // would write them.
        manager_->settings().setDecoderSettings(changed);
        storeDword(SettingsStore::decoderKey, "Brightness", 5);
        storeDword(SettingsStore::decoderKey, "Disable Logo", 1);

        // The save happens within this call, as the registry is read right afterwards without
        // sending posted events.
        manager_->UnregisterDecoder();
        auto stored = [this](const char* valueName) {
            platform::RegistryKey key;
            registry_->openKey(platform::Hive::CurrentUser, SettingsStore::decoderKey, platform::Access::Read, key);
            return registry_->queryValue(key, valueName, 4).data;
        };
        // Had the manager written back its whole record, its older brightness would have replaced
        // this 5. The merge keeps both foreign values and adds the changed contrast.
        QCOMPARE(stored("Brightness"), platform::dwordBytes(5));
        QCOMPARE(stored("Disable Logo"), platform::dwordBytes(1));
        QCOMPARE(stored("Contrast"), platform::dwordBytes(9));
    }

    void playbackConfigurationAnswersWhenTheDialogCloses()
    {
        int answered = 0;
        // Starts as true, so the check fails as well if the dialog was never shown and the code
        // that clears it never ran.
        bool answeredWhileOpen = true;
        QCOMPARE(manager_->ShowPlaybackConfiguration([&answered] { ++answered; }), com::S_OK);
        QCOMPARE(answered, 0);
        SettingsImpl& dialog = manager_->settingsDialog();
        // Arranged before the events are sent, because the dialog is shown and has to be closed
        // again within drainEvents().
        quor::test::whenShown(&dialog, [&] {
            answeredWhileOpen = answered != 0;
            dialog.reject();
        });
        drainEvents();
        QVERIFY(!answeredWhileOpen);
        // Exactly one answer: the callback has run when the dialog is closed, and it is not called
        // again.
        QCOMPARE(answered, 1);
    }

    void applyingSettingsWakesTheDecoder()
    {
        QString name;
        manager_->RegisterDecoder(&name, getpid());
        auto decoder = platform::NamedEvent::create(eventScope_, "QUOR_DECODER");
        // postEvent() takes over the event and deletes it after delivery, so it must be made with
        // new.
        QCoreApplication::postEvent(manager_, new QEvent(QEvent::Type(1007)));
        drainEvents();
        QCOMPARE(decoder.wait(std::chrono::milliseconds(2000)), platform::NamedEvent::WaitResult::Signalled);
        platform::RegistryKey key;
        QCOMPARE(
            registry_->openKey(platform::Hive::CurrentUser, SettingsStore::decoderKey, platform::Access::Read, key),
            platform::RegStatus::Ok);
        // The test stored no such value beforehand; finding 15 shows that the manager wrote its
        // settings to the registry and did not only wake the decoder.
        QCOMPARE(registry_->queryValue(key, "Deblock PP Level", 4).data, platform::dwordBytes(15));
    }

    void lastReleaseEndsTheObject()
    {
        void* object = nullptr;
        // This takes the first counted reference, AddRef() the second. The pointer init() got from
        // instance() is not counted, which is why two releases bring the count to 0.
        QCOMPARE(manager_->QueryInterface(com::IID_IUnknown, &object), com::S_OK);
        QCOMPARE(manager_->AddRef(), 2);
        QCOMPARE(manager_->Release(), 1);
        // Becomes null when the object is deleted, which is the one way to see the deletion
        // without touching a deleted object.
        QPointer<SettingsManager> watched(manager_);
        QCOMPARE(manager_->Release(), 0);
        // The instance is given up at once, while the object itself still waits for its deletion.
        QVERIFY(SettingsManager::instance() == nullptr);
        // The release asked the event loop to end, and the object goes with it.
        QCOMPARE(runEventLoop(10000), 0);
        // Deferred deletions are not carried out by a plain sendPostedEvents() outside an event
        // loop; they have to be asked for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
        // The next request makes a new object.
        QVERIFY(SettingsManager::instance(services()) != nullptr);
    }

    void bothClientsCallingFromSeveralThreads()
    {
        // Run under ThreadSanitizer. Calls of both clients arrive together
        // while the GUI thread posts commands: nothing may be lost or torn.
        QString name;
        // Without a registered demultiplexer the posts below would be refused and the clients
        // would fetch nothing.
        manager_->RegisterDemux(&name, getpid());
        constexpr int perThread = 300;
        std::atomic<bool> torn{false};
        std::vector<std::thread> clients;
        for (int t = 0; t < 4; ++t) {
            clients.emplace_back([this, t, &torn] {
                for (int i = 0; i < perThread; ++i) {
                    // Gives each report a number of its own, from 0 to 1199 over the four threads
                    // of 300 rounds.
                    const std::int32_t id = t * perThread + i;
                    // Threads 0 and 2 report tracks and titles; threads 1 and 3 report chapters,
                    // fetch commands and read the decoder settings.
                    if (t % 2 == 0) {
                        manager_->AddAudioTrack(id, QStringLiteral("track"), QStringLiteral("en"));
                        manager_->SetTitle(QStringLiteral("title %1").arg(id));
                    } else {
                        manager_->AddChapter(id, QStringLiteral("chapter"));
                        QString command;
                        std::int32_t argument = 0;
                        manager_->GetCommand(&command, &argument);
                        // Every command is posted with its own number as argument.
                        if (!command.isEmpty() && command != QStringLiteral("SET_CHAPTER %1").arg(argument)) {
                            torn = true;
                        }
                        com::DecoderSettingsValues values{};
                        bool filled = false;
                        manager_->GetDecoderSettings(values, &filled);
                    }
                }
            });
        }
        for (int i = 0; i < 2 * perThread; ++i) {
            manager_->session().postCommand(QStringLiteral("SET_CHAPTER %1").arg(i), i);
        }
        // The threads use the flag and the manager by reference, so they must have ended before
        // either is examined or goes away.
        for (auto& client : clients) {
            client.join();
        }
        QVERIFY(!torn);
        const model::SessionContents contents = manager_->session().contents();
        // Two threads with 300 reports each make 600 entries per kind. The session's bound for a
        // list must not be lower than that, or the sum would not come out.
        QCOMPARE(contents.audioTracks.size(), 2 * perThread);
        QCOMPARE(contents.chapters.size(), 2 * perThread);
        QVERIFY(manager_->session().title().startsWith(QStringLiteral("title ")));
    }

    void lastServerLockEndsTheEventLoop()
    {
        core::SettingsManagerFactory factory(services());
        // Locks are counted: two are taken, and after the first release one still holds the
        // server. No client holds a reference here, so the last release alone is enough to end the
        // loop.
        QCOMPARE(factory.LockServer(true), com::S_OK);
        QCOMPARE(factory.LockServer(true), com::S_OK);
        QCOMPARE(factory.LockServer(false), com::S_OK);
        QCOMPARE(runEventLoop(300), 2); // one lock remains
        QCOMPARE(factory.LockServer(false), com::S_OK);
        QCOMPARE(runEventLoop(10000), 0);
    }

    void serverLivesWhileALockOrAReferenceIsHeld()
    {
        // A player holds its reference while another peer locks and unlocks
        // the server: the player is still served.
        core::SettingsManagerFactory factory(services());
        void* object = nullptr;
        // The factory hands out the same object as manager_, with one reference counted for the
        // caller.
        QCOMPARE(factory.CreateInstance(nullptr, com::IID_IQuorSettingsManager, &object), com::S_OK);
        QCOMPARE(factory.LockServer(true), com::S_OK);
        QCOMPARE(factory.LockServer(false), com::S_OK);
        // The lock count is back at 0, but the reference taken above still holds the server; the
        // loop runs until the fallback ends it with 2.
        QCOMPARE(runEventLoop(300), 2);

        // The player lets go while a lock is held: the lock keeps the server.
        QCOMPARE(factory.LockServer(true), com::S_OK);
        // The result 0 shows that the factory counted just one reference. This would end the
        // server if the lock taken before it were not held.
        QCOMPARE(manager_->Release(), 0);
        QCOMPARE(runEventLoop(300), 2);
        QCOMPARE(factory.LockServer(false), com::S_OK);
        QCOMPARE(runEventLoop(10000), 0);
    }

    void clientProcessGoneEndsTheEventLoop()
    {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // _exit() leaves the child at once. With exit() or a return, the copied test program
            // would run its own cleanup or go on with the remaining tests.
            _exit(0);
        }
        QString name;
        // The child has not been waited for yet, so its process id cannot have been given to
        // another process even if it has already ended.
        manager_->RegisterDemux(&name, child);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);

        // Nobody unregisters the client; the manager notices by itself that the process is gone.
        // The ten seconds are only an upper limit, as the loop returns as soon as it is ended.
        QCOMPARE(runEventLoop(10000), 0);
    }
};

QTEST_MAIN(SettingsManagerTest)
#include "SettingsManagerTest.moc"
