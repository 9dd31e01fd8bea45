// The settings dialog opened from the tray and for a client: its caption and
// pages, what an OK stores (only what the user changed, saved once) and applies,
// what Cancel leaves, and that the program waits for it when the player ends.

#include "core/SettingsManager.h"
#include "model/SettingsStore.h"
#include "platform/NamedEvent.h"
#include "platform/registry/Registry.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/FaultyRegistry.h"
#include "support/ManagerUnderTest.h"
#include "support/WhenShown.h"
#include "tray/TrayMenus.h"
#include "windows/MenuNavigator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace quor;

class SettingsManagerDialogTest : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole run, and init() hands the same file path to each fixture.
    QTemporaryDir dir_;
    std::unique_ptr<test::ManagerUnderTest> fixture_;
    SettingsManager* manager_ = nullptr;

    std::optional<std::uint32_t> stored(const char* keyPath, const char* name)
    {
        platform::RegistryKey key;
        platform::Registry& registry = fixture_->registry();
        if (registry.openKey(platform::Hive::CurrentUser, keyPath, platform::Access::Read, key) !=
            platform::RegStatus::Ok)
            return std::nullopt;
        const auto answer = registry.queryValue(key, name, 4);
        if (answer.status != platform::RegStatus::Ok || answer.data.size() != 4)
            return std::nullopt;
        return static_cast<std::uint32_t>(answer.data[0]) | static_cast<std::uint32_t>(answer.data[1]) << 8 |
               static_cast<std::uint32_t>(answer.data[2]) << 16 | static_cast<std::uint32_t>(answer.data[3]) << 24;
    }
    template <typename T> T* control(const char* name)
    {
        return manager_->settingsDialog().findChild<T*>(QString::fromLatin1(name));
    }
    // Decoder values written as another program (quorreg, say) writes them:
    // through a registry of its own on the same file.
    void writeAsAnotherProgram(const QMap<QString, std::uint32_t>& values,
                               std::string_view path = model::SettingsStore::decoderKey)
    {
        auto other = platform::openSqliteRegistry(dir_.filePath("registry.sqlite3").toStdString());
        platform::RegistryKey key;
        QCOMPARE(other->createKey(platform::Hive::CurrentUser, path, model::SettingsStore::keyClass, key),
                 platform::RegStatus::Ok);
        for (auto it = values.begin(); it != values.end(); ++it)
            QCOMPARE(other->setValue(key, it.key().toStdString(), platform::ValueType::Dword,
                                     platform::dwordBytes(it.value())),
                     platform::RegStatus::Ok);
    }
    // Runs the application's event loop as the program does: 0 when the code
    // under test ended it, 2 when it was still running after `ms`.
    static int runEventLoop(int ms)
    {
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        fallback.start(ms);
        return QCoreApplication::exec();
    }
    // A player's process: it lives until the test ends it.
    static std::unique_ptr<QProcess> startPlayerProcess()
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("sleep"), {QStringLiteral("120")});
        if (!process->waitForStarted())
            qFatal("no sleep");
        return process;
    }
    void wakeUpsDrained(platform::NamedEvent& event)
    {
        while (event.wait(std::chrono::milliseconds(0)) == platform::NamedEvent::WaitResult::Signalled) {
        }
    }

