// The choice of tracks over the real settings manager: the ordered lists,
// the subtitle rules, the ranking by the flags the player reports, the
// memory of the user's and the player's choices, and why each track plays.

#include "core/SettingsManager.h"
#include "model/ChoiceValuesStore.h"
#include "model/TrackFlags.h"
#include "model/TrackMemory.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/ManagerUnderTest.h"
#include "support/WhenShown.h"
#include "tray/TrayMenus.h"
#include "windows/AlertWindowImpl.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quor;

namespace {

// Table positions of the languages the cases use.
constexpr std::uint32_t kGerman = 21;
// The expected reasons spell this language "English American".
constexpr std::uint32_t kEnglish = 24;
constexpr std::uint32_t kJapanese = 52;

// "ja,en|c": tracks by language, each with flags after "|": d default,
// f forced, h hearing-impaired, a audio description, c commentary.
struct Track {
    // Text before the first "|", passed unchanged to the manager as the track's language.
    QString language;
    // Several letters add up here; a track without "|" keeps 0.
    std::uint32_t flags = 0;
};

// Turns one test string into tracks in the order written, which later decides their ids. For
// example "en,en|f" gives two English tracks, the second with the Forced bit, and an empty string
// gives no tracks at all.
QList<Track> tracksOf(const QString& list)
{
    QList<Track> tracks;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        Track track{item.section(u'|', 0, 0)};
        // Empty when the item has no "|", so none of the letters below match.
        const QString flags = item.section(u'|', 1);
        const std::pair<QChar, std::uint32_t> bits[] = {{u'd', model::TrackFlag::Default},
                                                        {u'f', model::TrackFlag::Forced},
                                                        {u'h', model::TrackFlag::HearingImpaired},
                                                        {u'a', model::TrackFlag::AudioDescription},
                                                        {u'c', model::TrackFlag::Commentary}};
        // The letters are looked up one by one, so their order in the string does not matter and a
        // letter not in the table is ignored.
        for (const auto& [letter, bit] : bits) {
            if (flags.contains(letter)) {
                track.flags |= bit;
            }
        }
        tracks << track;
    }
    return tracks;
}

} // namespace

