// The tray menus as the clients' reports shape them and the user's choices
// reach the player: the settings manager driven through its interface, with
// a recording notification area in place of the desktop's.

#include "core/SettingsManager.h"
#include "model/SettingsStore.h"
#include "platform/NamedEvent.h"
#include "platform/registry/Registry.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/ManagerUnderTest.h"
#include "support/WhenShown.h"
#include "tray/TrayMenus.h"
#include "windows/AlertWindowImpl.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>

using namespace quor;
using quor::test::RecordingNotificationArea;

namespace {

// "text" for an entry, "-" for a separator, with "*" before a checked one.
QStringList entries(const QMenu* menu)
{
    // Only separators and checked state are turned into marks; the text is taken as QAction stores
    // it, so a doubled ampersand stays doubled here. A separator gives "-" even if it is checked,
    // so a mark landing on one cannot be seen in the list.
    QStringList list;
    for (const QAction* action : menu->actions()) {
        list << (action->isSeparator() ? QStringLiteral("-")
                                       : (action->isChecked() ? QStringLiteral("*") : QString()) + action->text());
    }
    return list;
}

// Returns the first entry whose stored text equals the given one exactly, or nullptr. The tests
// trigger the result without testing it, so the name passed must be in the menu at that moment.
// With two entries of one name the later one cannot be reached this way.
QAction* entryNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// Runs every test against a newly started manager. The usual path is to register the clients,
// report tracks, menus or chapters, complete the contents, and then compare two results: the
// entries with their marks, and the commands waiting for the player. takeCommand() removes what it
// returns and gives an empty word with 0 when nothing waits, so the order of the fetches matters.
// Where the manager defers work to the GUI thread, the test sends the posted events before it
// looks.
class SettingsManagerMenuTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so the fixtures of all tests use the same registry path in
    // it, one after the other.
    QTemporaryDir dir_;
    std::unique_ptr<test::ManagerUnderTest> fixture_;
    // Set by init() from the fixture it has just started, and not to be used once cleanup() has
    // reset that fixture.
    SettingsManager* manager_ = nullptr;

    QMenu* audio() { return manager_->menus().audioMenu(); }
    QMenu* subtitles() { return manager_->menus().subtitlesMenu(); }

private slots:
    void init()
    {
        // The preferences have to be stored between making the fixture and start(), so that the
        // manager finds them when it reads its settings.
        fixture_ = std::make_unique<test::ManagerUnderTest>(dir_.filePath("registry.sqlite3"));
        // Preferred audio English (24), subtitles German (21), chosen automatically.
        QVERIFY(fixture_->storePreference("SubtitleDefaultId", 21));
        // This one switch governs subtitles as well as audio; with 0 the manager reports no
        // preferred language for either. No audio id is stored here, so English applies without
        // init() setting it.
        QVERIFY(fixture_->storePreference("UseAudioDefaults", 1));
        manager_ = fixture_->start();
    }
    void cleanup() { fixture_.reset(); }

    void oneAudioTrackInThePreferredLanguage()
    {
        // Registering comes first because a command is posted only while a demultiplexer is
        // registered. Without it the track would still be marked, but the fetch below would find
        // nothing.
        fixture_->registerClients();
        manager_->AddAudioTrack(7, QStringLiteral("English"), QStringLiteral("en"));
        fixture_->completeContents();
        QCOMPARE(entries(audio()), QStringList({"Off", "-", "*English", "-", "Audio Settings..."}));
        // The command carries the id the client reported, 7, and not the track's place in the
        // menu.
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_AUDIO_TRACK"), 7));
        QVERIFY(manager_->menus().audioTracksEntry()->isEnabled());
        QVERIFY(!manager_->menus().chaptersEntry()->isEnabled());
    }

    // With no track in the preferred language the two menus differ: audio marks its first track,
    // here Deutsch, while subtitles stay at Off.
    void noTrackInThePreferredLanguage()
    {
        fixture_->registerClients();
        manager_->AddAudioTrack(1, QStringLiteral("Deutsch"), QStringLiteral("de"));
        manager_->AddAudioTrack(2, QStringLiteral("Fran\u00e7ais"), QStringLiteral("fr"));
        manager_->AddSubtitleTrack(3, QStringLiteral("English"), QStringLiteral("en"));
        fixture_->completeContents();
        QCOMPARE(entries(audio()), QStringList({"Off", "-", "*Deutsch", "Fran\u00e7ais", "-", "Audio Settings..."}));
        QCOMPARE(entries(subtitles()), QStringList({"*Off", "-", "English", "-", "Subtitles Settings..."}));
        // The mark on Deutsch is display only. Nothing is posted, so the player is not told to
        // change what it plays.
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
    }

