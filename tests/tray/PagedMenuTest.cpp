/*
 * Checks that a menu split into pages behaves like one long menu, first on its own and then
 * through the tray menus built from a session's tracks and chapters. Helpers walk the chain of
 * pages and flatten it into one list, so the tests compare texts, check marks and positions by
 * index over all pages. Each test fills or builds its own menus, then reads the marks, triggers
 * entries or clears and fills again. Sizes are expressed through the page size, which puts the
 * entries of interest on either side of a page boundary.
 */
#include "tray/PagedMenu.h"
#include "tray/TrayMenus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "support/TrackMarkText.h"

using quor::model::NavigationEntry;
using quor::model::SessionContents;
using quor::model::TrackEntry;
using quor::model::TrackMark;
using quor::tray::PagedMenu;
using quor::tray::TrayMenus;

namespace {

// The tests derive their counts from this value, so a changed page size moves the boundaries they
// probe along with it.
constexpr int pageSize = PagedMenu::pageSize;

// The submenu and the pages it continues in, found by following each page's
// last entry while it opens a menu.
QList<QMenu*> pagesOf(QMenu* menu)
{
    // The list starts with the menu itself and is never empty, so last() is valid from the first
    // pass. The emptiness check in the loop has to come first, because last() on a page without
    // actions is not allowed. A final entry with a submenu of its own would be counted as another
    // page.
    QList<QMenu*> pages{menu};
    while (!pages.last()->actions().isEmpty() && pages.last()->actions().last()->menu() != nullptr) {
        pages.append(pages.last()->actions().last()->menu());
    }
    return pages;
}

// The entries of all pages in order, without the entries that open the next page.
QList<QAction*> entriesOverPages(QMenu* menu)
{
    QList<QAction*> entries;
    const QList<QMenu*> pages = pagesOf(menu);
    for (int i = 0; i < pages.size(); ++i) {
        QList<QAction*> own = pages.at(i)->actions();
        // Only a page with a successor ends in an entry that opens the next one; the last page
        // keeps all its entries. The removal works on a copy of the action list, so the menu
        // itself is unchanged.
        if (i + 1 < pages.size()) {
            own.removeLast();
        }
        entries.append(own);
    }
    return entries;
}

// Indices refer to the flattened list, separators included. In the audio and subtitle menus 0 is
// therefore "Off" and 2 the first track.
QList<int> checkedIndices(QMenu* menu)
{
    QList<int> indices;
    const QList<QAction*> entries = entriesOverPages(menu);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i)->isChecked()) {
            indices.append(i);
        }
    }
    return indices;
}

QStringList texts(const QList<QAction*>& entries)
{
    QStringList list;
    for (const QAction* entry : entries) {
        list.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
    }
    return list;
}

// The texts that fill() adds, in the same order, so a comparison with this list finds lost,
// repeated and misplaced entries alike.
QStringList numbered(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("Entry %1").arg(i));
    }
    return list;
}

void fill(PagedMenu& menu, int count)
{
    for (const QString& text : numbered(count)) {
        menu.addEntry(text);
    }
}

// Tracks in "DE" but for the positions in `english`.
QList<TrackEntry> tracks(int count, const QList<int>& english)
{
    QList<TrackEntry> list;
    for (int i = 0; i < count; ++i) {
        // The numbers start at 100 so that they differ from the positions, which start at 0; a
        // menu that reported the one for the other would fail the comparisons.
        list.append(
            TrackEntry{100 + i, QStringLiteral("Track %1").arg(i), QByteArray(english.contains(i) ? "en" : "de")});
    }
    return list;
}

