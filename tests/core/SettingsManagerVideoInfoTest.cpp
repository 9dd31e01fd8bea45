// The Video Information dialog as the settings manager fills and shows it:
// the clients' reports on its file page, the metadata on the others.

#include "core/SettingsManager.h"
#include "metablob/MetadataBlobBuilder.h"
#include "platform/registry/Registry.h"
#include "support/ManagerUnderTest.h"
#include "support/RecordingShell.h"
#include "tray/TrayMenus.h"
#include "video-info/MetadataDialog.h"
#include "video-info/MetadataNamespaces.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace quor;

namespace {

// Returns the row texts of the list in row order. The list is found by its object name, so `list`
// must match the name the dialog gives it: findChild returns null for an unknown name, and the
// loop below would dereference it.
QStringList items(const MetadataDialog& dialog, const char* list)
{
    QStringList texts;
    const auto* widget = dialog.findChild<QListWidget*>(QString::fromLatin1(list));
    for (int i = 0; i < widget->count(); ++i)
        texts << widget->item(i)->text();
    return texts;
}

// Finds by object name and by type: a widget of that name that is no QLabel is not found, which is
// why the edits need a lookup of their own.
QString label(const MetadataDialog& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QString edit(const MetadataDialog& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// The classes of the windows that exist, shown or not.
QStringList builtWindows()
{
    QStringList classes;
    // topLevelWidgets also returns hidden windows, so a dialog that was built but not shown still
    // counts here.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        classes << QString::fromLatin1(widget->metaObject()->className());
    return classes;
}

} // namespace

// Each test plays the client: it reports a movie through the manager's calls, ends the report with
// SetMetadata, delivers the posted events and then reads the dialog's widgets by object name. The
// manager is new for each test, while the directory with the registry file and the shell are
// shared by all of them.
class SettingsManagerVideoInfoTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Rebuilt by init and dropped by cleanup, so the manager is gone before shell_, which it was
    // started with and which, declared later, would otherwise be destroyed first.
    std::unique_ptr<test::ManagerUnderTest> fixture_;
    test::RecordingShell shell_;
    // Borrowed from fixture_; it dangles after cleanup until the next init sets it again.
    SettingsManager* manager_ = nullptr;

private slots:
    void init()
    {
        fixture_ = std::make_unique<test::ManagerUnderTest>(dir_.filePath("registry.sqlite3"));
        manager_ = fixture_->start(&shell_);
        QString name;
        // The test process registers itself as the client, under its own process id. The name
        // handed back is not needed by the tests.
        manager_->RegisterDemux(&name, getpid());
    }
    void cleanup() { fixture_.reset(); }

    void metadataReportFillsTheFilePage()
    {
        // The menu entry starts disabled; the check at the end of the first report shows that
        // SetMetadata enables it even with empty metadata.
        QVERIFY(!manager_->menus().videoInformationEntry()->isEnabled());
        manager_->SetTitle(QString::fromUtf8("바다 The Long Voyage"));
        manager_->AddAudioTrack(1, QStringLiteral("English"), QStringLiteral("en"));
        // A track without a name still gets its row, with empty text; the language "de" does not
        // stand in for it.
        manager_->AddAudioTrack(2, QString(), QStringLiteral("de"));
        manager_->AddMenu(1, QStringLiteral("Main menu"));
        // The size comes in two 32-bit halves, the high one first: 1 * 2^32 + 0 = 4294967296
        // bytes, which is 4096 MB. A size cut to 32 bits would show as 0.
        manager_->SetFileSize(1, 0);
        // 3725 s = 1 * 3600 + 2 * 60 + 5, shown as 01:02:05.
        manager_->SetDuration(3725);
        manager_->SetMetadata(QByteArray());
        // No event loop runs inside a test function, so the posted events have to be delivered by
        // hand before the dialog is checked.
        QCoreApplication::sendPostedEvents();

        const MetadataDialog& dialog = manager_->videoInformation();
        QCOMPARE(label(dialog, "filenameLabel"), QString::fromUtf8("바다 The Long Voyage"));
        QCOMPARE(label(dialog, "filesizeLabel"), QStringLiteral("4096 MB"));
        QCOMPARE(label(dialog, "durationLabel"), QStringLiteral("01:02:05"));
        QCOMPARE(items(dialog, "audioTracksListBox"), QStringList({"English", ""}));
        QCOMPARE(items(dialog, "subtitleTracksListBox"), QStringList{"Not Available"});
        QCOMPARE(items(dialog, "chaptersListBox"), QStringList{"Not Available"});
        QCOMPARE(items(dialog, "menusListBox"), QStringList{"Main menu"});
        QVERIFY(manager_->menus().videoInformationEntry()->isEnabled());

        // Nothing reported: an empty menu list stays empty.
        manager_->ClearContents();
        // The dialog already exists this time, so the new report has to reach its lists without
        // another call to videoInformation().
        manager_->SetMetadata(QByteArray());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(items(dialog, "audioTracksListBox"), QStringList{"Not Available"});
        QCOMPARE(items(dialog, "menusListBox"), QStringList());
    }

    void fileNameRowShowsTheFileNameWhenGiven()
    {
        manager_->SetTitle(QStringLiteral("The Long Voyage"));
        manager_->SetMetadata(QByteArray());
        QCoreApplication::sendPostedEvents();
        const MetadataDialog& dialog = manager_->videoInformation();
        QCOMPARE(label(dialog, "filenameLabel"), QStringLiteral("The Long Voyage"));
        // Given after the metadata, and for the next movie before it.
        manager_->SetFileName(QStringLiteral("long-voyage.mkv"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(label(dialog, "filenameLabel"), QStringLiteral("long-voyage.mkv"));
        manager_->ClearContents();
        manager_->SetFileName(QStringLiteral("way-home.mkv"));
        // Set after the file name on purpose: a later title must not push the file name out of the
        // row.
        manager_->SetTitle(QStringLiteral("The Way Home"));
        manager_->SetMetadata(QByteArray());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(label(dialog, "filenameLabel"), QStringLiteral("way-home.mkv"));
        // A movie without one shows its title again.
        manager_->ClearContents();
        // No title is set for this movie, so the row falls back to the one from before.
        // ClearContents drops the file name but keeps the title.
        manager_->SetMetadata(QByteArray());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(label(dialog, "filenameLabel"), QStringLiteral("The Way Home"));
    }

    void dialogsWaitForTheirFirstUse()
    {
        // A started manager answers its clients without the alert and the
        // two dialogs; the file page built later shows the report as it
        // stood when the metadata came, as one built at the start would.
        const QStringList atStart = builtWindows();
        QVERIFY2(!atStart.contains("MetadataDialog"), qPrintable(atStart.join(' ')));
        QVERIFY2(!atStart.contains("SettingsImpl"), qPrintable(atStart.join(' ')));
        QVERIFY2(!atStart.contains("AlertWindowImpl"), qPrintable(atStart.join(' ')));
        manager_->SetTitle(QStringLiteral("The Long Voyage"));
        manager_->AddChapter(1, QStringLiteral("Departure"));
        manager_->SetDuration(61);
        manager_->SetMetadata(QByteArray());
        QCoreApplication::sendPostedEvents();
        // These changes come after the metadata was delivered, so the page built below must show
        // neither the new title nor the second chapter.
        manager_->SetTitle(QStringLiteral("The Way Home"));
        manager_->AddChapter(2, QStringLiteral("Return"));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!builtWindows().contains("MetadataDialog"));
        QVERIFY(manager_->menus().videoInformationEntry()->isEnabled());

        // The first call builds the dialog, from the report kept since SetMetadata.
        const MetadataDialog& dialog = manager_->videoInformation();
        QCOMPARE(label(dialog, "filenameLabel"), QStringLiteral("The Long Voyage"));
        QCOMPARE(label(dialog, "durationLabel"), QStringLiteral("00:01:01"));
        QCOMPARE(items(dialog, "chaptersListBox"), QStringList{"Departure"});
        // Also proves that the class name is spelled as builtWindows() reports it; otherwise the
        // checks for its absence above would pass for nothing.
        QCOMPARE(builtWindows().count("MetadataDialog"), 1);
    }

    void namesReachTheListsWhole()
    {
        const QStringList audio{QStringLiteral("한국어 (돌비 5.1)"), QStringLiteral("Русский \u2013 дубляж")};
        // The last character lies beyond U+FFFF and takes two UTF-16 units, so cutting or
        // converting text unit by unit would damage it.
        const QStringList subtitles{QStringLiteral("日本語字幕"), QStringLiteral("Ελληνικά \U0001F3AC")};
        const QStringList menus{QStringLiteral("メインメニュー")};
        const QStringList chapters{QStringLiteral("제1장 출발"), QStringLiteral("Глава 2")};
        // The ids start at 0 here and at 1 in the other tests; the rows are expected in the order
        // of the calls.
        for (int i = 0; i < audio.size(); ++i)
            manager_->AddAudioTrack(i, audio.at(i), QStringLiteral("xx"));
        for (int i = 0; i < subtitles.size(); ++i)
            manager_->AddSubtitleTrack(i, subtitles.at(i), QStringLiteral("xx"));
        manager_->AddMenu(0, menus.first());
        for (int i = 0; i < chapters.size(); ++i)
            manager_->AddChapter(i, chapters.at(i));
        manager_->SetMetadata(QByteArray());
        QCoreApplication::sendPostedEvents();

        const MetadataDialog& dialog = manager_->videoInformation();
        QCOMPARE(items(dialog, "audioTracksListBox"), audio);
        QCOMPARE(items(dialog, "subtitleTracksListBox"), subtitles);
        QCOMPARE(items(dialog, "menusListBox"), menus);
        QCOMPARE(items(dialog, "chaptersListBox"), chapters);
    }

    void entryShowsTheMetadata()
    {
        const QByteArray blob = metablob::MetadataBlobBuilder()
                                    .addStandardNamespaces()
                                    .addLiteral({}, QLatin1String(metadata::dublinCoreNamespace) + "title", "en",
                                                QStringLiteral("The Long Voyage"))
                                    .build();
        manager_->SetMetadata(blob);
        QCoreApplication::sendPostedEvents();
        // The title on the metadata page is checked after the entry was triggered, since the blob
        // is read when the dialog is shown, not when it arrives.
        manager_->menus().videoInformationEntry()->trigger();
        MetadataDialog& dialog = manager_->videoInformation();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QCOMPARE(label(dialog, "titleLabel"), QStringLiteral("The Long Voyage"));
        // A missing icon would give a null pixmap of size 0x0.
        QCOMPARE(dialog.windowIcon().pixmap(16, 14).size(), QSize(16, 14));
    }

    void aMoviesMetadataIsReadAtItsFirstShowingOnly()
    {
        // The same title gives the same bytes, which lets the second movie below repeat the first
        // one's blob exactly.
        const auto titled = [](const char* title) {
            return metablob::MetadataBlobBuilder()
                .addStandardNamespaces()
                .addLiteral({}, QLatin1String(metadata::dublinCoreNamespace) + "title", "en", title)
                .build();
        };
        QAction* entry = manager_->menus().videoInformationEntry();
        manager_->SetMetadata(titled("The Long Voyage"));
        QCoreApplication::sendPostedEvents();
        MetadataDialog& dialog = manager_->videoInformation();
        for (int showing = 0; showing < 3; ++showing) {
            entry->trigger();
            QCOMPARE(label(dialog, "titleLabel"), QStringLiteral("The Long Voyage"));
            // Hidden so that the next trigger is a real new showing and not a repeat on an open
            // window.
            dialog.hide();
        }
        QCOMPARE(dialog.metadata().blobsRead(), 1u);

        // The next movie is read at its first showing, even with the same bytes.
        manager_->ClearContents();
        manager_->SetMetadata(titled("The Long Voyage"));
        QCoreApplication::sendPostedEvents();
        entry->trigger();
        // Triggered again while the dialog is open: the count goes from 1 to 2, not 3, so this
        // adds no read.
        entry->trigger();
        QCOMPARE(dialog.metadata().blobsRead(), 2u);

        // A dialog that stays open keeps its movie until it is shown again.
        manager_->ClearContents();
        manager_->SetMetadata(titled("The Way Home"));
        QCoreApplication::sendPostedEvents();
        // The dialog is still open from the triggers above, and the delivered report alone must
        // not replace what it has read.
        QCOMPARE(dialog.metadata().getTitle(QStringLiteral("en")), QStringLiteral("The Long Voyage"));
        entry->trigger();
        QCOMPARE(label(dialog, "titleLabel"), QStringLiteral("The Way Home"));
        QCOMPARE(dialog.metadata().blobsRead(), 3u);
    }

    // A movie with video, then a file without: the technical details and the
    // duration are the second file's, none of the first movie's stays.
    void aFileWithoutVideoShowsNoneOfThePreviousMovie()
    {
        const QString trackNamespace = QLatin1String(metadata::vendorTrackNamespace);
        // All five literals share this subject, so together they describe one track.
        const QString video = QStringLiteral("#track/00dc");
        const QString anyLanguage = QLatin1String(metablob::defaultLanguage);
        const QByteArray movie = metablob::MetadataBlobBuilder()
                                     .addStandardNamespaces()
                                     .addLiteral(video, trackNamespace + "codecName", anyLanguage, "QV")
                                     .addLiteral(video, trackNamespace + "codecVersion", anyLanguage, "4.1")
                                     .addLiteral(video, trackNamespace + "resolution", anyLanguage, "720x576")
                                     .addLiteral(video, trackNamespace + "framePeriod", anyLanguage, "30000x1001")
                                     .addLiteral(video, trackNamespace + "runtime", anyLanguage, "3725")
                                     .build();
        // Differs from the runtime in the blob so that the check can tell the sources apart: 3700
        // s would show as 01:01:40, while the expected 01:02:05 is the 3725 s of the metadata.
        manager_->SetDuration(3700);
        manager_->SetMetadata(movie);
        QCoreApplication::sendPostedEvents();
        manager_->menus().videoInformationEntry()->trigger();
        MetadataDialog& dialog = manager_->videoInformation();
        QCOMPARE(edit(dialog, "resolutionEdit"), QStringLiteral("720x576"));
        QCOMPARE(label(dialog, "durationLabel"), QStringLiteral("01:02:05"));

        manager_->ClearContents();
        manager_->SetDuration(200);
        manager_->SetMetadata(QByteArray());
        QCoreApplication::sendPostedEvents();
        // The dialog is still open with the first movie, so it takes the second one's metadata
        // only when it is shown again.
        manager_->menus().videoInformationEntry()->trigger();
        for (const char* technical : {"videoFormatEdit", "resolutionEdit", "framerateEdit"})
            QVERIFY2(edit(dialog, technical).isEmpty(), technical);
        // With no runtime in the metadata the reported duration counts: 200 s = 3 * 60 + 20.
        QCOMPARE(label(dialog, "durationLabel"), QStringLiteral("00:03:20"));
    }
};

// Supplies main() with the application object that the widgets need, and runs the private slots as
// tests, with init and cleanup around each. The moc include below is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(SettingsManagerVideoInfoTest)
#include "SettingsManagerVideoInfoTest.moc"
