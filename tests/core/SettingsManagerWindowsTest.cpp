// The settings manager's side of the menu navigator and the feature alert:
// navigation words reaching the player, the navigator following its menu
// entry and movies with menus, and the alert raised by contents reports.

#include "core/SettingsManager.h"
#include "model/SettingsStore.h"
#include "platform/NamedEvent.h"
#include "platform/registry/Registry.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/ManagerUnderTest.h"
#include "support/WhenShown.h"
#include "tray/TrayMenus.h"
#include "video-info/MetadataDialog.h"
#include "windows/AlertWindowImpl.h"
#include "windows/MenuNavigator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quor;

namespace {

// Sends the three events straight to `widget` with sendEvent, so its handlers have run by the time
// this returns and no real pointer is involved. `local` is in the widget's own coordinates; the
// global position is derived from it so that the two agree.
void click(QWidget& widget, QPoint local)
{
    const QPointF global = widget.mapToGlobal(QPointF(local));
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt passes the buttons still held after the event, so the release names the left button as
    // its cause but leaves the held set empty, while the press has it in both.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    for (QMouseEvent* event : {&move, &press, &release})
        QApplication::sendEvent(&widget, event);
}

const QPoint okButton(42, 42);
// Used on the navigator and on the alert alike, so the point must lie on the close button of both
// windows.
const QPoint closeButton(210, 12);

} // namespace

// Each test, and each data row of a test, runs between init() and cleanup() with a fixture of its
// own. A test first stores the preferences it needs, then calls start(), and after that plays the
// part of the clients by calling the manager directly.
class SettingsManagerWindowsTest : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole run; init() gives each fixture the same file path inside it.
    QTemporaryDir dir_;
    std::unique_ptr<test::ManagerUnderTest> fixture_;
    // Null until the first start() and not reset by cleanup(), so navigator() and navigatorEntry()
    // may be used only after start() in the same test.
    SettingsManager* manager_ = nullptr;

    // A failing QVERIFY marks the test as failed but returns only from this helper; the calling
    // test runs on.
    void storePreference(const char* name, std::uint32_t value) { QVERIFY(fixture_->storePreference(name, value)); }
    void start() { manager_ = fixture_->start(); }
    MenuNavigator& navigator() { return manager_->navigator(); }
    QAction* navigatorEntry() { return manager_->menus().navigatorEntry(); }

