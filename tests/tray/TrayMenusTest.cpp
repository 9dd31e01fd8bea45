/*
 * Tests the tray's menus by building them from made-up session contents and reading back the
 * resulting QMenu entries. A fixed main menu holds four submenus that start empty; a build fills
 * them, enables their entries in the main menu, checks tracks by language code and reports matched
 * positions through callbacks. Most checks rest on one layout: an audio or subtitle submenu starts
 * with Off and a separator, so in a first build the track at position p is entry p + 2, and two
 * closing entries follow the tracks. Menus and chapters have no such frame, so there position and
 * entry index agree. Later calls move the marks or clear the submenus, while triggering an entry
 * just emits a signal.
 */
#include "tray/TrayMenus.h"
#include "tray/MenuBannerItem.h"
#include "tray/MenuBoldTextItem.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "support/TrackMarkText.h"

using quor::model::NavigationEntry;
using quor::model::SessionContents;
using quor::model::TrackEntry;
using quor::model::TrackMark;
using quor::tray::TrayMenus;

namespace {

// A language of "-" stands for a track that reported none; "" is a present but empty text.
QList<TrackEntry> tracks(const QStringList& languages)
{
    // Ids start at 100 while positions start at 0, so a menu that stored or reported an id in
    // place of a position would fail the comparisons. For "-" the language is left unset, which
    // differs from setting it to an empty text.
    QList<TrackEntry> list;
    for (int i = 0; i < languages.size(); ++i) {
        TrackEntry track;
        track.id = 100 + i;
        track.name = QStringLiteral("Track %1").arg(i);
        if (languages.at(i) != QLatin1String("-")) {
            track.language = languages.at(i).toLatin1();
        }
        list.append(track);
    }
    return list;
}

QList<NavigationEntry> navigation(int count)
{
    // Ids start at 200 for the same reason: entry data and signals are compared with positions 0,
    // 1, 2, which no id here equals.
    QList<NavigationEntry> list;
    for (int i = 0; i < count; ++i) {
        list.append({200 + i, QStringLiteral("Entry %1").arg(i)});
    }
    return list;
}

// The indices count separators and Off as well as tracks. With one build of two audio tracks, a
// result of {3} therefore means the track at position 1.
QList<int> checkedIndices(const QMenu* menu)
{
    QList<int> indices;
    const QList<QAction*> entries = menu->actions();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i)->isChecked()) {
            indices.append(i);
        }
    }
    return indices;
}

// Builds with the given contents and records the matched positions.
struct Built {
    // What TrayMenus::build returned; the tests expect it to be true exactly when the contents
    // list at least one menu, whatever the chapters.
    bool hasMenus = false;
    // Track positions in the order the callback got them, not entry indices; several matches give
    // several values.
    QList<int> audioMatched;
    QList<int> subtitleMatched;
};