// Most cases run in the same order: start() stores the preferences and brings up the manager,
// play() reports a movie, then commands() and reason() show what was picked and why. Track
// positions count from 0 in menus and names, while the ids in commands start at 1 for audio and 11
// for subtitles.
class SettingsManagerChoiceTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so each start() opens the registry under the same path.
    QTemporaryDir dir_;
    // Holds the registry and starts the manager; empty between tests, because cleanup() resets it.
    std::unique_ptr<test::ManagerUnderTest> fixture_;
    // Not owned. It is set by start() and must be fetched again whenever the manager instance is
    // destroyed and started anew.
    SettingsManager* manager_ = nullptr;

    void start(std::uint32_t audioId, std::uint32_t subtitleId, const model::StoredChoiceValues& values,
               bool automatic = true)
    {
        // The preferences and choice values go into this fixture's registry before its manager is
        // started, so the manager finds them from the beginning.
        fixture_ = std::make_unique<test::ManagerUnderTest>(dir_.filePath("registry.sqlite3"));
        QVERIFY(fixture_->storePreference("AudioDefaultId", audioId));
        QVERIFY(fixture_->storePreference("SubtitleDefaultId", subtitleId));
        // With 0 the manager is expected to send no track commands of its own.
        QVERIFY(fixture_->storePreference("UseAudioDefaults", automatic ? 1 : 0));
        // Members left as nullopt stand for values that were not stored, which is how the cases
        // without lists or rules are set up.
        QVERIFY(model::ChoiceValuesStore::save(fixture_->registry(), values));
        manager_ = fixture_->start();
        // Follows start(), because the clients register with the running manager; a case that
        // restarts the manager has to repeat this call.
        fixture_->registerClients();
    }

    // A movie: audio ids 1, 2, ..., subtitle ids 11, 12, ...
    void play(const QString& audio, const QString& subtitles, const QString& movie = {}, const QString& series = {})
    {
        // Drops the previous movie's tracks, and the posted events are delivered before new ones
        // arrive, so one test can play several movies in a row.
        manager_->ClearContents();
        QCoreApplication::sendPostedEvents();
        const QList<Track> audioTracks = tracksOf(audio);
        for (int i = 0; i < audioTracks.size(); ++i) {
            // The name counts from 0 and the id from 1: "audio 1" is the track that a command
            // calls 2.
            manager_->AddAudioTrack(1 + i, QStringLiteral("audio %1").arg(i), audioTracks[i].language);
            // The first argument is the kind, 0 for audio and 1 for subtitles, the same numbers
            // reason() takes. The track is added first, then its flags are set by id.
            manager_->SetTrackFlags(0, 1 + i, audioTracks[i].flags);
        }
        const QList<Track> subtitleTracks = tracksOf(subtitles);
        for (int i = 0; i < subtitleTracks.size(); ++i) {
            // Ids from 11 keep subtitle tracks apart from audio tracks in the expected commands:
            // the second subtitle is 12, the second audio track 2.
            manager_->AddSubtitleTrack(11 + i, QStringLiteral("subtitle %1").arg(i), subtitleTracks[i].language);
            manager_->SetTrackFlags(1, 11 + i, subtitleTracks[i].flags);
        }
        // Given before the contents are completed, so that the choice can look up what is
        // remembered. Both strings are empty when the caller names no movie or series.
        manager_->SetMediaIdentity(movie, series);
        // Comes last, when tracks, flags and identity are in place; the callers read the resulting
        // commands right after it.
        fixture_->completeContents();
    }

    // Every pending command, "SET_AUDIO_TRACK 1 SET_SUBTITLE_OFF 0".
    QString commands()
    {
        QStringList taken;
        // An empty name marks the end of the queue. Reading takes the commands away, so a second
        // call returns only what was queued since; tests discard the result when they want to see
        // just the next step's commands.
        for (auto command = fixture_->takeCommand(); !command.first.isEmpty(); command = fixture_->takeCommand()) {
            taken << QStringLiteral("%1 %2").arg(command.first).arg(command.second);
        }
        return taken.join(u' ');
    }

    // Kind 0 asks about audio, 1 about subtitles. A status other than S_OK becomes "<failed>", so
    // a comparison with a real reason fails visibly.
    QString reason(int kind)
    {
        QString text;
        return manager_->GetSelectionReason(kind, &text) == com::S_OK ? text : QStringLiteral("<failed>");
    }

    // The movies the registry remembers now.
    std::size_t storedMovies()
    {
        platform::RegistryKey key;
        std::vector<platform::NamedValue> values;
        // If the key cannot be opened, for instance because no movie was written yet, the list
        // stays empty and the count is 0.
        if (fixture_->registry().openKey(platform::Hive::CurrentUser, model::TrackMemory::moviesKey,
                                         platform::Access::Read, key) == platform::RegStatus::Ok) {
            fixture_->registry().values(key, values);
        }
        return values.size();
    }

    // Finds the entry by its object name, so the wording of the menu does not matter. It reports
    // whether the entry is in the menu at all.
    bool forgetShown(QMenu* menu)
    {
        for (const QAction* entry : menu->actions()) {
            if (entry->objectName() == u"forgetChoice") {
                return true;
            }
        }
        return false;
    }