QList<NavigationEntry> navigation(int count)
{
    QList<NavigationEntry> list;
    for (int i = 0; i < count; ++i) {
        list.append(NavigationEntry{200 + i, QStringLiteral("Chapter %1").arg(i)});
    }
    return list;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the one it is named after.
class PagedMenuTest : public QObject {
    Q_OBJECT

private slots:
    void pagesHoldPageSizeEntries_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("one entry") << 1 << 1;
        QTest::newRow("a full page stays one menu") << pageSize << 1;
        QTest::newRow("one more opens a page") << pageSize + 1 << 2;
        QTest::newRow("two full pages") << 2 * pageSize << 2;
        QTest::newRow("three pages") << 2 * pageSize + 1 << 3;
    }

    void pagesHoldPageSizeEntries()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        PagedMenu menu("chaptersMenu");
        QMenu* const first = menu.menu();
        fill(menu, count);
        // Filling may add pages behind the first menu but must not replace it: a pointer taken
        // before the fill stays good.
        QCOMPARE(menu.menu(), first);
        QCOMPARE(first->objectName(), QStringLiteral("chaptersMenu"));

        const QList<QMenu*> found = pagesOf(first);
        QCOMPARE(found.size(), pages);
        for (int i = 0; i + 1 < found.size(); ++i) {
            const QList<QAction*> own = found.at(i)->actions();
            // A continued page holds a full page of entries plus the one that opens the next,
            // which does not count towards the page size.
            QCOMPARE(own.size(), pageSize + 1);
            QCOMPARE(own.last()->text(), QStringLiteral("More"));
            QVERIFY(!own.last()->isCheckable());
        }
        // The last page takes the remainder: 2 * pageSize + 1 entries on three pages leave 1
        // there.
        QCOMPARE(found.last()->actions().size(), count - (pages - 1) * pageSize);
        QCOMPARE(texts(entriesOverPages(first)), numbered(count));
        QCOMPARE(menu.entries(), entriesOverPages(first));
    }

    // Nothing of an earlier fill survives a clear, however many pages it took.
    void clearLeavesNoPageBehind()
    {
        PagedMenu menu("menusMenu");
        fill(menu, 2 * pageSize + 1);
        const QList<QMenu*> pages = pagesOf(menu.menu());
        QCOMPARE(pages.size(), 3);
        // QPointer turns null when its object is destroyed. The checks follow clear() without a
        // return to the event loop, so the pages and entries must be gone by the time it returns;
        // a deferred deletion would fail here.
        const QPointer<QMenu> secondPage = pages.at(1);
        const QPointer<QMenu> lastPage = pages.at(2);
        const QPointer<QAction> lastEntry = menu.entries().last();

        menu.clear();
        QVERIFY(menu.menu()->actions().isEmpty());
        QVERIFY(menu.entries().isEmpty());
        QVERIFY(secondPage.isNull());
        QVERIFY(lastPage.isNull());
        QVERIFY(lastEntry.isNull());

        fill(menu, 3);
        QCOMPARE(pagesOf(menu.menu()).size(), 1);
        QCOMPARE(texts(menu.entries()), numbered(3));
        menu.clear();
        fill(menu, pageSize + 2);
        QCOMPARE(pagesOf(menu.menu()).size(), 2);
        QCOMPARE(texts(entriesOverPages(menu.menu())), numbered(pageSize + 2));
    }

    // Positions and menu indices count over all pages: "Off", a separator,
    // then the tracks, so that track p is at index p + 2 wherever it is shown.
    void audioMarksOverPages()
    {
        // Two entries precede the tracks, so this track has index pageSize + 12, which is on the
        // second page as long as a page holds more than 12 entries.
        const int later = pageSize + 10;   // on the second page
        const int last = 2 * pageSize - 1; // on the third
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks(2 * pageSize, {later, last});
        QList<int> matched;
        (void)menus.build(
            contents, QStringLiteral("EN"), QStringLiteral("EN"), [&](int position) { matched.append(position); },
            [](int) {});
        QMenu* audio = menus.audioMenu();
        QCOMPARE(pagesOf(audio).size(), 3);
        const QList<QAction*> entries = entriesOverPages(audio);
        // Two entries stand before the tracks and two after them: a separator and the settings
        // entry.
        QCOMPARE(entries.size(), 2 * pageSize + 4);
        QCOMPARE(entries.at(later + 2)->data(), QVariant(later));
        QCOMPARE(entries.last(), menus.audioSettingsEntry());
        QCOMPARE(pagesOf(audio).last()->actions().last(), menus.audioSettingsEntry());

        QCOMPARE(matched, (QList<int>{later, last}));
        // Both matching tracks are reported, but only the last of them ends up checked; audio
        // carries a single mark across all pages.
        QCOMPARE(checkedIndices(audio), QList<int>{last + 2});
        QCOMPARE(menus.audioMark(), TrackMark::track(last));
        menus.checkAudio(later);
        QCOMPARE(checkedIndices(audio), QList<int>{later + 2});
        QCOMPARE(menus.audioMark(), TrackMark::track(later));
        // Client positions count from 1. Position `last` therefore means track last - 1, whose
        // index is last + 1.
        menus.markCurrentAudio(TrackMark::fromClientPosition(last));
        QCOMPARE(checkedIndices(audio), QList<int>{last + 1});
        menus.checkAudioOff();
        QCOMPARE(checkedIndices(audio), QList<int>{0});
        QCOMPARE(menus.audioMark(), TrackMark::off());
    }

    void subtitleMarksOverPages()
    {
        const int later = pageSize + 3;
        TrayMenus menus;
        SessionContents contents;
        contents.subtitleTracks = tracks(pageSize + 5, {later});
        (void)menus.build(contents, QStringLiteral("EN"), QStringLiteral("EN"), {}, {});
        QMenu* subtitles = menus.subtitlesMenu();
        QCOMPARE(pagesOf(subtitles).size(), 2);
        // After a build the matching subtitle track is checked alongside "Off", and the mark still
        // reads as off. Choosing a track or marking the current one settles on a single entry.
        QCOMPARE(checkedIndices(subtitles), (QList<int>{0, later + 2}));
        QCOMPARE(menus.subtitleMark(), TrackMark::off());
        menus.checkSubtitle(later);
        QCOMPARE(menus.subtitleMark(), TrackMark::track(later));
        menus.markCurrentSubtitle(TrackMark::fromClientPosition(later + 1));
        QCOMPARE(checkedIndices(subtitles), QList<int>{later + 2});
        menus.checkSubtitleOff();
        QCOMPARE(checkedIndices(subtitles), QList<int>{0});
    }

    // An entry on a later page reports its own position and leaves the marks alone.
    void activationsFromLaterPages()
    {
        TrayMenus menus;
        SessionContents contents;
        contents.audioTracks = tracks(pageSize + 1, {});
        contents.chapters = navigation(2 * pageSize + 1);
        (void)menus.build(contents, QStringLiteral("EN"), QStringLiteral("EN"), {}, {});
        QSignalSpy audioTrack(&menus, &TrayMenus::audioTrackChosen);
        QSignalSpy chapter(&menus, &TrayMenus::chapterChosen);
        QSignalSpy activated(&menus, &TrayMenus::menuActivated);

        QCOMPARE(pagesOf(menus.chaptersMenu()).size(), 3);
        entriesOverPages(menus.chaptersMenu()).last()->trigger();
        QCOMPARE(chapter.size(), 1);
        // The 2 * pageSize + 1 chapters leave one on the third page, and it reports its position
        // in the whole list, not 0 as its place on the page would give.
        QCOMPARE(chapter.first().first().toInt(), 2 * pageSize);

        QAction* track = entriesOverPages(menus.audioMenu()).at(pageSize + 2);
        QCOMPARE(track->text(), QStringLiteral("Track %1").arg(pageSize));
        track->trigger();
        QCOMPARE(audioTrack.size(), 1);
        QCOMPARE(audioTrack.first().first().toInt(), pageSize);
        // With no track in the wanted language the build checks the first one, at index 2.
        // Triggering another track only emits the signal; the mark moves through the check and
        // markCurrent calls.
        QCOMPARE(checkedIndices(menus.audioMenu()), QList<int>{2});

        menus.audioSettingsEntry()->trigger();
        // The count is still 1 after three triggers, so the chapter and the track did not emit
        // this signal as well.
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().value<QAction*>(), menus.audioSettingsEntry());
    }

    // The entries a rebuild leaves are exactly the new movie's.
    void rebuildAfterClearLeavesNoStaleEntries()
    {
        TrayMenus menus;
        SessionContents large;
        large.audioTracks = tracks(2 * pageSize, {pageSize});
        large.chapters = navigation(2 * pageSize);
        (void)menus.build(large, QStringLiteral("EN"), QStringLiteral("EN"), {}, {});
        menus.clear();
        QVERIFY(menus.audioMenu()->actions().isEmpty());
        QVERIFY(menus.chaptersMenu()->actions().isEmpty());

        SessionContents small;
        small.audioTracks = tracks(2, {1});
        small.chapters = navigation(2);
        (void)menus.build(small, QStringLiteral("EN"), QStringLiteral("EN"), {}, {});
        // The first page's actions are read directly here, without the helper, so a leftover entry
        // for a next page would show up too.
        QCOMPARE(texts(menus.audioMenu()->actions()),
                 (QStringList{"Off", "-", "Track 0", "Track 1", "-", "Audio Settings..."}));
        QCOMPARE(texts(menus.chaptersMenu()->actions()), (QStringList{"Chapter 0", "Chapter 1"}));
        QCOMPARE(menus.audioMark(), TrackMark::track(1));
        // This position was valid for the larger contents but lies beyond the two tracks present
        // now. The mark on track 1 is dropped, not kept.
        menus.markCurrentAudio(TrackMark::fromClientPosition(pageSize));
        QCOMPARE(menus.audioMark(), TrackMark::none());
    }
};

// QMenu is a widget and needs a QApplication, which this macro sets up before it runs the tests.
QTEST_MAIN(PagedMenuTest)
#include "PagedMenuTest.moc"