private slots:
    // The decoder is registered under the test's own process id, which stays alive for as long as
    // the test runs.
    void init()
    {
        fixture_ = std::make_unique<test::ManagerUnderTest>(dir_.filePath("registry.sqlite3"));
        manager_ = fixture_->start();
        QString name;
        manager_->RegisterDecoder(&name, getpid());
    }
    // manager_ is not to be used from here until init() sets it again.
    void cleanup() { fixture_.reset(); }

    // All three entries are expected to open the same dialog with the same caption and pages.
    void acceptedRunStoresAndApplies_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("toolbar settings") << "toolbar";
        QTest::newRow("audio settings") << "audio";
        QTest::newRow("subtitles settings") << "subtitles";
    }

    void acceptedRunStoresAndApplies()
    {
        QFETCH(QString, entry);
        QString name;
        manager_->RegisterDemux(&name, getpid());
        // The audio and subtitles menus, which hold two of the entries tried here, are built from
        // reported tracks, so one of each kind is reported first.
        manager_->AddAudioTrack(1, QStringLiteral("A"), QStringLiteral("xx"));
        manager_->AddSubtitleTrack(1, QStringLiteral("S"), QStringLiteral("xx"));
        manager_->ContentsComplete();
        QCoreApplication::sendPostedEvents();
        // Checks the starting state, so that the opposite check at the end proves that the dialog
        // changed the flag.
        QVERIFY(manager_->navigator().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        auto decoder = platform::NamedEvent::create(fixture_->eventScope(), SettingsManager::decoderEventName);
        wakeUpsDrained(decoder);

        QString caption;
        QStringList tabs;
        SettingsImpl& dialog = manager_->settingsDialog();
        // Armed before the entry is triggered, because the dialog is closed again by the time
        // control returns here. The caption and tab names are copied out and compared later: a
        // failing QCOMPARE inside the lambda would leave only the lambda.
        test::whenShown(&dialog, [&] {
            caption = dialog.windowTitle();
            auto* tabWidget = control<QTabWidget>("tabWidget2");
            for (int i = 0; i < tabWidget->count(); ++i)
                tabs << tabWidget->tabText(i);
            control<QComboBox>("postProcessingComboBox")->setCurrentIndex(3);
            // A level of n is stored as n low bits: level 2 becomes binary 11, which is 3, and
            // level 1 becomes 1. The checks below expect these masks, not the slider positions.
            control<QSlider>("deblockingSlider")->setValue(2);
            control<QSlider>("deringingSlider")->setValue(1);
            control<QCheckBox>("alwaysOnTopCheckBox")->setChecked(false);
            control<QPushButton>("okButton")->click();
        });
        tray::TrayMenus& menus = manager_->menus();
        // Any entry name other than "toolbar" and "audio" falls through to the subtitles entry, so
        // a new data row needs a branch here.
        QAction* chosen = entry == QLatin1String("toolbar") ? menus.toolbarSettingsEntry()
                          : entry == QLatin1String("audio") ? menus.audioSettingsEntry()
                                                            : menus.subtitlesSettingsEntry();
        chosen->trigger();
        QCoreApplication::sendPostedEvents();

        QCOMPARE(caption, QStringLiteral("Quor Toolbar Configuration"));
        // From the tray the dialog has these two pages in this order, without the "Decoder" page.
        QCOMPARE(tabs, QStringList({"Toolbar", "Playback"}));
        // Levels are stored as masks; the preferences went to the registry too.
        QCOMPARE(stored(model::SettingsStore::decoderKey, "Deblock PP Level"), std::optional<std::uint32_t>(3));
        QCOMPARE(stored(model::SettingsStore::decoderKey, "Dering PP Level"), std::optional<std::uint32_t>(1));
        QCOMPARE(stored(model::SettingsStore::preferencesKey, "PPLevel"), std::optional<std::uint32_t>(3));
        // An unchecked box is written as 0; a value left out of the registry would give nullopt
        // and fail here.
        QCOMPARE(stored(model::SettingsStore::preferencesKey, "MenuAlwaysOnTop"), std::optional<std::uint32_t>(0));
        QCOMPARE(decoder.wait(std::chrono::milliseconds(2000)), platform::NamedEvent::WaitResult::Signalled);
        QVERIFY(!manager_->navigator().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // Cancel must leave both groups of settings as they were, yet the decoder is still woken when
    // the dialog closes.
    void cancelledRunChangesNothingButWakesTheDecoder()
    {
        // Both are copies taken before the dialog opens, so later changes in the manager cannot
        // reach them.
        const model::DecoderSettings before = manager_->settings().decoderSettings();
        const model::ToolbarPreferences preferencesBefore = manager_->settings().toolbarPreferences();
        auto decoder = platform::NamedEvent::create(fixture_->eventScope(), SettingsManager::decoderEventName);
        wakeUpsDrained(decoder);

        SettingsImpl& dialog = manager_->settingsDialog();
        test::whenShown(&dialog, [&] {
            // The edits differ from the stored state, as with 77 against a brightness of 0, so
            // that an edit kept by mistake would show.
            control<QSlider>("brightnessSlider")->setValue(77);
            control<QCheckBox>("notifyCheckBox")->setChecked(false);
            control<QPushButton>("cancelButton")->click();
        });
        manager_->menus().toolbarSettingsEntry()->trigger();
        QCoreApplication::sendPostedEvents();

        QVERIFY(manager_->settings().decoderSettings() == before);
        QVERIFY(manager_->settings().toolbarPreferences() == preferencesBefore);
        QCOMPARE(decoder.wait(std::chrono::milliseconds(2000)), platform::NamedEvent::WaitResult::Signalled);
        // The value must be present and 0; comparing with an optional makes an absent value fail
        // too.
        QCOMPARE(stored(model::SettingsStore::decoderKey, "Brightness"), std::optional<std::uint32_t>(0));
    }

    void untouchedOkLeavesWhatThePlayerFetches_data()
    {
        QTest::addColumn<bool>("playback");
        QTest::newRow("tray") << false;
        QTest::newRow("client") << true;
    }

    // A user who never saved a setting opens the configuration and presses
    // OK: what the player fetches stays as it was (the page's "Automatic
    // Deblocking" over a level never saved switches no filter on).
    void untouchedOkLeavesWhatThePlayerFetches()
    {
        QFETCH(bool, playback);
        com::DecoderSettingsValues before{};
        bool filled = false;
        manager_->GetDecoderSettings(before, &filled);
        QVERIFY(filled);
        SettingsImpl& dialog = manager_->settingsDialog();
        test::whenShown(&dialog, [&] { control<QPushButton>("okButton")->click(); });
        if (playback)
            manager_->ShowPlaybackConfiguration({});
        else
            manager_->menus().toolbarSettingsEntry()->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        QVERIFY(dialog.accepted());
        com::DecoderSettingsValues after{};
        manager_->GetDecoderSettings(after, &filled);
        QVERIFY(after == before);
    }

    void oneSavePerOk_data()
    {
        QTest::addColumn<bool>("playback");
        QTest::newRow("tray") << false;
        QTest::newRow("client") << true;
    }

    // OK reads the decoder settings as the registry holds them once, and
    // writes them and the preferences once.
    void oneSavePerOk()
    {
        QFETCH(bool, playback);
        SettingsManager::destroyInstance();
        testing::FaultyRegistry counting(fixture_->registry());
        const auto endsFirst = qScopeGuard([] { SettingsManager::destroyInstance(); }); // before its registry goes
        manager_ = SettingsManager::instance({&counting, &fixture_->area(), nullptr, fixture_->eventScope()});
        QString name;
        manager_->RegisterDecoder(&name, getpid());
        SettingsImpl& dialog = manager_->settingsDialog();
        test::whenShown(&dialog, [&] {
            control<QSlider>("brightnessSlider")->setValue(40);
            control<QCheckBox>("notifyCheckBox")->setChecked(false);
            counting.resetCounts();
            control<QPushButton>("okButton")->click();
        });
        if (playback)
            manager_->ShowPlaybackConfiguration({});
        else
            manager_->menus().toolbarSettingsEntry()->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();

        QCOMPARE(counting.queries("Brightness"), 1);
        QCOMPARE(counting.sets("Brightness"), 1);
        QCOMPARE(counting.sets("NotifyUser"), 1);
        QCOMPARE(stored(model::SettingsStore::decoderKey, "Brightness"), std::optional<std::uint32_t>(40));
        QCOMPARE(stored(model::SettingsStore::preferencesKey, "NotifyUser"), std::optional<std::uint32_t>(0));
    }

    // playback chooses who opens the dialog, a client or the tray; fetched has a client read the
    // settings while it is open; accept picks OK or Cancel.
    void valuesTheDialogDoesNotShowAreKept_data()
    {
        QTest::addColumn<bool>("playback");
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<bool>("accept");
        QTest::newRow("tray, OK") << false << false << true;
        QTest::newRow("tray, fetched, OK") << false << true << true;
        QTest::newRow("tray, Cancel") << false << false << false;
        QTest::newRow("client, OK") << true << false << true;
        QTest::newRow("client, fetched, OK") << true << true << true;
        QTest::newRow("client, Cancel") << true << false << false;
    }

    // Another program changes every decoder value the dialog does not show
    // while it is open; the dialog's end keeps those changes.
    void valuesTheDialogDoesNotShowAreKept()
    {
        QFETCH(bool, playback);
        QFETCH(bool, fetched);
        QFETCH(bool, accept);
        // Never shown; "Auto PP Level" is not written with "Custom" post processing.
        QMap<QString, std::uint32_t> changed{{"Postprocessing", 77},
                                             {"ATI Disable", 1},
                                             {"Double Buffering", 1},
                                             {"Force Color Mode", 2},
                                             {"Auto PP Level", 33}};
        // Opened by a client, the dialog does show these six values and OK may write them, so they
        // are expected to survive only when it is opened from the tray.
        if (!playback) {
            // The "Decoder" page is not there to be seen from the tray.
            changed.insert({{"Smooth Playback", 0},
                            {"Support Generic Mpeg-4", 1},
                            {"Extended Yuv Mode", 1},
                            {"Extended Overlay Mode", 1},
                            {"AspectRatio_X", 16},
                            {"AspectRatio_Y", 9}});
        }

        bool acted = false;
        SettingsImpl& dialog = manager_->settingsDialog();
        test::whenShown(&dialog, [&] {
            // The user's edits come first, so the dialog already holds changes of its own when the
            // registry changes underneath it.
            control<QSlider>("brightnessSlider")->setValue(40);
            control<QComboBox>("postProcessingComboBox")->setCurrentIndex(3);
            writeAsAnotherProgram(changed);
            // The fetch makes the manager read the registry again in the middle of the dialog's
            // run. What is kept at the end must not depend on it.
            if (fetched) {
                com::DecoderSettingsValues values{};
                bool filled = false;
                manager_->GetDecoderSettings(values, &filled);
            }
            control<QPushButton>(accept ? "okButton" : "cancelButton")->click();
            acted = true;
        });
        bool answered = false;
        if (playback) {
            // The answer comes when the dialog closes, so answered has to outlive the event
            // delivery below.
            manager_->ShowPlaybackConfiguration([&answered] { answered = true; });
        } else {
            manager_->menus().toolbarSettingsEntry()->trigger();
        }
        QCoreApplication::sendPostedEvents();
        // What the dialog posted while a client's request was being handled.
        QCoreApplication::sendPostedEvents();
        // Shows that the lambda ran to its end; without that the checks below would say nothing
        // about the dialog.
        QVERIFY(acted);
        // The tray has no one to answer, so the flag must stay false there.
        QCOMPARE(answered, playback);

        for (auto it = changed.begin(); it != changed.end(); ++it)
            QVERIFY2(stored(model::SettingsStore::decoderKey, it.key().toLatin1().constData()) == it.value(),
                     qPrintable(it.key()));
        // What the dialog shows still goes in on OK, and only then.
        QCOMPARE(stored(model::SettingsStore::decoderKey, "Brightness").value_or(999), accept ? 40u : 0u);
        // The manager's own settings, and not just the registry, must have taken in the other
        // program's value, after OK and after Cancel alike.
        QCOMPARE(manager_->settings().decoderSettings().doubleBuffering, 1);
    }

    // Another program saves preferences while the dialog from the tray is
    // open; OK saves what the user changed over them and keeps the rest.
    void preferencesAnotherProgramSavedAreKept()
    {
        SettingsImpl& dialog = manager_->settingsDialog();
        test::whenShown(&dialog, [&] {
            control<QCheckBox>("notifyCheckBox")->setChecked(false);
            writeAsAnotherProgram({{"AudioDefaultId", 5}, {"EnableMenuNav", 0}},
                                  model::SettingsStore::preferencesKey);
            control<QPushButton>("okButton")->click();
        });
        manager_->menus().toolbarSettingsEntry()->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        QVERIFY(dialog.accepted());
        QCOMPARE(stored(model::SettingsStore::preferencesKey, "NotifyUser"), std::optional<std::uint32_t>(0));
        QCOMPARE(stored(model::SettingsStore::preferencesKey, "AudioDefaultId"), std::optional<std::uint32_t>(5));
        QCOMPARE(stored(model::SettingsStore::preferencesKey, "EnableMenuNav"), std::optional<std::uint32_t>(0));
    }

    // Last: on a server that ends under the dialog, what follows would not run.
    void dialogOpenWhenThePlayerEnds_data()
    {
        QTest::addColumn<bool>("playback");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("anotherComes");
        QTest::newRow("tray, process ends") << false << "process" << false;
        QTest::newRow("tray, last reference released") << false << "release" << false;
        QTest::newRow("client, process ends") << true << "process" << false;
        QTest::newRow("client, last reference released") << true << "release" << false;
        QTest::newRow("tray, process ends, another player comes") << false << "process" << true;
        QTest::newRow("tray, last reference released, another client comes") << false << "release" << true;
    }

    // The player ends while the user works in the settings dialog: the
    // program stays until he closes it and his result is saved, then ends as
    // it would have, unless another player came meanwhile.
    void dialogOpenWhenThePlayerEnds()
    {
        QFETCH(bool, playback);
        QFETCH(QString, end);
        QFETCH(bool, anotherComes);
        fixture_ = std::make_unique<test::ManagerUnderTest>(dir_.filePath("registry.sqlite3"));
        manager_ = fixture_->start();
        QPointer<SettingsManager> watched(manager_);
        std::unique_ptr<QProcess> player = startPlayerProcess();
        std::unique_ptr<QProcess> another;
        QString name;
        manager_->RegisterDecoder(&name, static_cast<std::int32_t>(player->processId()));
        manager_->RegisterDemux(&name, static_cast<std::int32_t>(player->processId()));
        manager_->AddRef(); // the player's reference
        if (end == QLatin1String("process"))
            manager_->AddRef(); // held on by something that is not a player

        bool openAfterTheEnd = false;
        bool okClicked = false;
        QTimer user; // the user, some time after the player went
        user.setSingleShot(true);
        connect(&user, &QTimer::timeout, this, [&] {
            openAfterTheEnd = manager_->settingsDialog().isVisible();
            control<QPushButton>("okButton")->click();
            okClicked = true;
        });
        test::whenShown(&manager_->settingsDialog(), [&] {
            control<QSlider>("brightnessSlider")->setValue(40);
            if (end == QLatin1String("process")) {
                player->kill();
                player->waitForFinished();
            } else {
                manager_->Release();
            }
            if (anotherComes && end == QLatin1String("process")) {
                another = startPlayerProcess();
                manager_->RegisterDecoder(&name, static_cast<std::int32_t>(another->processId()));
            } else if (anotherComes) {
                void* object = nullptr;
                manager_->QueryInterface(com::IID_IQuorSettingsManager, &object);
            }
            user.start(500);
        });
        QTimer::singleShot(0, this, [&] {
            if (playback)
                manager_->ShowPlaybackConfiguration({});
            else
                manager_->menus().toolbarSettingsEntry()->trigger();
        });

        const int status = runEventLoop(anotherComes ? 2000 : 10000);
        QVERIFY(okClicked);
        QVERIFY(openAfterTheEnd);
        QCOMPARE(status, anotherComes ? 2 : 0);
        QCOMPARE(stored(model::SettingsStore::decoderKey, "Brightness"), std::optional<std::uint32_t>(40));
        // Released during the run, the object goes after it, as it would have at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(watched.isNull(), end == QLatin1String("release") && !anotherComes);
        // The manager goes before the players do, lest its watch end the next test's loop.
        fixture_.reset();
        for (QProcess* process : {player.get(), another.get()}) {
            if (process != nullptr) {
                process->kill();
                process->waitForFinished();
            }
        }
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc output is included below because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(SettingsManagerDialogTest)
#include "SettingsManagerDialogTest.moc"