private slots:
    // Qt Test calls this after each test function and each data row, so every row begins without a
    // running fixture.
    void cleanup() { fixture_.reset(); }

    // Each row sets the stored default ids, lists and rules, then the tracks of one movie in the
    // notation of tracksOf(). The rows change one thing at a time, so a failing row name points at
    // the rule concerned.
    void choice_data()
    {
        QTest::addColumn<std::uint32_t>("audioId");
        QTest::addColumn<std::uint32_t>("subtitleId");
        QTest::addColumn<QString>("audioLanguages"); // "-": not stored
        QTest::addColumn<QString>("subtitleLanguages");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QString>("subtitles");
        // Compared with the whole queue, so a command left out here must not be sent either.
        QTest::addColumn<QString>("expected");
        // Left empty in the rows without subtitle tracks; the reason is then not checked.
        QTest::addColumn<QString>("subtitleReason");

        const QString none = QStringLiteral("-");
        // The Part's own case: nothing new stored, one language each.
        QTest::newRow("no new values") << kGerman << kEnglish << none << none << none << "en,de" << "de,en"
                                       << "SET_AUDIO_TRACK 2 SET_SUBTITLE_TRACK 12" << "Your first subtitle language (English American)";
        // Among tracks equal in language and flags the last one wins: ids 1 and 2 give 2, ids 11
        // and 12 give 12. The ranking rows below rely on this.
        QTest::newRow("no new values, last of a language")
            << kEnglish << kEnglish << none << none << none << "en,en" << "en,en"
            << "SET_AUDIO_TRACK 2 SET_SUBTITLE_TRACK 12" << "Your first subtitle language (English American)";
        // JA:EN EN:OFF
        QTest::newRow("JA:EN EN:OFF, Japanese audio")
            << kJapanese << kEnglish << "JA,EN" << "EN" << "JA:EN EN:OFF" << "en,ja" << "en"
            << "SET_AUDIO_TRACK 2 SET_SUBTITLE_TRACK 11" << "Rule JA:EN";
        // No Japanese track, so the list's second language picks audio 1. The subtitle rules then
        // see English audio: JA:EN does not apply and EN:OFF switches subtitles off, although an
        // English subtitle exists.
        QTest::newRow("JA:EN EN:OFF, English audio only")
            << kJapanese << kEnglish << "JA,EN" << "EN" << "JA:EN EN:OFF" << "en" << "en"
            << "SET_AUDIO_TRACK 1 SET_SUBTITLE_OFF 0" << "Rule EN:OFF";
        // *:EN|f *:OFF
        QTest::newRow("forced English only, forced there")
            << kEnglish << kEnglish << "EN" << "EN" << "*:EN|f *:OFF" << "en" << "en,en|f"
            << "SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 12" << "Rule *:EN|f";
        // The only English subtitle lacks the forced flag, so the first rule finds no track and
        // the next one decides.
        QTest::newRow("forced English only, none forced")
            << kEnglish << kEnglish << "EN" << "EN" << "*:EN|f *:OFF" << "en" << "en"
            << "SET_AUDIO_TRACK 1 SET_SUBTITLE_OFF 0" << "Rule *:OFF";
        // ~:DE JA:DE *:OFF
        QTest::newRow("~:DE, audio in no preferred language")
            << kEnglish << kGerman << "EN" << "DE" << "~:DE JA:DE *:OFF" << "fr" << "de"
            << "SET_SUBTITLE_TRACK 11" << "Rule ~:DE";
        // English is in the audio list, so "~" does not match; JA:DE needs Japanese audio, which
        // leaves *:OFF. In the row above, French is outside the list and no audio command is sent.
        QTest::newRow("~:DE, English audio") << kEnglish << kGerman << "EN" << "DE" << "~:DE JA:DE *:OFF" << "en"
                                              << "de" << "SET_AUDIO_TRACK 1 SET_SUBTITLE_OFF 0" << "Rule *:OFF";
        // *:EN|!h *:EN
        QTest::newRow("not SDH first") << kEnglish << kEnglish << "EN" << "EN" << "*:EN|!h *:EN" << "en"
                                       << "en|h,en" << "SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 12" << "Rule *:EN|!h";
        // The only track is flagged h, so the "!h" rule passes it over and the plain *:EN rule
        // takes it.
        QTest::newRow("SDH when nothing else") << kEnglish << kEnglish << "EN" << "EN" << "*:EN|!h *:EN" << "en"
                                               << "en|h" << "SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11" << "Rule *:EN";
        // Ranking among tracks of one language.
        QTest::newRow("commentary ranks below") << kEnglish << kEnglish << "EN" << "EN" << "*:OFF" << "en,en|c" << ""
                                                << "SET_AUDIO_TRACK 1" << "";
        // Without the flag the later track 2 would win, so getting 1 shows that the flag counts
        // before the position.
        QTest::newRow("description ranks below") << kEnglish << kEnglish << "EN" << "EN" << "*:OFF" << "en,en|a"
                                                 << "" << "SET_AUDIO_TRACK 1" << "";
        // The mirror case: the flagged track comes first and beats the later one, which would win
        // between equals.
        QTest::newRow("default ranks above") << kEnglish << kEnglish << "EN" << "EN" << "*:OFF" << "en|d,en" << ""
                                             << "SET_AUDIO_TRACK 1" << "";
        // No rules are stored here, so the subtitle language decides and the ranking alone prefers
        // 11 over the forced 12.
        QTest::newRow("forced subtitle ranks below") << kEnglish << kEnglish << "EN" << "EN" << none << "en"
                                                     << "en,en|f" << "SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11"
                                                     << "Your first subtitle language (English American)";
        QTest::newRow("SDH subtitle ranks below") << kEnglish << kEnglish << "EN" << "EN" << none << "en"
                                                  << "en,en|h" << "SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11"
                                                  << "Your first subtitle language (English American)";
        // The second language of a list, and what does not parse.
        QTest::newRow("second audio language") << kJapanese << kEnglish << "JA,EN" << "EN" << "*:OFF" << "de,en"
                                               << "" << "SET_AUDIO_TRACK 2" << "";
        // XX is dropped without spoiling the entries after it: EN still counts and picks track 2.
        QTest::newRow("unknown code skipped") << kJapanese << kEnglish << "JA,XX,EN" << "EN" << "*:OFF" << "de,en"
                                              << "" << "SET_AUDIO_TRACK 2" << "";
        // The stored index says German while the list starts with JA. Both languages are present,
        // and the German track 2 wins, so the index prevails over the list.
        QTest::newRow("list disagreeing with the index") << kGerman << kEnglish << "JA,EN" << "EN" << "*:OFF"
                                                         << "ja,de" << "" << "SET_AUDIO_TRACK 2" << "";
        // "z" is no known flag and "J" no language code, so both rules are dropped. Had either
        // been read as JA:EN, subtitle 11 would be chosen instead of OFF.
        QTest::newRow("bad rule skipped") << kJapanese << kEnglish << "JA" << "EN" << "JA:EN|z J:EN JA:OFF" << "ja"
                                          << "en" << "SET_AUDIO_TRACK 1 SET_SUBTITLE_OFF 0" << "Rule JA:OFF";
    }
    void choice()
    {
        QFETCH(std::uint32_t, audioId);
        QFETCH(std::uint32_t, subtitleId);
        QFETCH(QString, audioLanguages);
        QFETCH(QString, subtitleLanguages);
        QFETCH(QString, rules);
        QFETCH(QString, audio);
        QFETCH(QString, subtitles);
        QFETCH(QString, expected);
        QFETCH(QString, subtitleReason);
        // Tells "not stored" from text: "-" becomes nullopt, anything else is saved as it stands.
        const auto stored = [](const QString& text) {
            return text == u"-" ? std::nullopt : std::optional<QString>(text);
        };
        model::StoredChoiceValues values;
        values.audioLanguages = stored(audioLanguages);
        values.subtitleLanguages = stored(subtitleLanguages);
        values.subtitleRules = stored(rules);
        start(audioId, subtitleId, values);
        // Neither movie nor series is named, so remembered choices play no part in these rows.
        play(audio, subtitles);
        QCOMPARE(commands(), expected);
        if (!subtitleReason.isEmpty()) {
            QCOMPARE(reason(1), subtitleReason);
        }
    }

    void useAudioDefaultsOffLeavesThePlayersChoice()
    {
        model::StoredChoiceValues values;
        values.audioLanguages = QStringLiteral("JA,EN");
        values.subtitleRules = QStringLiteral("*:EN");
        // The last argument stores UseAudioDefaults as 0. Japanese leads the list and is present
        // as track 2, yet no command may follow.
        start(kJapanese, kEnglish, values, false);
        play(QStringLiteral("en,ja"), QStringLiteral("en"));
        QCOMPARE(commands(), QString());
        QCOMPARE(reason(0), QStringLiteral("Chosen in the player"));
        // The marks follow the player; its first report is where it starts.
        manager_->SetCurrentSubtitleTrack(1);
        QCoreApplication::processEvents();
        // The player reported 1 for its only subtitle track, whose id is 11, and the mark stands
        // on position 0: the report counts tracks from 1.
        QCOMPARE(manager_->menus().subtitleMark(), model::TrackMark::track(0));
        QCOMPARE(reason(1), QStringLiteral("Chosen in the player"));
    }

    void checkedEntryTellsTheReason()
    {
        model::StoredChoiceValues values;
        values.audioLanguages = QStringLiteral("JA,EN");
        start(kJapanese, kEnglish, values);
        // Japanese is missing, so the second language of the list picks id 2, which is named
        // "audio 1".
        play(QStringLiteral("de,en"), QString());
        QMenu* audio = manager_->menus().audioMenu();
        QStringList tips;
        for (const QAction* entry : audio->actions()) {
            // An action without a tooltip of its own returns one made from its text, so the
            // comparison leaves only entries that were given a reason.
            if (entry->isCheckable() && entry->toolTip() != entry->text()) {
                tips << entry->text() + u'=' + entry->toolTip();
            }
        }
        QCOMPARE(tips, QStringList{QStringLiteral("audio 1=Your second audio language (English American)")});
        // QMenu does not show the tooltips of its actions unless this property is on.
        QVERIFY(audio->toolTipsVisible());
    }

    void alertNamesTheChosenTracks()
    {
        model::StoredChoiceValues values;
        values.subtitleRules = QStringLiteral("*:DE");
        start(kEnglish, kGerman, values);
        // English audio is id 2 and the rule *:DE takes subtitle 12, so both chosen tracks are the
        // ones named with a 1.
        play(QStringLiteral("de,en"), QStringLiteral("en,de"));
        const auto* label = manager_->alert().findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(label != nullptr);
        // Only the ending is compared; the text before the last line is left open.
        QVERIFY2(label->text().endsWith(QStringLiteral("\nPlaying: audio audio 1, subtitles subtitle 1")),
                 qPrintable(label->text()));
    }

    void rememberedPerMovieAndPerSeries()
    {
        start(kEnglish, kEnglish, {});
        const QString audio = QStringLiteral("en,de,de|c");
        // Nothing is remembered yet, so the default language picks tracks 1 and 11 and no forget
        // entry appears.
        play(audio, QStringLiteral("en,de"), QStringLiteral("movie 1"), QStringLiteral("series"));
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11"));
        QVERIFY(!forgetShown(manager_->menus().audioMenu()));
        // The menu position counts from 0, so 2 means the track with id 3.
        manager_->audioMenuActivated(2); // the German commentary
        manager_->subtitleOff();
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 3 SET_SUBTITLE_OFF 0"));
        QVERIFY(forgetShown(manager_->menus().audioMenu()));
        QVERIFY(forgetShown(manager_->menus().subtitlesMenu()));

        // The same movie again: its tracks.
        play(audio, QStringLiteral("en,de"), QStringLiteral("movie 1"), QStringLiteral("series"));
        // Track 2 is German as well and has no commentary flag; getting 3 shows that the user's
        // very track came back.
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 3 SET_SUBTITLE_OFF 0"));
        QCOMPARE(reason(0), QStringLiteral("Remembered for this movie"));
        QVERIFY(forgetShown(manager_->menus().audioMenu()));
        // Another movie of the series: the language and flags.
        play(QStringLiteral("de|c,en,de"), QStringLiteral("en"), QStringLiteral("movie 2"),
             QStringLiteral("series"));
        // The commentary now stands first and plain German third. Id 1 shows that the flags are
        // matched together with the language, not the old id or position.
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 1 SET_SUBTITLE_OFF 0"));
        // The choice came from the series; nothing is remembered for movie 2 itself, so there is
        // nothing to forget here.
        QVERIFY(!forgetShown(manager_->menus().audioMenu()));
        // Another movie without a key: the rules.
        play(audio, QStringLiteral("en,de"));
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11"));

        // Forgotten: the series still brings its language back.
        play(audio, QStringLiteral("en,de"), QStringLiteral("movie 1"), QStringLiteral("series"));
        (void)commands();
        // Acts on the movie playing now and takes its forget entry away at once.
        manager_->forgetChoice();
        QVERIFY(!forgetShown(manager_->menus().audioMenu()));
        // Played without the series this time. Otherwise the series memory would bring German back
        // and hide whether the movie was really forgotten.
        play(audio, QStringLiteral("en,de"), QStringLiteral("movie 1"));
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11"));
    }

    // A choice is answered (its command queued, its mark and forget entry
    // shown) before the registry is written, and written shortly after; a
    // manager that ends at once writes what it still holds, so that the next
    // one recalls the last choice.
    void choiceWrittenAfterTheClickAndAtTheEnd()
    {
        start(kEnglish, kEnglish, {});
        const QString audio = QStringLiteral("en,de,ja");
        play(audio, QStringLiteral("en"), QStringLiteral("movie 1"));
        (void)commands();
        // Position 1 is the German track, id 2.
        manager_->audioMenuActivated(1);
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 2"));
        QVERIFY(forgetShown(manager_->menus().audioMenu()));
        // Must be read before events are processed; the write comes later, and an event loop run
        // in between could let it happen.
        QCOMPARE(storedMovies(), std::size_t(0));
        // Processes events while it waits, which gives the delayed write its chance.
        QTRY_COMPARE(storedMovies(), std::size_t(1));

        // Changes the choice from id 2, already written, to id 3, and the manager is ended before
        // events run again.
        manager_->audioMenuActivated(2);
        SettingsManager::destroyInstance();
        // The fixture and its registry stay and only the manager is new, so what it recalls must
        // have come from the registry.
        manager_ = fixture_->start();
        fixture_->registerClients();
        play(audio, QStringLiteral("en"), QStringLiteral("movie 1"));
        // Id 3 is the choice made just before the end; 2 would mean that only the earlier write
        // had survived.
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 3 SET_SUBTITLE_TRACK 11"));
        QCOMPARE(reason(0), QStringLiteral("Remembered for this movie"));
    }

    // The Toolbar page's "Forget all remembered choices" forgets every movie
    // and series at once: the movie that plays loses its forget entry, and
    // played again it gets the rules' tracks.
    void forgetAllOnTheToolbarPage()
    {
        start(kEnglish, kEnglish, {});
        const QString audio = QStringLiteral("en,de");
        play(audio, QStringLiteral("en,de"), QStringLiteral("movie 1"), QStringLiteral("series"));
        (void)commands();
        manager_->audioMenuActivated(1);
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 2"));
        QVERIFY(forgetShown(manager_->menus().audioMenu()));

        SettingsImpl& dialog = manager_->settingsDialog();
        // Set up before the entry is triggered, so that the click is ready when the dialog
        // appears.
        test::whenShown(&dialog, [&dialog] {
            dialog.findChild<QPushButton*>(QStringLiteral("forgetButton"))->click();
            // Closes the dialog without OK: the forgetting takes effect by the button alone.
            dialog.reject();
        });
        manager_->menus().toolbarSettingsEntry()->trigger();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!forgetShown(manager_->menus().audioMenu()));

        // The same movie and series as before, so this would bring German back if either memory
        // were left.
        play(audio, QStringLiteral("en,de"), QStringLiteral("movie 1"), QStringLiteral("series"));
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11"));
    }

    void playersSwitchIsRememberedItsEchoAndTheRulesAreNot()
    {
        start(kEnglish, kEnglish, {});
        play(QStringLiteral("en,de"), QString(), QStringLiteral("movie"));
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 1"));
        manager_->SetCurrentAudioTrack(1); // the echo of our command
        QCoreApplication::processEvents();
        // A report that matches the command just sent does not count as a choice in the player, so
        // the reason stays.
        QCOMPARE(reason(0), QStringLiteral("Your first audio language (English American)"));
        play(QStringLiteral("en,de"), QString(), QStringLiteral("movie"));
        // Had the echo been stored, the reason would now be "Remembered for this movie".
        QCOMPARE(reason(0), QStringLiteral("Your first audio language (English American)"));
        manager_->SetCurrentAudioTrack(1);
        QCoreApplication::processEvents();
        // Differs from the track the manager asked for and comes after the echo, so it counts as
        // the player's own switch and is remembered for the movie.
        manager_->SetCurrentAudioTrack(2); // switched in the player
        QCoreApplication::processEvents();
        QCOMPARE(reason(0), QStringLiteral("Chosen in the player"));
        (void)commands();
        play(QStringLiteral("en,de"), QString(), QStringLiteral("movie"));
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 2"));
        QCOMPARE(reason(0), QStringLiteral("Remembered for this movie"));
    }

    void subtitlesFollowTheAudio_data()
    {
        QTest::addColumn<int>("follow");
        QTest::addColumn<QString>("expected");
        // Switching to English audio brings EN:OFF into play, so the subtitles go off with it.
        QTest::newRow("follow") << 1 << "SET_AUDIO_TRACK 2 SET_SUBTITLE_OFF 0";
        // With 0 the subtitle that JA:EN chose at the start stays, and only the audio command is
        // sent.
        QTest::newRow("stay") << 0 << "SET_AUDIO_TRACK 2";
    }
    void subtitlesFollowTheAudio()
    {
        QFETCH(int, follow);
        QFETCH(QString, expected);
        model::StoredChoiceValues values;
        values.audioLanguages = QStringLiteral("JA,EN");
        values.subtitleRules = QStringLiteral("JA:EN EN:OFF");
        values.subtitlesFollowAudio = follow;
        start(kJapanese, kEnglish, values);
        play(QStringLiteral("ja,en"), QStringLiteral("en"));
        QCOMPARE(commands(), QStringLiteral("SET_AUDIO_TRACK 1 SET_SUBTITLE_TRACK 11"));
        // Position 1 is the English track, id 2, in place of the Japanese one the list chose.
        manager_->audioMenuActivated(1);
        QCOMPARE(commands(), expected);
    }

    void reasonOfAnUnknownKindIsAnError()
    {
        start(kEnglish, kEnglish, {});
        // Filled beforehand so that the last check can tell an untouched output from an emptied
        // one.
        QString text = QStringLiteral("kept");
        QCOMPARE(manager_->GetSelectionReason(2, &text), com::E_INVALIDARG);
        QCOMPARE(text, QStringLiteral("kept"));
    }
};

// Supplies main() with the application object that the menus and dialogs need, and runs the
// private slots as tests.
QTEST_MAIN(SettingsManagerChoiceTest)
#include "SettingsManagerChoiceTest.moc"