private slots:
    void init() { fixture_ = std::make_unique<test::ManagerUnderTest>(dir_.filePath("registry.sqlite3")); }
    void cleanup() { fixture_.reset(); }

    void okSendsSelectWithTheEarlierArgument()
    {
        start();
        fixture_->registerClients();
        manager_->AddMenu(7, QStringLiteral("Scenes"));
        fixture_->completeContents();
        QVERIFY(navigator().isVisible());
        manager_->menuMenuActivated(0); // "SET_MENU" 7, not fetched

        // Registering and choosing the menu may already have set this event. Each successful wait
        // takes a signal, so the loop runs until none is left, and the later wait can then be
        // satisfied only by the click.
        auto demux = platform::NamedEvent::create(fixture_->eventScope(), "QUOR_DEMUX");
        while (demux.wait(std::chrono::milliseconds(0)) == platform::NamedEvent::WaitResult::Signalled) {
        }
        click(navigator(), okButton);
        QCOMPARE(demux.wait(std::chrono::milliseconds(2000)), platform::NamedEvent::WaitResult::Signalled);
        // The menu choice is not lost: the word follows it with its argument.
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_MENU"), 7));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SELECT"), 7));

        // Once the demultiplexer has gone the buttons reach nobody.
        manager_->UnregisterDemux();
        // Delivers whatever the unregistration posted before the button is tried again. The
        // decoder is still registered here; only the demultiplexer has gone.
        QCoreApplication::sendPostedEvents();
        click(navigator(), okButton);
        // An empty word with argument 0 is the answer when no command waits.
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
    }

    // No client registers in this test, so the entry has to work without a player. The third
    // trigger reopens the window to check that closing it from inside clears the entry's mark too,
    // as a second trigger does.
    void menuEntryAndCloseButtonShowAndHideTheNavigator()
    {
        start();
        QVERIFY(navigator().isHidden());
        navigatorEntry()->trigger();
        QVERIFY(navigator().isVisible());
        QVERIFY(navigatorEntry()->isChecked());
        navigatorEntry()->trigger();
        QVERIFY(navigator().isHidden());
        QVERIFY(!navigatorEntry()->isChecked());

        navigatorEntry()->trigger();
        click(navigator(), closeButton);
        QVERIFY(navigator().isHidden());
        QVERIFY(!navigatorEntry()->isChecked());
    }

    void movieWithMenusBringsTheNavigatorUp_data()
    {
        QTest::addColumn<int>("enableMenuNav");
        QTest::addColumn<bool>("minimizedBefore");
        QTest::addColumn<int>("menus");
        QTest::addColumn<bool>("shown");

        QTest::newRow("menus") << 1 << false << 2 << true;
        QTest::newRow("no menus") << 1 << false << 0 << false;
        QTest::newRow("switched off") << 0 << false << 2 << false;
        // `shown` is true here because a minimized window does not count as hidden in Qt.
        QTest::newRow("minimized stays minimized") << 1 << true << 2 << true;
    }

    void movieWithMenusBringsTheNavigatorUp()
    {
        QFETCH(int, enableMenuNav);
        QFETCH(bool, minimizedBefore);
        QFETCH(int, menus);
        QFETCH(bool, shown);
        storePreference("EnableMenuNav", static_cast<std::uint32_t>(enableMenuNav));
        start();
        // Minimizes the window directly and not through the menu entry, so the entry stays
        // unchecked.
        if (minimizedBefore)
            navigator().showMinimized();
        fixture_->registerClients();
        for (int i = 0; i < menus; ++i)
            manager_->AddMenu(i, QStringLiteral("Menu %1").arg(i));
        fixture_->completeContents();
        QCOMPARE(!navigator().isHidden(), shown);
        QCOMPARE(navigator().isMinimized(), minimizedBefore);
        // The entry's mark changes only when the navigator is brought up here.
        QCOMPARE(navigatorEntry()->isChecked(), shown && !minimizedBefore);
    }

    void navigatorGoesWithTheClients_data()
    {
        QTest::addColumn<bool>("decoderStays");
        QTest::newRow("both clients gone") << false;
        QTest::newRow("decoder stays") << true;
    }

    // The player process lives on after its clients unregistered.
    void navigatorGoesWithTheClients()
    {
        QFETCH(bool, decoderStays);
        start();
        fixture_->registerClients();
        manager_->SetTitle(QStringLiteral("Harbour"));
        manager_->AddMenu(1, QStringLiteral("Scenes"));
        fixture_->completeContents();
        QVERIFY(navigator().isVisible());

        manager_->UnregisterDemux();
        if (!decoderStays)
            manager_->UnregisterDecoder();
        QCoreApplication::sendPostedEvents();
        // One flag decides all four results: with the decoder still registered the icon, the
        // window, the mark and the title "Harbour" all stay, and with both clients gone they all
        // go, leaving an empty title.
        QCOMPARE(manager_->isTrayIconShown(), decoderStays);
        QCOMPARE(navigator().isVisible(), decoderStays);
        QCOMPARE(navigatorEntry()->isChecked(), decoderStays);
        QCOMPARE(navigator().title(), decoderStays ? QStringLiteral("Harbour") : QString());
    }

    void titleReachesTheNavigator()
    {
        start();
        manager_->SetTitle(QStringLiteral("The Long Voyage Home, Director's Cut"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(navigator().title(), QStringLiteral("The Long Voyage Home, Director's Cut"));
        // In a font small enough for twenty characters to fit the display.
        QFont small = navigator().font();
        small.setPixelSize(4);
        navigator().setFont(small);
        // "The Long Voyage Home" is exactly twenty characters, so the cut falls before the comma
        // and the dots follow. title(), checked above, keeps the full text.
        QCOMPARE(navigator().shownTitle(), QStringLiteral("The Long Voyage Home..."));
    }

    void staysOnTopFollowsThePreference_data()
    {
        QTest::addColumn<int>("stored"); // -1: not stored, the default applies
        QTest::addColumn<bool>("onTop");
        QTest::newRow("default") << -1 << true;
        QTest::newRow("off") << 0 << false;
        QTest::newRow("on") << 1 << true;
    }

    void staysOnTopFollowsThePreference()
    {
        QFETCH(int, stored);
        QFETCH(bool, onTop);
        // Without this test -1 would be stored as 4294967295, and the row meant for a missing
        // value would no longer check the default.
        if (stored >= 0)
            storePreference("MenuAlwaysOnTop", static_cast<std::uint32_t>(stored));
        start();
        QCOMPARE(navigator().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }

    // The rows isolate one cause each: a second audio track, a first subtitle track or a first
    // menu is enough, while even twelve chapters are not. The last row combines all three causes
    // with NotifyUser at 0, which must win.
    void contentsRaiseTheAlert_data()
    {
        QTest::addColumn<int>("audio");
        QTest::addColumn<int>("subtitles");
        QTest::addColumn<int>("menus");
        QTest::addColumn<int>("chapters");
        QTest::addColumn<int>("notifyUser");
        QTest::addColumn<bool>("alerted");

        QTest::newRow("one audio track") << 1 << 0 << 0 << 0 << 1 << false;
        QTest::newRow("two audio tracks") << 2 << 0 << 0 << 0 << 1 << true;
        QTest::newRow("a subtitle track") << 1 << 1 << 0 << 0 << 1 << true;
        QTest::newRow("a menu") << 0 << 0 << 1 << 0 << 1 << true;
        QTest::newRow("chapters only") << 1 << 0 << 0 << 12 << 1 << false;
        QTest::newRow("alerts switched off") << 2 << 1 << 1 << 0 << 0 << false;
    }

    // Turns the counts into reports with ids from 0. The tracks of a kind share one name and
    // language, so the outcome has to come from how many there are.
    void contentsRaiseTheAlert()
    {
        QFETCH(int, audio);
        QFETCH(int, subtitles);
        QFETCH(int, menus);
        QFETCH(int, chapters);
        QFETCH(int, notifyUser);
        QFETCH(bool, alerted);
        storePreference("NotifyUser", static_cast<std::uint32_t>(notifyUser));
        start();
        fixture_->registerClients();
        for (int i = 0; i < audio; ++i)
            manager_->AddAudioTrack(i, QStringLiteral("Audio"), QStringLiteral("xx"));
        for (int i = 0; i < subtitles; ++i)
            manager_->AddSubtitleTrack(i, QStringLiteral("Subtitles"), QStringLiteral("xx"));
        for (int i = 0; i < menus; ++i)
            manager_->AddMenu(i, QStringLiteral("Menu"));
        for (int i = 0; i < chapters; ++i)
            manager_->AddChapter(i, QStringLiteral("Chapter"));
        fixture_->completeContents();
        QCOMPARE(manager_->alert().isVisible(), alerted);
    }

    void disablingTheAlertKeepsTheNextMovieQuiet()
    {
        start();
        fixture_->registerClients();
        manager_->AddAudioTrack(1, QStringLiteral("A"), QStringLiteral("xx"));
        manager_->AddAudioTrack(2, QStringLiteral("B"), QStringLiteral("yy"));
        fixture_->completeContents();
        AlertWindowImpl& alert = manager_->alert();
        QVERIFY(alert.isVisible());
        // Looked up by object name: if the check box is renamed in the alert, findChild returns
        // null and this line crashes.
        alert.findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(true);
        // Drives the fade by hand instead of waiting for a timer. The limit of 200 ticks makes an
        // alert that never fades fail at the next check and not hang the test.
        for (int t = 0; t < 200 && alert.isVisible(); ++t)
            alert.tick();
        QVERIFY(alert.isHidden());
        QCOMPARE(manager_->settings().toolbarPreferences().notifyUser, 0);

        // The same two tracks raised the alert the first time, so only the changed preference can
        // keep it hidden now.
        fixture_->completeContents();
        QVERIFY(alert.isHidden());
    }

    // Switched off in the alert, by its close button or as it fades out, the
    // alerts stay off in the registry at once: a server that is killed next
    // keeps the choice. A preference another program saved meanwhile stays.
    void disablingTheAlertIsSavedAtOnce_data()
    {
        QTest::addColumn<bool>("byTheCloseButton");
        QTest::newRow("closed") << true;
        QTest::newRow("faded out") << false;
    }
    void disablingTheAlertIsSavedAtOnce()
    {
        QFETCH(bool, byTheCloseButton);
        start();
        fixture_->registerClients();
        manager_->AddAudioTrack(1, QStringLiteral("A"), QStringLiteral("xx"));
        manager_->AddAudioTrack(2, QStringLiteral("B"), QStringLiteral("yy"));
        fixture_->completeContents();
        AlertWindowImpl& alert = manager_->alert();
        QVERIFY(alert.isVisible());
        // Written behind the manager's back after it started, so its own copy still holds the
        // former value. Saving the whole set on switching the alert off would overwrite the 60.
        storePreference("AudioDefaultId", 60);
        alert.findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(true);
        if (byTheCloseButton) {
            click(alert, closeButton);
        }
        // Does nothing if the click has already hidden the alert; otherwise it lets the fade run
        // to its end.
        for (int t = 0; t < 200 && alert.isVisible(); ++t)
            alert.tick();
        QVERIFY(alert.isHidden());

        // Reads the registry itself and not manager_->settings(), so it sees what was saved and
        // not what the manager merely holds in memory.
        auto storedPreference = [this](const char* name) {
            platform::RegistryKey key;
            fixture_->registry().openKey(platform::Hive::CurrentUser, model::SettingsStore::preferencesKey,
                                         platform::Access::Read, key);
            return fixture_->registry().queryValue(key, name, 4).data;
        };
        QCOMPARE(storedPreference("NotifyUser"), platform::dwordBytes(0));
        QCOMPARE(storedPreference("AudioDefaultId"), platform::dwordBytes(60));
        SettingsManager::discardInstance(); // ends without saving, as a killed server would
        // `manager_` must not be used once the instance is discarded; the lambda gets by with
        // `fixture_` alone.
        QCOMPARE(storedPreference("NotifyUser"), platform::dwordBytes(0));
    }

    // The two settings rows end in the same dialog and choose the same entry again; they differ
    // only in how the dialog is first opened.
    void choosingAnOpenWindowBringsItToTheFront_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("settings from the tray") << "tray settings";
        QTest::newRow("settings for a client") << "client settings";
        QTest::newRow("video information") << "video information";
    }

    // Another window is made active while the chosen one is open; choosing
    // its entry again activates it.
    void choosingAnOpenWindowBringsItToTheFront()
    {
        QFETCH(QString, window);
        start();
        fixture_->registerClients();
        manager_->SetMetadata(QByteArray());
        fixture_->completeContents();
        tray::TrayMenus& menus = manager_->menus();
        const bool settings = window != QLatin1String("video information");
        QAction* entry = settings ? menus.toolbarSettingsEntry() : menus.videoInformationEntry();
        QWidget* open = settings ? static_cast<QWidget*>(&manager_->settingsDialog())
                                 : static_cast<QWidget*>(&manager_->videoInformation());

        // The results are kept in flags and checked at the end, because a QVERIFY inside the
        // lambda would return from the lambda alone and skip hiding the window.
        bool otherActive = false;
        bool broughtBack = false;
        auto chooseAgain = [&] {
            // A window of the dialog's own, which its modality does not block.
            QWidget other(open, Qt::Window);
            other.resize(100, 100);
            other.show();
            other.activateWindow();
            // Activation is granted by the window system some time after the request, so both
            // directions wait with the event loop running.
            otherActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; });
            entry->trigger();
            broughtBack = QTest::qWaitFor([&] { return QApplication::activeWindow() == open; });
            open->hide();
        };
        if (window == QLatin1String("client settings")) {
            // Armed before the dialog is opened, since a modal dialog can hold the opening call
            // until it is hidden; chooseAgain hides it as its last step.
            test::whenShown(open, chooseAgain);
            manager_->ShowPlaybackConfiguration([] {});
            // Runs what the client's request posted, so the dialog is open by now at the latest.
            QCoreApplication::sendPostedEvents();
        } else if (settings) {
            test::whenShown(open, chooseAgain);
            entry->trigger();
        } else {
            entry->trigger();
            // This window does not hold up trigger(), so the test waits for it to appear and calls
            // chooseAgain itself.
            QVERIFY(QTest::qWaitForWindowExposed(open));
            chooseAgain();
        }
        // Checked first: if the other window never became active, the chosen one never lost its
        // place and `broughtBack` would prove nothing.
        QVERIFY(otherActive);
        QVERIFY(broughtBack);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// after it.
QTEST_MAIN(SettingsManagerWindowsTest)
#include "SettingsManagerWindowsTest.moc"