    void matchingSubtitleIsChosenAndAChoiceLeavesOnlyItChecked()
    {
        fixture_->registerClients();
        manager_->AddSubtitleTrack(4, QStringLiteral("English"), QStringLiteral("en"));
        // The upper-case tag shows that languages are matched without regard to case: "DE" meets
        // the preferred German.
        manager_->AddSubtitleTrack(5, QStringLiteral("Deutsch"), QStringLiteral("DE"));
        fixture_->completeContents();
        // Two marks are expected at this point: the automatic choice marks Deutsch and leaves the
        // mark on Off. The user's choice further down is what reduces them to one.
        QCOMPARE(entries(subtitles()), QStringList({"*Off", "-", "English", "*Deutsch", "-", "Subtitles Settings..."}));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_SUBTITLE_TRACK"), 5));

        // trigger() runs the whole choice before it returns, so menu and command are compared at
        // once, without sending posted events.
        entryNamed(subtitles(), QStringLiteral("English"))->trigger();
        QCOMPARE(entries(subtitles()), QStringList({"Off", "-", "*English", "Deutsch", "-", "Subtitles Settings..."}));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_SUBTITLE_TRACK"), 4));
    }

    void preferredAudioAndSubtitleBothReachThePlayer()
    {
        fixture_->registerClients();
        manager_->AddAudioTrack(1, QStringLiteral("Deutsch"), QStringLiteral("de"));
        manager_->AddAudioTrack(2, QStringLiteral("English"), QStringLiteral("en"));
        manager_->AddSubtitleTrack(3, QStringLiteral("English"), QStringLiteral("en"));
        manager_->AddSubtitleTrack(4, QStringLiteral("Deutsch"), QStringLiteral("de"));
        fixture_->completeContents();
        // Commands with different words wait side by side and come out in posting order: audio id
        // 2, then subtitle id 4. The third, empty fetch shows that the tracks in other languages,
        // ids 1 and 3, left nothing behind.
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_AUDIO_TRACK"), 2));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_SUBTITLE_TRACK"), 4));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
    }

    // Several tracks can carry the preferred language. For audio, ids 1 ("en") and 3 ("EN") both
    // match and 3 wins; for subtitles, 4 and 5 match and 5 wins. One command per kind is left, and
    // the earlier match carries no mark.
    void tracksTaggedAlikeLeaveTheLastPendingAndChecked()
    {
        fixture_->registerClients();
        manager_->AddAudioTrack(1, QStringLiteral("English"), QStringLiteral("en"));
        manager_->AddAudioTrack(2, QStringLiteral("Deutsch"), QStringLiteral("de"));
        manager_->AddAudioTrack(3, QStringLiteral("Commentary"), QStringLiteral("EN"));
        manager_->AddSubtitleTrack(4, QStringLiteral("Deutsch"), QStringLiteral("de"));
        manager_->AddSubtitleTrack(5, QStringLiteral("Deutsch SDH"), QStringLiteral("de"));
        fixture_->completeContents();
        QCOMPARE(entries(audio()),
                 QStringList({"Off", "-", "English", "Deutsch", "*Commentary", "-", "Audio Settings..."}));
        QCOMPARE(entries(subtitles()),
                 QStringList({"*Off", "-", "Deutsch", "*Deutsch SDH", "-", "Subtitles Settings..."}));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_AUDIO_TRACK"), 3));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_SUBTITLE_TRACK"), 5));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
    }

    void namesKeepTheirCharacters()
    {
        const QString korean = QStringLiteral("한국어 (돌비 5.1)");
        const QString japanese = QStringLiteral("日本語 \u2013 字幕");
        const QString cyrillic = QStringLiteral("Главное меню & сцены");
        // The last character lies outside the 16-bit range and takes two QString units, so a
        // conversion that works unit by unit would show up here.
        const QString greek = QStringLiteral("Κεφάλαιο \U0001F3AC");
        fixture_->registerClients();
        manager_->AddAudioTrack(1, korean, QStringLiteral("ko"));
        manager_->AddSubtitleTrack(2, japanese, QStringLiteral("ja"));
        manager_->AddMenu(3, cyrillic);
        manager_->AddChapter(4, greek);
        fixture_->completeContents();
        QCOMPARE(entries(audio()), QStringList({"Off", "-", "*" + korean, "-", "Audio Settings..."}));
        QCOMPARE(entries(subtitles()), QStringList({"*Off", "-", japanese, "-", "Subtitles Settings..."}));
        // QAction reads a single ampersand as the sign for a keyboard shortcut, so the menu must
        // hold it doubled to display one. This list and the chapters have neither an Off entry nor
        // a settings entry.
        QCOMPARE(entries(manager_->menus().menusMenu()), QStringList{QStringLiteral("Главное меню && сцены")});
        QCOMPARE(entries(manager_->menus().chaptersMenu()), QStringList{greek});
    }

    void offIsFetchedWithZero()
    {
        fixture_->registerClients();
        manager_->AddAudioTrack(7, QStringLiteral("English"), QStringLiteral("en"));
        fixture_->completeContents();
        // Removes the automatic SET_AUDIO_TRACK 7. Commands are fetched oldest first, so it would
        // otherwise be returned in place of the one posted by Off.
        fixture_->takeCommand();
        entryNamed(audio(), QStringLiteral("Off"))->trigger();
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_AUDIO_OFF"), 0));
        QCOMPARE(entries(audio()), QStringList({"*Off", "-", "English", "-", "Audio Settings..."}));
    }

    void choicesWithoutADemultiplexerChangeNothing()
    {
        QString name;
        // Only the decoder registers, so the manager has a client but nobody to post commands to.
        // The test's own process id is used because it names a process that stays alive throughout
        // the test.
        manager_->RegisterDecoder(&name, getpid());
        manager_->AddAudioTrack(1, QStringLiteral("Deutsch"), QStringLiteral("de"));
        manager_->AddAudioTrack(2, QStringLiteral("English"), QStringLiteral("en"));
        manager_->AddChapter(9, QStringLiteral("Landfall"));
        fixture_->completeContents();
        // The automatic choice marks the track but cannot post.
        QCOMPARE(entries(audio()), QStringList({"Off", "-", "Deutsch", "*English", "-", "Audio Settings..."}));
        // A user's choice that cannot be posted leaves the marks alone: English stays marked after
        // both audio choices. The automatic choice above differs, as it sets its mark without a
        // post.
        entryNamed(audio(), QStringLiteral("Deutsch"))->trigger();
        entryNamed(audio(), QStringLiteral("Off"))->trigger();
        entryNamed(manager_->menus().chaptersMenu(), QStringLiteral("Landfall"))->trigger();
        QCOMPARE(entries(audio()), QStringList({"Off", "-", "Deutsch", "*English", "-", "Audio Settings..."}));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
    }

    void chaptersAndMenusPostTheirIds()
    {
        fixture_->registerClients();
        manager_->AddMenu(30, QStringLiteral("Main menu"));
        manager_->AddChapter(40, QStringLiteral("Departure"));
        manager_->AddChapter(41, QStringLiteral("Landfall"));
        fixture_->completeContents();
        entryNamed(manager_->menus().chaptersMenu(), QStringLiteral("Departure"))->trigger();
        // Both chapters are chosen before anything is fetched. The second SET_CHAPTER replaces the
        // waiting first one, so 41 arrives and 40 never does.
        entryNamed(manager_->menus().chaptersMenu(), QStringLiteral("Landfall"))->trigger();
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_CHAPTER"), 41));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
        entryNamed(manager_->menus().menusMenu(), QStringLiteral("Main menu"))->trigger();
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_MENU"), 30));
    }

    void positionNoLongerInTheListIsIgnored()
    {
        fixture_->registerClients();
        manager_->AddAudioTrack(1, QStringLiteral("Deutsch"), QStringLiteral("de"));
        fixture_->completeContents();
        // The handlers are called directly, since the menu has no entries for these positions.
        // Positions count from 0: with one audio track, 1 is just past the end; with no subtitles,
        // 0 already is; -1 lies before the start.
        manager_->audioMenuActivated(1);
        manager_->subtitleMenuActivated(0);
        manager_->chapterMenuActivated(-1);
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
        QCOMPARE(entries(audio()), QStringList({"Off", "-", "*Deutsch", "-", "Audio Settings..."}));
    }

    void buildingTwiceAppendsAndClearingEmpties()
    {
        fixture_->registerClients();
        manager_->AddChapter(1, QStringLiteral("One"));
        fixture_->completeContents();
        // Completing the contents does not empty the menus first, so the same chapter is added a
        // second time. A client that wants a new list has to clear the old one.
        fixture_->completeContents();
        QCOMPARE(entries(manager_->menus().chaptersMenu()), QStringList({"One", "One"}));

        manager_->ClearContents();
        // Clearing reaches the menus through the GUI thread's posted events, which have to be sent
        // before the actions are looked at.
        QCoreApplication::sendPostedEvents();
        QVERIFY(manager_->menus().chaptersMenu()->actions().isEmpty());
        QVERIFY(!manager_->menus().chaptersEntry()->isEnabled());
    }

    // A track reported after ContentsComplete (a subtitle file dropped onto a
    // playing movie) shows at once; the marks stay on what plays, although
    // neither is the preferred language's, no command is left pending and the
    // alert stays away. The player marks the track it plays afterwards.
    void tracksReportedWhilePlayingJoinTheMenus()
    {
        fixture_->registerClients();
        manager_->AddAudioTrack(1, QStringLiteral("English"), QStringLiteral("en"));
        manager_->AddAudioTrack(2, QStringLiteral("Deutsch"), QStringLiteral("de"));
        manager_->AddSubtitleTrack(3, QStringLiteral("Deutsch"), QStringLiteral("de"));
        fixture_->completeContents();
        // Empties the queue of the automatic choices, whose number the test need not know. Only
        // then does the empty fetch after the late reports prove that these posted nothing.
        while (!fixture_->takeCommand().first.isEmpty()) {
        }
        // The position is one less than the index in the menu: 2 means index 3, which is Deutsch
        // after Off, the separator and English. -1 means index 0, Off.
        manager_->SetCurrentAudioTrack(2);
        manager_->SetCurrentSubtitleTrack(-1);
        QCoreApplication::sendPostedEvents();
        // Hidden by hand, so that the later visibility check can tell whether the late tracks
        // bring the alert up again.
        manager_->alert().hide();

        // Both late tracks are in the preferred languages, German and English. Before playback
        // such tags would have moved the mark and posted a command; now they must do neither.
        manager_->AddSubtitleTrack(4, QStringLiteral("Deutsch (file)"), QStringLiteral("de"));
        manager_->AddAudioTrack(5, QStringLiteral("Commentary"), QStringLiteral("en"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(entries(audio()),
                 QStringList({"Off", "-", "English", "*Deutsch", "Commentary", "-", "Audio Settings..."}));
        QCOMPARE(entries(subtitles()),
                 QStringList({"*Off", "-", "Deutsch", "Deutsch (file)", "-", "Subtitles Settings..."}));
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
        QVERIFY(!manager_->alert().isVisible());

        manager_->SetCurrentSubtitleTrack(2);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(entries(subtitles()),
                 QStringList({"Off", "-", "Deutsch", "*Deutsch (file)", "-", "Subtitles Settings..."}));
        // A track that joined late can be chosen like the others, and its own id, 5, is posted.
        entryNamed(audio(), QStringLiteral("Commentary"))->trigger();
        QCOMPARE(fixture_->takeCommand(), qMakePair(QStringLiteral("SET_AUDIO_TRACK"), 5));
    }

    void currentTrackFromTheClient_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("expected");
        // The menu index is the position plus one: -1 gives 0 (Off), 0 gives 1 (the separator), 2
        // gives 3 (B), and 9 gives 10, beyond the six entries.
        QTest::newRow("-1 marks Off") << -1 << QStringList({"*Off", "-", "A", "B", "-", "Audio Settings..."});
        QTest::newRow("0 falls on the separator") << 0 << QStringList({"Off", "-", "A", "B", "-", "Audio Settings..."});
        QTest::newRow("2 marks the second track")
            << 2 << QStringList({"Off", "-", "A", "*B", "-", "Audio Settings..."});
        QTest::newRow("past the end") << 9 << QStringList({"Off", "-", "A", "B", "-", "Audio Settings..."});
    }
    void currentTrackFromTheClient()
    {
        QFETCH(int, position);
        QFETCH(QStringList, expected);
        fixture_->registerClients();
        // Neither "xx" nor "yy" is the preferred language, so completing the contents marks A. The
        // expected lists without a mark therefore also show that the old mark is removed when the
        // new position hits no track.
        manager_->AddAudioTrack(1, QStringLiteral("A"), QStringLiteral("xx"));
        manager_->AddAudioTrack(2, QStringLiteral("B"), QStringLiteral("yy"));
        fixture_->completeContents();
        // The call succeeds for positions outside the list too; the client gets no error for them.
        QCOMPARE(manager_->SetCurrentAudioTrack(position), com::S_OK);
        QCOMPARE(entries(audio()), expected);
    }

    void settingsEntriesWakeThePlayerWithoutACommand()
    {
        fixture_->registerClients();
        // The tag matches no preference, so no command is posted and no wake-up is due before the
        // first settings entry is triggered.
        manager_->AddAudioTrack(1, QStringLiteral("A"), QStringLiteral("xx"));
        fixture_->completeContents();
        // Opens the event under the scope and name the manager uses, which lets the test wait in
        // the demultiplexer's place.
        auto demux = platform::NamedEvent::create(fixture_->eventScope(), "QUOR_DEMUX");
        QVERIFY(demux.isOpen());
        for (QAction* entry : {manager_->menus().toolbarSettingsEntry(), manager_->menus().audioSettingsEntry()}) {
            SettingsImpl& dialog = manager_->settingsDialog();
            // The closing has to be arranged before trigger(), because the dialog opens as a
            // result of it and needs someone to dismiss it.
            quor::test::whenShown(&dialog, [&dialog] { dialog.reject(); });
            entry->trigger();
            QCOMPARE(demux.wait(std::chrono::milliseconds(2000)), platform::NamedEvent::WaitResult::Signalled);
        }
        QCOMPARE(fixture_->takeCommand(), qMakePair(QString(), 0));
    }

    void titleReachesTheTitleEntry()
    {
        manager_->SetTitle(QStringLiteral("The Long Voyage"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(manager_->menus().titleEntry()->text(), QStringLiteral("The Long Voyage"));
    }

    void trayIconGoesOnlyWhenBothClientsLeave()
    {
        fixture_->registerClients();
        QCoreApplication::sendPostedEvents();
        QVERIFY(manager_->isTrayIconShown());
        // Two clients registered, yet the notification area saw a single call: the second
        // registration does not add the icon again.
        QCOMPARE(fixture_->area().calls().size(), std::size_t(1)); // one add
        manager_->UnregisterDecoder();
        QCoreApplication::sendPostedEvents();
        QVERIFY(manager_->isTrayIconShown());
        manager_->UnregisterDemux();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!manager_->isTrayIconShown());
        QCOMPARE(fixture_->area().calls().back().operation, RecordingNotificationArea::Operation::Delete);
        QCOMPARE(fixture_->area().liveIcons(), 0);
    }

    // Without any tray the user is told once where he sees it, however often
    // the icon comes and goes; with a tray, never.
    void missingTrayIsNoticedOnce_data()
    {
        QTest::addColumn<bool>("trayPresent");
        QTest::addColumn<int>("notices");
        QTest::newRow("no tray") << false << 1;
        QTest::newRow("tray") << true << 0;
    }
    void missingTrayIsNoticedOnce()
    {
        QFETCH(bool, trayPresent);
        QFETCH(int, notices);
        fixture_->area().setTrayPresent(trayPresent);
        // Two full rounds of coming and going. Without a tray the first round shows the notice and
        // the second must not repeat it.
        for (int round = 0; round < 2; ++round) {
            fixture_->registerClients();
            QCoreApplication::sendPostedEvents();
            manager_->UnregisterDecoder();
            manager_->UnregisterDemux();
            QCoreApplication::sendPostedEvents();
        }
        // Arrives while no client is registered; this too must not bring another notice.
        fixture_->area().injectTaskbarCreated();
        QCOMPARE(fixture_->notices().shown.size(), notices);
        // With a tray the list is empty, and constFirst() needs at least one element.
        if (notices > 0) {
            QCOMPARE(fixture_->notices().shown.constFirst().first, QStringLiteral("Quor Settings Manager"));
            QVERIFY(fixture_->notices().shown.constFirst().second.contains(QStringLiteral("No system tray")));
        }
    }
};

// Makes the QApplication that menus and dialogs need. The .moc file is included afterwards because
// the class with Q_OBJECT stands in a .cpp file.
QTEST_MAIN(SettingsManagerMenuTest)
#include "SettingsManagerMenuTest.moc"