// The callbacks capture the local result by reference, so they may run only while menus.build is
// running. A build that kept them and called them later would write to an object that is gone.
// Both codes default to "EN", so a test that passes none gets tracks tagged "en" preferred.
Built build(TrayMenus& menus, const SessionContents& contents, const QString& audioCode = QStringLiteral("EN"),
            const QString& subtitleCode = QStringLiteral("EN"))
{
    Built built;
    built.hasMenus = menus.build(
        contents, audioCode, subtitleCode, [&](int position) { built.audioMatched.append(position); },
        [&](int position) { built.subtitleMatched.append(position); });
    return built;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test makes its own TrayMenus, so no marks or entries carry over from
// one test or row to the next.
class TrayMenusTest : public QObject {
    Q_OBJECT

private slots:
    // Pins the order of the 14 main entries, then checks that the accessors return those very
    // actions and not copies. The positions matter to other tests too: the shell menu is compared
    // with this list from index 2 on.
    void mainMenuLayout()
    {
        TrayMenus menus;
        QCOMPARE(menus.menu()->objectName(), QStringLiteral("menu"));
        QCOMPARE(menus.audioMenu()->objectName(), QStringLiteral("audioMenu"));
        QCOMPARE(menus.subtitlesMenu()->objectName(), QStringLiteral("subtitlesMenu"));
        QCOMPARE(menus.menusMenu()->objectName(), QStringLiteral("menusMenu"));
        QCOMPARE(menus.chaptersMenu()->objectName(), QStringLiteral("chaptersMenu"));

        // Text of each entry, "-" for a separator, "*" for a disabled entry.
        const QStringList expected = {QString(),
                                      "-",
                                      "*Quor Settings Manager",
                                      "-",
                                      "Quor Menu Navigator",
                                      "-",
                                      "*Audio Tracks",
                                      "*Subtitle Tracks",
                                      "-",
                                      "*Menus",
                                      "*Chapters",
                                      "*Video Information...",
                                      "-",
                                      "Quor Toolbar Settings..."};
        // Flattening text, separators and enabled state into one list of strings lets a single
        // comparison cover order and state, and a failure names the first entry that differs.
        QStringList actual;
        for (const QAction* entry : menus.menu()->actions()) {
            actual.append(entry->isSeparator()
                              ? QStringLiteral("-")
                              : (entry->isEnabled() ? QString() : QStringLiteral("*")) + entry->text());
        }
        QCOMPARE(actual, expected);

        // The banner has an empty text, so the string list can't tell it from another blank entry;
        // the cast to its class does.
        const QList<QAction*> entries = menus.menu()->actions();
        QVERIFY(qobject_cast<quor::tray::MenuBannerItem*>(entries.at(0)));
        QCOMPARE(menus.titleEntry(), entries.at(2));
        QCOMPARE(menus.navigatorEntry(), entries.at(4));
        QVERIFY(qobject_cast<quor::tray::MenuBoldTextItem*>(menus.navigatorEntry()));
        QVERIFY(!menus.navigatorEntry()->isChecked());
        QCOMPARE(menus.audioTracksEntry(), entries.at(6));
        QCOMPARE(entries.at(6)->menu(), menus.audioMenu());
        QCOMPARE(entries.at(7)->menu(), menus.subtitlesMenu());
        QCOMPARE(entries.at(9)->menu(), menus.menusMenu());
        QCOMPARE(entries.at(10)->menu(), menus.chaptersMenu());
        QCOMPARE(menus.videoInformationEntry(), entries.at(11));
        QCOMPARE(menus.toolbarSettingsEntry(), entries.at(13));
        // Before the first build the submenus are empty, and the two settings accessors return
        // null because those entries are created by a build. A caller has to allow for null until
        // then.
        for (const QMenu* submenu : {menus.audioMenu(), menus.subtitlesMenu(), menus.menusMenu(), menus.chaptersMenu()})
            QVERIFY(submenu->actions().isEmpty());
        QVERIFY(!menus.audioSettingsEntry());
        QVERIFY(!menus.subtitlesSettingsEntry());
    }

    // The menu a shell shows itself: the same entries (so choosing one there
    // is choosing it here) without the banner and the separator below it; the
    // submenus are the same menus, so entries built later are in it too.
    void shellMenuLeavesTheBannerBehind()
    {
        TrayMenus menus;
        const QList<QAction*> entries = menus.menu()->actions();
        // mid(2) drops the banner at 0 and the separator at 1. Comparing the lists compares
        // QAction pointers, so equal texts on separate actions would not pass.
        QCOMPARE(menus.shellMenu()->actions(), entries.mid(2));
        QCOMPARE(menus.shellMenu()->actions().constFirst(), menus.titleEntry());

        SessionContents contents;
        contents.audioTracks = tracks({"de", "en"});
        (void)build(menus, contents);
        menus.setTitle(QStringLiteral("Movie"));
        // Audio Tracks is entry 6 of the main menu and so entry 4 here, two having been dropped.
        // Its submenu was filled after the shell menu was first read, and the title changed later
        // still, yet both show up.
        QCOMPARE(menus.shellMenu()->actions().at(4)->menu(), menus.audioMenu());
        QCOMPARE(menus.audioMenu()->actions().at(3)->text(), QStringLiteral("Track 1"));
        QCOMPARE(menus.shellMenu()->actions().constFirst()->text(), QStringLiteral("Movie"));
    }

    void operationsOnMainEntries()
    {
        TrayMenus menus;
        menus.setTitle(QStringLiteral("Tom & Jerry"));
        // A single & in an action's text marks a mnemonic in Qt and would vanish from the display,
        // so the title has to double it.
        QCOMPARE(menus.titleEntry()->text(), QStringLiteral("Tom && Jerry"));
        menus.enableVideoInformation();
        QVERIFY(menus.videoInformationEntry()->isEnabled());
        menus.setNavigatorChecked(true);
        QVERIFY(menus.navigatorEntry()->isChecked());
        menus.setNavigatorChecked(false);
        QVERIFY(!menus.navigatorEntry()->isChecked());
    }

    // Spells out the whole audio submenu for one track; the other tests rely on these positions.
    // The track "en" matches "EN", so position 0 is reported and entry 2 is checked.
    void audioLayoutWithPreferredTrack()
    {
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks({"en"});
        const Built built = build(menus, contents);

        QStringList texts;
        for (const QAction* entry : menus.audioMenu()->actions())
            texts.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
        QCOMPARE(texts, (QStringList{"Off", "-", "Track 0", "-", "Audio Settings..."}));
        QCOMPARE(menus.audioSettingsEntry(), menus.audioMenu()->actions().at(4));
        QCOMPARE(menus.audioMenu()->actions().at(2)->data(), QVariant(0));
        // Off carries no data at all. Position 0 is a valid QVariant, so validity is what
        // separates Off from the first track.
        QVERIFY(!menus.audioMenu()->actions().at(0)->data().isValid());
        QCOMPARE(checkedIndices(menus.audioMenu()), QList<int>{2});
        QCOMPARE(built.audioMatched, QList<int>{0});
        QVERIFY(menus.audioTracksEntry()->isEnabled());
        QVERIFY(!menus.subtitleTracksEntry()->isEnabled());
    }

    // The checked column holds entry indices and the matched column holds track positions, so a
    // match at position 1 appears as {3} and {1}.
    void audioSelection_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QList<int>>("matched");

        // Audio falls back to the first track, entry 2, when nothing matches. The fallback is not
        // a match, so the callback stays silent.
        QTest::newRow("none preferred: first track")
            << QStringList{"de", "fr"} << "EN" << QList<int>{2} << QList<int>{};
        QTest::newRow("lower-case tag matches") << QStringList{"de", "en"} << "EN" << QList<int>{3} << QList<int>{1};
        QTest::newRow("upper-case tag matches") << QStringList{"de", "EN"} << "EN" << QList<int>{3} << QList<int>{1};
        // Tags are compared whole apart from case: "eng" is not shortened to "en", and the first
        // track is checked instead.
        QTest::newRow("three-letter tag does not") << QStringList{"de", "eng"} << "EN" << QList<int>{2} << QList<int>{};
        QTest::newRow("missing language never") << QStringList{"de", "-"} << "EN" << QList<int>{2} << QList<int>{};
        QTest::newRow("empty code never matches") << QStringList{"de", ""} << "" << QList<int>{2} << QList<int>{};
        // Positions 0 and 2 both match and are both reported, but the mark moves from entry 2 to
        // entry 4 because audio keeps one checked track per build.
        QTest::newRow("every match reported, only the last checked")
            << QStringList{"en", "de", "en"} << "EN" << QList<int>{4} << QList<int>{0, 2};
    }

    void audioSelection()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, code);
        QFETCH(QList<int>, checked);
        QFETCH(QList<int>, matched);
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks(languages);
        // Passing the code for subtitles as well shows that audio matches do not leak into the
        // subtitle callback, since there are no subtitle tracks to match.
        const Built built = build(menus, contents, code, code);
        QCOMPARE(checkedIndices(menus.audioMenu()), checked);
        QCOMPARE(built.audioMatched, matched);
        QVERIFY(built.subtitleMatched.isEmpty());
    }

    // Unlike audio, subtitles have no fallback to the first track: Off is checked after a build in
    // all rows, and a preferred track is checked beside it. For {"en", "de", "en"} that gives
    // entries 0 and 4, with the mark on entry 2 given up to the later match.
    void subtitleSelection_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QList<int>>("matched");
        QTest::newRow("none preferred: Off") << QStringList{"de", "fr"} << QList<int>{0} << QList<int>{};
        QTest::newRow("preferred checked with Off") << QStringList{"de", "en"} << QList<int>{0, 3} << QList<int>{1};
        QTest::newRow("two preferred: the last checked with Off")
            << QStringList{"en", "de", "en"} << QList<int>{0, 4} << QList<int>{0, 2};
    }

    void subtitleSelection()
    {
        QFETCH(QStringList, languages);
        QFETCH(QList<int>, checked);
        QFETCH(QList<int>, matched);
        TrayMenus menus;
        SessionContents contents;
        contents.subtitleTracks = tracks(languages);
        const Built built = build(menus, contents);
        // The four extra entries are Off, the separator after it, the separator after the tracks
        // and the settings entry.
        QCOMPARE(menus.subtitlesMenu()->actions().size(), languages.size() + 4);
        QCOMPARE(menus.subtitlesMenu()->actions().first()->text(), QStringLiteral("Off"));
        QCOMPARE(menus.subtitlesSettingsEntry(), menus.subtitlesMenu()->actions().last());
        QCOMPARE(menus.subtitlesSettingsEntry()->text(), QStringLiteral("Subtitles Settings..."));
        QCOMPARE(checkedIndices(menus.subtitlesMenu()), checked);
        QCOMPARE(built.subtitleMatched, matched);
        QVERIFY(built.audioMatched.isEmpty());
        QVERIFY(menus.subtitleTracksEntry()->isEnabled());
        QVERIFY(!menus.audioTracksEntry()->isEnabled());
    }

    // Names reach the menu unchanged except for a doubled &, and a track without a name gets an
    // entry with empty text. That entry must not be skipped, or the later tracks would no longer
    // sit at position + 2.
    void namesShownAsReported()
    {
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks({"de", "fr", "it", "ko", "ja", "ru"});
        contents.audioTracks[0].name = QStringLiteral("Fran\u00e7ais");
        contents.audioTracks[1].name.reset();
        contents.audioTracks[2].name = QStringLiteral("Rock & Roll");
        contents.audioTracks[3].name = QStringLiteral("한국어 5.1");
        contents.audioTracks[4].name = QStringLiteral("日本語 \u2013 解説");
        // This last character lies outside the 16-bit range and takes two QString units, so
        // cutting or converting unit by unit would break it.
        contents.audioTracks[5].name = QStringLiteral("Русский \U0001F3B5");
        contents.chapters = navigation(1);
        contents.chapters[0].name = QStringLiteral("Κεφάλαιο 1");
        (void)build(menus, contents);
        const QList<QAction*> entries = menus.audioMenu()->actions();
        QCOMPARE(entries.at(2)->text(), QStringLiteral("Fran\u00e7ais"));
        QCOMPARE(entries.at(3)->text(), QString());
        QCOMPARE(entries.at(4)->text(), QStringLiteral("Rock && Roll"));
        QCOMPARE(entries.at(5)->text(), QStringLiteral("한국어 5.1"));
        QCOMPARE(entries.at(6)->text(), QStringLiteral("日本語 \u2013 解説"));
        QCOMPARE(entries.at(7)->text(), QStringLiteral("Русский \U0001F3B5"));
        QCOMPARE(menus.chaptersMenu()->actions().at(0)->text(), QStringLiteral("Κεφάλαιο 1"));
    }

    void enablingAndMenusPresence_data()
    {
        QTest::addColumn<int>("menuCount");
        QTest::addColumn<int>("chapterCount");
        QTest::newRow("menus and chapters") << 2 << 3;
        QTest::newRow("menus only") << 1 << 0;
        QTest::newRow("chapters only") << 0 << 4;
    }

    // The return value follows the menus alone: with 0 menus and 4 chapters the chapters entry is
    // enabled but build still returns false.
    void enablingAndMenusPresence()
    {
        QFETCH(int, menuCount);
        QFETCH(int, chapterCount);
        TrayMenus menus;
        SessionContents contents;
        contents.menus = navigation(menuCount);
        contents.chapters = navigation(chapterCount);
        const Built built = build(menus, contents);
        QCOMPARE(built.hasMenus, menuCount > 0);
        QCOMPARE(menus.menusEntry()->isEnabled(), menuCount > 0);
        QCOMPARE(menus.chaptersEntry()->isEnabled(), chapterCount > 0);
        QVERIFY(!menus.audioTracksEntry()->isEnabled());
        QVERIFY(!menus.subtitleTracksEntry()->isEnabled());
        // The sizes equal the counts exactly, so these submenus get no Off, separators or settings
        // entry.
        QCOMPARE(menus.menusMenu()->actions().size(), menuCount);
        QCOMPARE(menus.chaptersMenu()->actions().size(), chapterCount);
        for (int i = 0; i < chapterCount; ++i) {
            const QAction* entry = menus.chaptersMenu()->actions().at(i);
            QCOMPARE(entry->text(), QStringLiteral("Entry %1").arg(i));
            // The data is the position in the list, not the id, which would be 200 + i.
            QCOMPARE(entry->data(), QVariant(i));
            QVERIFY(!entry->isCheckable());
        }
    }

    // A build adds to what is there; replacing the contents takes a clear first. Two tracks give 6
    // entries a build and so 12 audio entries, one subtitle track gives 5 and so 10, and two
    // chapters give 4.
    void buildingTwiceAppends()
    {
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks({"de", "fr"});
        contents.subtitleTracks = tracks({"de"});
        contents.chapters = navigation(2);
        (void)build(menus, contents);
        QAction* firstSettings = menus.audioSettingsEntry();
        (void)build(menus, contents);
        QCOMPARE(menus.audioMenu()->actions().size(), 12);
        QCOMPARE(menus.subtitlesMenu()->actions().size(), 10);
        QCOMPARE(menus.chaptersMenu()->actions().size(), 4);
        // The accessor follows the newest build. The settings entry of the first build is still in
        // the menu at index 5, but is no longer the one returned.
        QCOMPARE(menus.audioSettingsEntry(), menus.audioMenu()->actions().last());
        QVERIFY(menus.audioSettingsEntry() != firstSettings);
        // Every entry standing for the first track carries its mark.
        QCOMPARE(checkedIndices(menus.audioMenu()), (QList<int>{2, 8}));
    }

    // Clearing empties the four submenus and returns the settings accessors to null, so no pointer
    // to a removed entry is handed out. The main menu keeps its 14 entries, ready for another
    // build.
    void clearEmptiesAndDisables()
    {
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks({"en"});
        contents.subtitleTracks = tracks({"en"});
        contents.menus = navigation(1);
        contents.chapters = navigation(1);
        (void)build(menus, contents);
        menus.clear();
        for (const QMenu* submenu : {menus.audioMenu(), menus.subtitlesMenu(), menus.menusMenu(), menus.chaptersMenu()})
            QVERIFY(submenu->actions().isEmpty());
        for (const QAction* entry :
             {menus.audioTracksEntry(), menus.subtitleTracksEntry(), menus.menusEntry(), menus.chaptersEntry()})
            QVERIFY(!entry->isEnabled());
        QVERIFY(!menus.audioSettingsEntry());
        QVERIFY(!menus.subtitlesSettingsEntry());
        QCOMPARE(menus.menu()->actions().size(), 14);
    }

    // The position given here becomes the entry index by adding 1, not 2 as for track positions:
    // -1 is Off at 0, 1 is the first track at 2, and 0 lands on the separator at 1, which takes no
    // mark.
    void markCurrentAudio_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("checked");
        QTest::newRow("-1 marks Off") << -1 << QList<int>{0};
        QTest::newRow("0 falls on the separator") << 0 << QList<int>{};
        QTest::newRow("1 marks the first track") << 1 << QList<int>{2};
        QTest::newRow("2 marks the second track") << 2 << QList<int>{3};
        // Position 9 would be entry 10, but two tracks make just 6 entries. The old mark is still
        // removed, leaving nothing checked.
        QTest::newRow("past the end") << 9 << QList<int>{};
    }

    void markCurrentAudio()
    {
        QFETCH(int, position);
        QFETCH(QList<int>, checked);
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks({"de", "en"});
        contents.subtitleTracks = tracks({"de", "en"});
        (void)build(menus, contents);
        // The build has checked "en" at entry 3, so the rows also show that marking takes the
        // former mark away.
        QCOMPARE(checkedIndices(menus.audioMenu()), QList<int>{3});
        menus.markCurrentAudio(TrackMark::fromClientPosition(position));
        QCOMPARE(checkedIndices(menus.audioMenu()), checked);
        // The subtitles start with both Off and entry 3 checked. Marking ends that pairing, so the
        // same expected lists hold for both submenus.
        menus.markCurrentSubtitle(TrackMark::fromClientPosition(position));
        QCOMPARE(checkedIndices(menus.subtitlesMenu()), checked);
    }

    // Building twice gives each track two entries, six apart. Choosing a track by position must
    // mark both of them and unmark everything else in that submenu.
    void checkAfterChoice()
    {
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks({"de", "fr"});
        contents.subtitleTracks = tracks({"de", "en"});
        (void)build(menus, contents);
        (void)build(menus, contents);

        menus.checkAudio(1);
        QCOMPARE(checkedIndices(menus.audioMenu()), (QList<int>{3, 9}));
        menus.checkAudioOff();
        // Off behaves differently from a track here: just the first Off, entry 0, is checked, and
        // its copy at entry 6 is not.
        QCOMPARE(checkedIndices(menus.audioMenu()), QList<int>{0});

        // Each build left its own pair of marks, Off and "en": 0 and 3 from the first, 6 and 9
        // from the second. Choosing a track then has to clear both Off entries.
        QCOMPARE(checkedIndices(menus.subtitlesMenu()), (QList<int>{0, 3, 6, 9}));
        menus.checkSubtitle(0);
        QCOMPARE(checkedIndices(menus.subtitlesMenu()), (QList<int>{2, 8}));
        menus.checkSubtitleOff();
        QCOMPARE(checkedIndices(menus.subtitlesMenu()), QList<int>{0});
    }

    // Choosing an entry reports it and leaves the marks alone; they change through the check and
    // mark calls, so whoever handles the signal decides whether the choice took effect.
    void activationsReportWithoutChangingMarks()
    {
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks({"de", "fr"});
        contents.subtitleTracks = tracks({"de"});
        contents.menus = navigation(2);
        contents.chapters = navigation(3);
        (void)build(menus, contents);
        QSignalSpy activated(&menus, &TrayMenus::menuActivated);
        QSignalSpy audioTrack(&menus, &TrayMenus::audioTrackChosen);
        QSignalSpy subtitleTrack(&menus, &TrayMenus::subtitleTrackChosen);
        QSignalSpy menu(&menus, &TrayMenus::menuChosen);
        QSignalSpy chapter(&menus, &TrayMenus::chapterChosen);
        QSignalSpy audioOff(&menus, &TrayMenus::audioOffChosen);
        QSignalSpy subtitleOff(&menus, &TrayMenus::subtitleOffChosen);

        menus.audioMenu()->actions().at(3)->trigger();
        QCOMPARE(audioTrack.size(), 1);
        QCOMPARE(audioTrack.first().first().toInt(), 1);
        menus.audioMenu()->actions().at(0)->trigger();
        QCOMPARE(audioOff.size(), 1);
        // Triggering a checkable action normally toggles it, yet after choosing the second track
        // and then Off the mark is still on the first track, entry 2.
        QCOMPARE(checkedIndices(menus.audioMenu()), QList<int>{2});

        menus.subtitlesMenu()->actions().at(2)->trigger();
        QCOMPARE(subtitleTrack.size(), 1);
        QCOMPARE(subtitleTrack.first().first().toInt(), 0);
        menus.subtitlesMenu()->actions().at(0)->trigger();
        QCOMPARE(subtitleOff.size(), 1);
        QCOMPARE(checkedIndices(menus.subtitlesMenu()), QList<int>{0});

        menus.menusMenu()->actions().at(1)->trigger();
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first().first().toInt(), 1);
        menus.chaptersMenu()->actions().at(2)->trigger();
        QCOMPARE(chapter.size(), 1);
        QCOMPARE(chapter.first().first().toInt(), 2);

        // Video Information starts disabled, and triggering a disabled QAction emits nothing, so
        // without this call one report would be missing.
        menus.enableVideoInformation();
        const QList<QAction*> reporting = {menus.navigatorEntry(), menus.videoInformationEntry(),
                                           menus.toolbarSettingsEntry(), menus.audioSettingsEntry(),
                                           menus.subtitlesSettingsEntry()};
        for (QAction* entry : reporting)
            entry->trigger();
        // Six entries were triggered before this loop, so a count equal to the list's size also
        // proves that tracks, Off, menus and chapters do not go through menuActivated.
        QCOMPARE(activated.size(), reporting.size());
        for (int i = 0; i < reporting.size(); ++i)
            QCOMPARE(activated.at(i).first().value<QAction*>(), reporting.at(i));
        // The navigator entry was triggered too but stays unchecked; its mark changes through
        // setNavigatorChecked.
        QVERIFY(!menus.navigatorEntry()->isChecked());
        // One signal each for audio, subtitle, menu and chapter makes 4. More would mean that Off
        // or one of the reporting entries was also taken for a numbered choice.
        QCOMPARE(audioTrack.size() + subtitleTrack.size() + menu.size() + chapter.size(), 4);
    }
};

// QMenu is a widget and needs a QApplication, which this macro creates when built with Qt Widgets.
// The moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TrayMenusTest)
#include "TrayMenusTest.moc"
