// The Video Information dialog filled from metadata blobs and from the
// clients' reports, its export of the technical metadata and its website link.

#include "video-info/MetadataDialog.h"
#include "PropertyNames.h"
#include "SampleBlobs.h"
#include "metablob/MetadataBlobBuilder.h"
#include "platform/registry/Registry.h"
#include "support/RecordingShell.h"
#include "video-info/MetadataNamespaces.h"
#include "video-info/UrlOpener.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <sys/stat.h>

#include <functional>

#include "resources/certification_maradel.xpm"
#include "resources/certification_none.xpm"

using namespace quor;
using videoinfo::test::cast;
using videoinfo::test::meta;
using videoinfo::test::track;
using videoinfo::test::xDefault;

namespace {

// What a tool tip shows of its text, which it reads as rich text when it looks like markup.
QString shownAsToolTip(const QString& tip)
{
    // An escaped tip is turned back into the characters a user reads and a plain one passes
    // unchanged, so callers can compare either form with the value itself.
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

QStringList items(const QListWidget* list)
{
    // The rows keep their order and duplicates, so comparing the result also checks the count. An
    // empty list widget gives an empty string list.
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// Each test slot, and each data row, gets a new dialog from init(), while the registry, the shell
// and the opener last for the whole run. The dialog is given plain pointers to the opener and the
// shell, so dialog_ is declared last and thereby destroyed first.
class MetadataDialogTest : public QObject {
    Q_OBJECT

private:
    // Declared first, so the directory is removed only after the dialog and the registry, whose
    // files lie in it.
    QTemporaryDir temp_;
    std::unique_ptr<platform::Registry> registry_;
    // Opened files and links are recorded here instead of reaching the desktop. The dialog and the
    // opener share this one shell, so a test finds exports and followed links in the same opened
    // list.
    test::RecordingShell shell_;
    std::unique_ptr<videoinfo::UrlOpener> opener_;
    std::unique_ptr<MetadataDialog> dialog_;

    // Finds a widget by object name and type at any depth below the dialog. A wrong name or a
    // wrong type ends the whole run through qFatal, so callers use the result without a null
    // check.
    template <typename T> T* child(const char* name) const
    {
        T* found = dialog_->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr)
            qFatal("no child %s", name);
        return found;
    }
    // Gives the text the label holds, which for a long value is not necessarily what fits on the
    // screen.
    QString text(const char* label) const { return child<QLabel>(label)->text(); }
    QString edit(const char* name) const { return child<QLineEdit>(name)->text(); }
    // Pixmaps have no comparison of their own, so the picture is converted to an image, which
    // compares by size and pixels.
    QImage picture() const { return child<QLabel>("profilePixmap")->pixmap().toImage(); }

private slots:
    void initTestCase()
    {
        // Exports land in a directory of the test's own.
        qputenv("TMPDIR", temp_.path().toLocal8Bit());
        // The registry is a fresh database file in the test's directory, so no settings of the
        // user take part in the run.
        registry_ = platform::openSqliteRegistry(temp_.filePath(QStringLiteral("r.sqlite3")).toStdString());
        // The opener takes the registry and the shell by reference and therefore has to be created
        // after the registry is open.
        opener_ = std::make_unique<videoinfo::UrlOpener>(*registry_, shell_);
    }

    void init()
    {
        // The shell outlives the single test, so its records are emptied here; otherwise checks
        // such as "one file opened" would count those of earlier tests.
        shell_.opened.clear();
        shell_.started.clear();
        // The new dialog is built before the assignment deletes the previous one. After
        // exportsGoWithTheDialog, which destroys the dialog itself, there is nothing left to
        // delete.
        dialog_ = std::make_unique<MetadataDialog>(nullptr, nullptr, false, Qt::WindowFlags(), QStringLiteral("en"));
        dialog_->setUrlOpener(opener_.get());
        dialog_->setShell(&shell_);
    }

    void formAtConstruction()
    {
        // These are the values of the form before any client call: placeholder texts that stay
        // until a setter or showMetadata replaces them.
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Video Information"));
        QVERIFY(!dialog_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog_->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog_->width() >= 398 && dialog_->height() >= 424);
        QCOMPARE(text("titleLabel"), QStringLiteral("Title of the movie"));
        QCOMPARE(text("filenameLabel"), QStringLiteral("Filename goes here"));
        // The list starts with one placeholder row, which clearMenus removes; filePage checks
        // that.
        QCOMPARE(items(child<QListWidget>("menusListBox")), QStringList{"New Item"});
        QCOMPARE(child<QComboBox>("typeCombo")->count(), 7);
        QCOMPARE(child<QComboBox>("typeCombo")->currentText(), QStringLiteral("Home Video"));
        QCOMPARE(child<QComboBox>("genreCombo")->count(), 27);
        QCOMPARE(picture(), QPixmap(certification_none_xpm).toImage());
        QCOMPARE(picture().size(), QSize(75, 64));
        // The dialog has not been shown, so isVisible would be false for every child. isHidden is
        // true only for a widget that was hidden explicitly, which tells these three fields from
        // the others.
        for (const char* hidden : {"bitrateEdit", "mpeg4Edit", "frametypeEdit"})
            QVERIFY(child<QLineEdit>(hidden)->isHidden());
        QVERIFY(!child<QLineEdit>("resolutionEdit")->isHidden());
        // The field stays on the page but takes no input: it only displays a value from the
        // metadata.
        QVERIFY(!child<QLineEdit>("resolutionEdit")->isEnabled());
        QCOMPARE(child<QTabWidget>("mainTab")->count(), 3);
    }

    void movieFillsSummaryAndTechnicalPages()
    {
        // Start on the last page, so that finding page 0 afterwards proves that showMetadata
        // itself goes back to the first one.
        child<QTabWidget>("mainTab")->setCurrentIndex(2);
        dialog_->showMetadata("00dc", videoinfo::samples::movieBlob());

        QCOMPARE(child<QTabWidget>("mainTab")->currentIndex(), 0);
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("File information"));
        // Metadata turns the form into a plain information window: the title changes, Cancel
        // disappears and the stack switches to its second page.
        QVERIFY(child<QPushButton>("cancelButton")->isHidden());
        QCOMPARE(child<QStackedWidget>("widgetStack1")->currentIndex(), 1);
        QCOMPARE(text("titleLabel"), QStringLiteral("The Voyage"));
        // Title, type and genre appear twice, in a label and in an edit field or combo box, and
        // both have to follow the metadata.
        QCOMPARE(edit("titleEdit"), QStringLiteral("The Voyage"));
        QCOMPARE(text("typeLabel"), QStringLiteral("Movie"));
        QCOMPARE(child<QComboBox>("typeCombo")->currentText(), QStringLiteral("Movie"));
        QCOMPARE(text("genreLabel"), QStringLiteral("Thriller"));
        QCOMPARE(child<QComboBox>("genreCombo")->currentText(), QStringLiteral("Thriller"));
        QCOMPARE(text("studioLabel"), QStringLiteral("North Pier"));
        QCOMPARE(text("copyrightLabel"), QStringLiteral("(c) 2004 North Pier"));
        QCOMPARE(text("directorLabel"), QStringLiteral("Ana Lind"));
        // Each actor's name is followed by a line break, the last one included, so two actors give
        // two line ends.
        QCOMPARE(child<QTextEdit>("actorsEdit")->toPlainText(), QStringLiteral("Tomas Berg\nMira Holm\n"));
        QVERIFY(child<QTextEdit>("actorsEdit")->isReadOnly());
        QCOMPARE(text("encoderNameLabel"), QStringLiteral("Ola Sand"));
        QCOMPARE(edit("websiteEdit"), QStringLiteral("https://example.org/ola"));
        // This label holds real markup, with the address once as the link target and once as the
        // visible text. Both places need the escaping that websiteTextIsNotMarkup checks.
        QCOMPARE(text("websiteLabel"),
                 QStringLiteral("<a href=\"https://example.org/ola\">https://example.org/ola</a>"));
        QCOMPARE(text("profileTitleLabel"), QStringLiteral("<b>Maradel Certified</b>"));
        // Only the start of the description is compared, so its later wording can change without
        // touching this test.
        QVERIFY(text("profileDescLabel").startsWith(QStringLiteral("This video conforms to the Quor Maradel")));
        QCOMPARE(picture(), QPixmap(certification_maradel_xpm).toImage());
        QCOMPARE(edit("videoFormatEdit"), QStringLiteral("QV 4.1"));
        QCOMPARE(edit("resolutionEdit"), QStringLiteral("720x576"));
        QCOMPARE(edit("framerateEdit"), QStringLiteral("29.97"));
        QCOMPARE(edit("mpeg4Edit"), QStringLiteral("QuorEnc 2.1"));
        // No setDuration call is made in this test, so the value comes from the blob alone. The
        // text stands for 1 * 3600 + 2 * 60 + 5 = 3725 seconds.
        QCOMPARE(text("durationLabel"), QStringLiteral("01:02:05"));
    }

    // A second movie replaces the first: every value it lacks shows as empty
    // text, none the first movie's.
    void secondMovieReplacesTheFirst()
    {
        dialog_->showMetadata("00dc", videoinfo::samples::movieBlob());
        // The second blob holds values that are present but unusable: a level in lower case, a
        // genre code without a name and a resolution whose height is zero. They must not leave the
        // first movie's values standing.
        const QByteArray second = metablob::MetadataBlobBuilder()
                                      .addStandardNamespaces()
                                      .addLiteral({}, meta("certificationLevel"), xDefault, "ht")
                                      .addLiteral({}, meta("genre"), xDefault, "ZZ")
                                      .addLiteral("#track/00dc", track("resolution"), xDefault, "640x0")
                                      .build();
        dialog_->showMetadata("00dc", second);
        QCOMPARE(text("titleLabel"), QString());
        QCOMPARE(text("directorLabel"), QString());
        QCOMPARE(child<QTextEdit>("actorsEdit")->toPlainText(), QString());
        // A genre code without a known name is shown as it stands.
        QCOMPARE(text("genreLabel"), QStringLiteral("ZZ"));
        // The combo box is the exception to the replacement: no entry matches "ZZ", so the
        // selection stays where the first movie put it.
        QCOMPARE(child<QComboBox>("genreCombo")->currentText(), QStringLiteral("Thriller"));
        // "ht" is not accepted as a certification level, so title and picture both fall back to
        // the uncertified state.
        QCOMPARE(text("profileTitleLabel"), QStringLiteral("<b>No Certification</b>"));
        QCOMPARE(picture(), QPixmap(certification_none_xpm).toImage());
        QCOMPARE(edit("videoFormatEdit"), QString());
        // A width without a usable height is not shown in part: "640x0" leaves the field empty.
        QCOMPARE(edit("resolutionEdit"), QString());
        QCOMPARE(edit("framerateEdit"), QString());
        // Neither a runtime nor a reported duration exists here, and that shows as empty text
        // rather than as 00:00:00.
        QCOMPARE(text("durationLabel"), QString());
    }

    // The runtime in the metadata wins over the player's duration; without
    // one the player's shows, not the previous movie's runtime.
    void durationWithoutRuntimeIsTheReportedOne()
    {
        // The duration is reported before any movie is shown and has to be remembered across both
        // showMetadata calls: 90 seconds come back as 00:01:30 once a movie without a runtime
        // follows.
        dialog_->setDuration(90);
        dialog_->showMetadata("00dc", videoinfo::samples::movieBlob());
        QCOMPARE(text("durationLabel"), QStringLiteral("01:02:05"));
        const QByteArray withoutRuntime = metablob::MetadataBlobBuilder()
                                              .addStandardNamespaces()
                                              .addLiteral({}, meta("genre"), xDefault, "TH")
                                              .build();
        dialog_->showMetadata("00dc", withoutRuntime);
        QCOMPARE(text("durationLabel"), QStringLiteral("00:01:30"));
        // With no runtime in the way, a new report changes the label at once, without another
        // showMetadata.
        dialog_->setDuration(3600);
        QCOMPARE(text("durationLabel"), QStringLiteral("01:00:00"));
        // Showing the same metadata again must use the latest report, 3600 seconds, and not the 90
        // from before.
        dialog_->showMetadata("00dc", withoutRuntime);
        QCOMPARE(text("durationLabel"), QStringLiteral("01:00:00"));
    }

    void websiteTextIsNotMarkup()
    {
        // The quote and the bracket in the address would end the href attribute and the tag, and
        // the rest would become an image element of the label.
        const QByteArray blob =
            metablob::MetadataBlobBuilder()
                .addStandardNamespaces()
                .addLiteral({}, meta("encoderPersonURI"), xDefault, "http://a.example/\"><img src=x>")
                .build();
        dialog_->showMetadata("00dc", blob);
        // Only the raw tag is ruled out. The check accepts an escaped address as well as a link
        // that is left out.
        QVERIFY(!text("websiteLabel").contains(QStringLiteral("<img")));
    }

    void filePage()
    {
        // All values of this test come from the client's setters; no metadata is shown.
        dialog_->setFileName(QStringLiteral("The Long Voyage"));
        // One byte less than 1024 * 1024. Divided by 1024 it is just under 1024, and the expected
        // "1023 KB" shows that the size is cut, not rounded up.
        dialog_->setFileSize(1048575);
        // 360000 seconds are exactly 100 hours. The hours take a third digit instead of wrapping
        // or being cut to two.
        dialog_->setDuration(360000);
        // Clearing first removes whatever the list held, so it then contains exactly the two added
        // tracks in the order of the calls.
        dialog_->clearAudioTracks();
        dialog_->addAudioTrack(QStringLiteral("English"));
        dialog_->addAudioTrack(QStringLiteral("Deutsch"));
        dialog_->clearMenus();
        QCOMPARE(text("filenameLabel"), QStringLiteral("The Long Voyage"));
        QCOMPARE(text("filesizeLabel"), QStringLiteral("1023 KB"));
        QCOMPARE(text("durationLabel"), QStringLiteral("100:00:00"));
        QCOMPARE(items(child<QListWidget>("audioTracksListBox")), QStringList({"English", "Deutsch"}));
        QCOMPARE(items(child<QListWidget>("menusListBox")), QStringList());
        // clearMenus touches only the menus; the chapters list still has its placeholder row.
        QCOMPARE(items(child<QListWidget>("chaptersListBox")), QStringList{"New Item"});
    }

    // The labels that show a value of the movie, each with a way to show a text there.
    static void valueLabels()
    {
        // A row carries the label's object name and a function that brings a text into that label.
        // The column types must be spelled exactly as in the QFETCH lines of the tests, since Qt
        // Test stops on a mismatch.
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::function<void(MetadataDialog&, const QString&)>>("show");

        using Show = std::function<void(MetadataDialog&, const QString&)>;
        // Builds the function for a property that needs a single statement. The rows run after
        // valueLabels has returned, so everything is captured by value. The language is captured
        // as a bare pointer and has to be a string that lives as long as the program.
        const auto fromBlob = [](const QString& property, const char* language) {
            return Show([property, language](MetadataDialog& dialog, const QString& text) {
                dialog.showMetadata("00dc", metablob::MetadataBlobBuilder()
                                                .addStandardNamespaces()
                                                .addLiteral({}, property, QLatin1String(language), text)
                                                .build());
            });
        };
        QTest::newRow("file name") << QStringLiteral("filenameLabel")
                                   << Show([](MetadataDialog& dialog, const QString& text) {
                                          dialog.setFileName(text);
                                      });
        // The language has to be the one the dialog looks for: "en" for the title and the rights,
        // the default language for the other properties. With another one the label would stay
        // empty.
        QTest::newRow("title") << QStringLiteral("titleLabel") << fromBlob(videoinfo::test::dc("title"), "en");
        QTest::newRow("studio") << QStringLiteral("studioLabel")
                                << fromBlob(videoinfo::test::dc("publisher"), metablob::defaultLanguage);
        QTest::newRow("copyright") << QStringLiteral("copyrightLabel") << fromBlob(videoinfo::test::dc("rights"), "en");
        // Arbitrary text reaches the genre and type labels because a code without a known name is
        // shown as it is, like "ZZ" in secondMovieReplacesTheFirst.
        QTest::newRow("genre as text") << QStringLiteral("genreLabel")
                                       << fromBlob(meta("genre"), metablob::defaultLanguage);
        QTest::newRow("type as text") << QStringLiteral("typeLabel")
                                      << fromBlob(meta("type"), metablob::defaultLanguage);
        // A director takes two statements with the same subject: the role marks the cast member as
        // a director and the name supplies the text. Neither is enough alone.
        QTest::newRow("director") << QStringLiteral("directorLabel")
                                  << Show([](MetadataDialog& dialog, const QString& text) {
                                         dialog.showMetadata("00dc", metablob::MetadataBlobBuilder()
                                                                         .addStandardNamespaces()
                                                                         .addLiteral(QStringLiteral("_:cast-1"),
                                                                                     cast("role"), xDefault, "director")
                                                                         .addLiteral(QStringLiteral("_:cast-1"),
                                                                                     cast("name"), xDefault, text)
                                                                         .build());
                                     });
        QTest::newRow("encoder's name") << QStringLiteral("encoderNameLabel")
                                        << fromBlob(meta("encoderPersonName"), metablob::defaultLanguage);
    }

    // A value as long as the metadata may hold (255 characters without a
    // space) is cut at the dialog's edge, its whole text
    // kept and shown as the tooltip: the dialog does not grow past the screen,
    // which would put its OK button out of reach for the rest of the run.
    void longValuesKeepTheDialogsWidth_data() { valueLabels(); }

    void longValuesKeepTheDialogsWidth()
    {
        QFETCH(QString, label);
        QFETCH(std::function<void(MetadataDialog&, const QString&)>, show);
        // A short value sets the reference: the width the dialog needs when no text presses on it.
        show(*dialog_, QStringLiteral("Short"));
        dialog_->show();
        // The layout's minimum is the least width the window may take.
        const int width = dialog_->minimumSizeHint().width();
        // Hidden and shown again below, so that the second measurement follows a complete new show
        // with the long value in place.
        dialog_->hide();

        // Shown again, as the tray shows it for the next movie.
        const QString text = QString(255, QChar(0x03A9));
        // 255 equal letters without a space offer no place to wrap, so a label that asked for the
        // room of its text would widen the layout.
        show(*dialog_, text);
        dialog_->show();
        // Equality, not an upper limit: the least width must not depend on the value at all.
        QCOMPARE(dialog_->minimumSizeHint().width(), width);
        // The temporary byte array lives until the end of this statement, which covers the lookup.
        // Keeping its constData() in a variable would leave a dangling pointer.
        const QLabel* value = child<QLabel>(label.toLatin1().constData());
        // A label may hold fewer characters than it was given, so a leading part is accepted. Dots
        // added to the stored text would fail here, since the value contains none.
        QVERIFY(text.startsWith(value->text()));
        QCOMPARE(shownAsToolTip(value->toolTip()), value->text());
    }

    // Qt Test takes the rows of a test from the slot with the same name plus "_data". Both label
    // tests call valueLabels, so a label added there is covered by both.
    void valuesArePlainText_data() { valueLabels(); }

    // A value that looks like markup (a title that would load a picture from
    // the disk, as large as it says) shows as the text it is, in the label and
    // in its tool tip. Short enough for every row, names of the cast included.
    void valuesArePlainText()
    {
        QFETCH(QString, label);
        QFETCH(std::function<void(MetadataDialog&, const QString&)>, show);
        // The picture has to exist and be readable, otherwise a label that did treat the value as
        // markup would have nothing to load. The size comes from the height in the text, not from
        // these 8 pixels.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(temp_.filePath(QStringLiteral("p.png"))));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(temp_.path())); // where the picture's name leads
        // A failed check returns from the slot early, so a guard restores the directory for the
        // tests that follow. It needs a name: an unnamed guard would run at once.
        const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
        const QString text = QStringLiteral("<img height=40000 src=p.png>");
        show(*dialog_, text);
        const QLabel* value = child<QLabel>(label.toLatin1().constData());
        // This alone proves little, because a label returns its markup unchanged even when it
        // draws it as rich text. The height below shows which of the two happened.
        QCOMPARE(value->text(), text);
        // Drawn as markup, the label would ask for the 40000 pixels named in the text; as plain
        // text it needs no more than a few lines.
        QVERIFY2(value->sizeHint().height() < 200, qPrintable(QString::number(value->sizeHint().height())));
        // A tool tip decides by itself whether its text is markup, so the dialog has to hand it
        // over in a form that still reads as the original characters.
        QCOMPARE(shownAsToolTip(value->toolTip()), text);
    }

    void exportWritesTheLinesItHas_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QByteArray>("expected");
        // Two lines are written whatever the blob holds, the creator tool and the codec settings;
        // the four between them appear only with a value. The settings belong to a numbered
        // subject below the track, here "/0".
        QTest::newRow("creator tool and codec settings only")
            << metablob::MetadataBlobBuilder()
                   .addStandardNamespaces()
                   .addLiteral({}, meta("creatorToolName"), xDefault, "QuorEnc 2.1")
                   .addLiteral("#track/00dc/0", track("codecSettings"), xDefault, "q=5")
                   .build()
            << QByteArray("Created with: QuorEnc 2.1\r\nCodec Settings: q=5\r\n");
        // With every value present the file has six lines in this fixed order, each ending in a
        // carriage return and a line feed.
        QTest::newRow("the whole movie") << videoinfo::samples::movieBlob()
                                         << QByteArray("Created with: QuorEnc 2.1\r\n"
                                                       "Video Codec: QV 4.1\r\n"
                                                       "Video Resolution: 720x576\r\n"
                                                       "Video Framerate: 29.97\r\n"
                                                       "Duration: 01:02:05\r\n"
                                                       "Codec Settings: q=5\r\n");
        // An empty blob still gives the two fixed lines, with nothing after the colon and the
        // space.
        QTest::newRow("nothing") << QByteArray() << QByteArray("Created with: \r\nCodec Settings: \r\n");
        // Codec name and version are joined by one space. The comparison is made on bytes, so
        // another encoding or a leading byte order mark would fail it.
        QTest::newRow("texts in other scripts, as UTF-8")
            << metablob::MetadataBlobBuilder()
                   .addStandardNamespaces()
                   .addLiteral({}, meta("creatorToolName"), xDefault, QStringLiteral("인코더 2.1"))
                   .addLiteral("#track/00dc", track("codecName"), xDefault, QStringLiteral("ビデオ"))
                   .addLiteral("#track/00dc", track("codecVersion"), xDefault, QStringLiteral("4\u20131"))
                   .addLiteral("#track/00dc/0", track("codecSettings"), xDefault, QStringLiteral("режим=быстрый"))
                   .build()
            << QStringLiteral("Created with: 인코더 2.1\r\nVideo Codec: ビデオ 4\u20131\r\n"
                              "Codec Settings: режим=быстрый\r\n")
                   .toUtf8();
    }

    void exportWritesTheLinesItHas()
    {
        QFETCH(QByteArray, blob);
        QFETCH(QByteArray, expected);
        dialog_->showMetadata("00dc", blob);
        // click() acts on an enabled button without the dialog being shown, and the export is
        // handed to the shell before the call returns.
        child<QPushButton>("techMetaButton")->click();
        QCOMPARE(shell_.opened.size(), 1);
        const QString path = shell_.opened.first();
        // The name starts with "aax" in the directory set by initTestCase. exportsGoWithTheDialog
        // searches by the same prefix.
        QVERIFY2(path.startsWith(temp_.path() + QStringLiteral("/aax")) && path.endsWith(QStringLiteral(".txt")),
                 qPrintable(path));
        QFile file(path);
        // Opened without the text flag, so that the line ends reach the comparison unchanged.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
    }

    void exportIsTheUsersAloneAndLeavesNoReservation()
    {
        // With an empty mask the system removes no permission, so the file shows exactly what the
        // export asked for; a strict mask could hide group or world access. The old mask returns
        // before the first check, because a failed check would leave the slot with the mask still
        // empty.
        const mode_t oldMask = ::umask(0);
        dialog_->showMetadata("00dc", videoinfo::samples::movieBlob());
        child<QPushButton>("techMetaButton")->click();
        ::umask(oldMask);
        QCOMPARE(shell_.opened.size(), 1);
        // Qt reports the owner's rights a second time as those of the current user, and since the
        // test owns the file both pairs are expected.
        const QFileDevice::Permissions userOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        QCOMPARE(QFile::permissions(shell_.opened.first()), userOnly);
        // Hidden entries are included, so a leftover temporary file cannot escape the search by
        // its name.
        QCOMPARE(QDir(temp_.path()).entryList({QStringLiteral("aax*.tmp")}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // Every export stays while the dialog lives (a viewer may open it late)
    // and goes with it; a file of the same kind that another program made stays.
    void exportsGoWithTheDialog()
    {
        // Same directory, prefix and extension as an export: a cleanup that went by name pattern
        // instead of by the dialog's own paths would delete it.
        QFile foreign(temp_.filePath(QStringLiteral("aaxOTHER.txt")));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        dialog_->showMetadata("00dc", videoinfo::samples::movieBlob());
        child<QPushButton>("techMetaButton")->click();
        // The second export must neither reuse nor remove the first one, which the two different
        // paths and the existence checks show.
        child<QPushButton>("techMetaButton")->click();
        QCOMPARE(shell_.opened.size(), 2);
        QVERIFY(shell_.opened[0] != shell_.opened[1]);
        for (const QString& path : shell_.opened)
            QVERIFY2(QFile::exists(path), qPrintable(path));

        // The destructor does the cleanup. The paths are still known afterwards because they are
        // kept in the shell, not in the dialog.
        dialog_.reset();
        for (const QString& path : shell_.opened)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        // Exports of earlier tests would show up here too; their dialogs are gone since init()
        // replaced them.
        QCOMPARE(QDir(temp_.path()).entryList({QStringLiteral("aax*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList{"aaxOTHER.txt"});
        QVERIFY(foreign.remove());
    }

    void websiteLinkOpensTheEncodersSite()
    {
        dialog_->showMetadata("00dc", videoinfo::samples::movieBlob());
        // The clicks are sent to positions, so the dialog has to be laid out and on the screen
        // before the label's place means anything.
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
        QLabel* link = child<QLabel>("websiteLabel");
        const QPoint inside = link->mapTo(dialog_.get(), link->rect().center());
        // First a click well away from the link: it must open nothing, although the dialog handles
        // it.
        QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(shell_.opened.isEmpty());
        // The press goes where the cursor is: through the link to the dialog.
        QWidget* target = dialog_->childAt(inside);
        // The event takes coordinates of the widget that receives it, so the point is converted
        // when a child lies there. Without a child under the point the dialog itself gets the
        // click.
        QTest::mouseClick(target != nullptr ? target : dialog_.get(), Qt::LeftButton, {},
                          target != nullptr ? target->mapFrom(dialog_.get(), inside) : inside);
        QCOMPARE(shell_.opened, QStringList{"https://example.org/ola"});
    }

    // Both buttons only hide the dialog, which stays alive and can be shown again; accepted()
    // tells afterwards which of them was used. No metadata is loaded, as that would hide the
    // Cancel button.
    void okAndCancelHide()
    {
        dialog_->show();
        child<QPushButton>("okButton")->click();
        QVERIFY(dialog_->isHidden());
        QVERIFY(dialog_->accepted());
        // Shown a second time, so that the refusal has to replace the acceptance remembered from
        // the first round.
        dialog_->show();
        child<QPushButton>("cancelButton")->click();
        QVERIFY(dialog_->isHidden());
        QVERIFY(!dialog_->accepted());
    }
};

// The widgets need the full application object that this macro creates. The class is declared in a
// source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(MetadataDialogTest)
#include "MetadataDialogTest.moc"
