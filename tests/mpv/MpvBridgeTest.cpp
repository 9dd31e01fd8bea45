// Real mpv with the bridge loaded plays a movie made at test time; the
// settings manager is served from this process, so the test reads what the
// bridge reported and drives the tray's choices through the manager's own
// slots and its dialog's controls. mpv's side is checked independently
// through its JSON IPC socket.

#include "MpvPlayer.h"
#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "platform/registry/Registry.h"
#include "support/PreferredLanguages.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/WhenShown.h"
#include "tray/TrayMenus.h"
#include "video-info/BlobParser.h"
#include "video-info/MetadataNamespaces.h"
#include "video-info/MetadataSource.h"
#include "video-info/StatementStore.h"
#include "windows/AlertWindowImpl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace quor;

namespace {

QStringList trackTexts(const QList<model::TrackEntry>& tracks)
{
    QStringList texts;
    for (const model::TrackEntry& track : tracks) {
        texts << QStringLiteral("%1 %2 %3")
                     .arg(track.id)
                     .arg(track.name.value_or(QStringLiteral("<none>")),
                          QString::fromLatin1(track.language.value_or("<none>")));
    }
    return texts;
}

// The movie's date, which no item of the Video Information dialog shows.
QString movieDate(const QByteArray& blob)
{
    videoinfo::StatementStore store;
    videoinfo::parseBlob(store, reinterpret_cast<const unsigned char*>(blob.constData()),
                         static_cast<std::size_t>(blob.size()));
    std::u16string value;
    const QString uri = QLatin1String(metadata::dublinCoreNamespace) + QLatin1String("date");
    videoinfo::lookup(&store, std::nullopt, uri.toStdU16String(), u"x-default", 256, value);
    return QString::fromStdU16String(value);
}

// Positions in the settings manager's language table.
constexpr std::uint32_t kGerman = 21;
constexpr std::uint32_t kJapanese = 52;

using test::storePreferredLanguages;

} // namespace

class MpvBridgeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString movie_;
    std::unique_ptr<test::ServedSettingsManager> served_;
    std::unique_ptr<test::MpvPlayer> mpv_;

    SettingsManager& manager() { return served_->builtManager(); }

    // Presses the playback configuration key in `mpv` (or runs `press`
    // there) and runs `act` inside the dialog it opens; false when the dialog
    // did not open.
    bool inPlaybackConfiguration(test::MpvPlayer& mpv, const std::function<void(SettingsImpl&)>& act,
                                 const QStringList& press = {QStringLiteral("keypress"), QStringLiteral("Ctrl+p")})
    {
        // The settings manager, and the dialog with it, goes when mpv quits.
        const QPointer<SettingsImpl> dialog = &manager().settingsDialog();
        bool shown = false;
        test::whenShown(
            dialog,
            [&] {
                shown = true;
                act(*dialog);
            },
            20000);
        // A press that comes while the call of an earlier dialog is still
        // returning is dropped (one call at a time): pressed again until the
        // dialog shows.
        QElapsedTimer sincePress;
        bool pressed = true;
        return QTest::qWaitFor(
                   [&] {
                       if (!shown && (!sincePress.isValid() || sincePress.elapsed() > 500)) {
                           pressed = mpv.command(press);
                           sincePress.start();
                       }
                       return !pressed || (shown && (!dialog || !dialog->isVisible()));
                   },
                   20000) &&
               pressed;
    }

private slots:
    void initTestCase()
    {
        if (!test::mpvAvailable()) {
            QSKIP("mpv is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        movie_ = test::makeTestMovie(dir_.path(), &errors);
        QVERIFY2(!movie_.isEmpty(), qPrintable(errors));

        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
        // German audio is the server's choice; no subtitle is in Japanese, so
        // mpv's choice of subtitles (below) stays.
        QVERIFY(storePreferredLanguages(served_->registry(), kGerman, kJapanese));

        // The subtitle track is chosen by mpv's own option, as a user's
        // configuration may do; the tray must mark it although mpv reports no
        // switch to it once the file is loaded.
        mpv_ = std::make_unique<test::MpvPlayer>(dir_.path(), movie_, QStringLiteral("mpv"),
                                                 QStringList{QStringLiteral("--sid=1")});
        QVERIFY(mpv_->start());
        // The contents are complete when the menus are built from them.
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().chaptersMenu()->actions().size(), 3, 20000);
    }

    void cleanupTestCase()
    {
        if (mpv_) {
            mpv_->quit();
            mpv_.reset();
        }
        served_.reset();
    }

    void theServerReceivesTheLoadedFile()
    {
        model::SessionState& session = manager().session();
        QCOMPARE(session.title(), QStringLiteral("Test Voyage"));
        const model::SessionContents contents = session.contents();
        // mpv's track ids; a track without a title is named from its language,
        // codec and channels; the languages are two-letter codes.
        QCOMPARE(trackTexts(contents.audioTracks),
                 QStringList({QStringLiteral("1 English stereo en"), QStringLiteral("2 Deutsch de"),
                              QStringLiteral("3 Japanese, aac, 1 channel ja")}));
        QCOMPARE(trackTexts(contents.subtitleTracks),
                 QStringList({QStringLiteral("1 English, subrip en"), QStringLiteral("2 German, subrip de")}));
        QStringList chapters;
        for (const model::NavigationEntry& chapter : contents.chapters) {
            chapters << QStringLiteral("%1 %2").arg(chapter.id).arg(chapter.name.value_or(QString()));
        }
        QCOMPARE(chapters,
                 QStringList({QStringLiteral("1 Opening"), QStringLiteral("2 Middle"), QStringLiteral("3 End")}));
        QVERIFY(contents.menus.isEmpty());
        QCOMPARE(session.duration(), 3);
        QCOMPARE(session.fileSize(), static_cast<std::uint64_t>(QFileInfo(movie_).size()));
        // The second interface's reports: ffmpeg flags the first track of
        // each kind default; the movie's key is its path and size, the
        // series' its folder, the file name the path's last part.
        // (The server keeps no flags for the tracks after the last flagged.)
        auto [audioFlags, subtitleFlags] = session.trackFlags();
        audioFlags.resize(contents.audioTracks.size(), 0);
        subtitleFlags.resize(contents.subtitleTracks.size(), 0);
        QCOMPARE(audioFlags, QList<std::uint32_t>({1, 0, 0}));
        QCOMPARE(subtitleFlags, QList<std::uint32_t>({1, 0}));
        const QFileInfo file(movie_);
        QCOMPARE(session.mediaIdentity(),
                 std::make_pair(file.canonicalFilePath() + QStringLiteral("\n%1").arg(file.size()),
                                file.canonicalPath()));
        QCOMPARE(session.fileName(), QStringLiteral("movie.mkv"));
    }

    void videoInformationReadsTheFilesMetadata()
    {
        const QByteArray blob = manager().session().metadata();
        videoinfo::MetadataSource source;
        source.loadMetadata(blob);
        QCOMPARE(source.getTitle(QStringLiteral("en")), QStringLiteral("Test Voyage"));
        QCOMPARE(source.getGenre(), QStringLiteral("Drama"));
        QCOMPARE(source.getCreators(QStringLiteral("director")), QStringList{QStringLiteral("Ada Lens")});
        QCOMPARE(movieDate(blob), QStringLiteral("2024-05-01"));
        QCOMPARE(source.getRights(QStringLiteral("en")), QStringLiteral("(c) 2024 Test Studio"));
        // The muxer names itself.
        QVERIFY2(source.getCreatorTool().startsWith(QLatin1String("Lavf")), qPrintable(source.getCreatorTool()));
        const QString video = QStringLiteral("00dc");
        QString codec;
        QString version;
        source.getCodecInfo(video, codec, version);
        QCOMPARE(codec, QStringLiteral("mpeg4"));
        qint32 width = 0;
        qint32 height = 0;
        source.getVideoResolution(video, width, height);
        QCOMPARE(QStringLiteral("%1x%2").arg(width).arg(height), QStringLiteral("160x120"));
        quint32 dividend = 0;
        quint32 divisor = 0;
        source.getFrameRate(video, dividend, divisor);
        QCOMPARE(QStringLiteral("%1/%2").arg(dividend).arg(divisor), QStringLiteral("10/1"));
        QCOMPARE(source.getRuntime(video), 3);
        source.getCodecInfo(QStringLiteral("01wb"), codec, version);
        QCOMPARE(codec, QStringLiteral("aac"));
    }

    void checkMarksShowMpvsTracks_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("entry");

        QTest::newRow("audio: the preferred language won")
            << true << QStringLiteral("aid") << QStringLiteral("2") << QStringLiteral("Deutsch");
        QTest::newRow("subtitles: chosen by mpv's option")
            << false << QStringLiteral("sid") << QStringLiteral("1") << QStringLiteral("English, subrip");
    }

    void checkMarksShowMpvsTracks()
    {
        QFETCH(bool, audio);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(QString, entry);
        QTRY_COMPARE_WITH_TIMEOUT(mpv_->property(property), value, 10000);
        const QMenu* menu = audio ? manager().menus().audioMenu() : manager().menus().subtitlesMenu();
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(menu), entry, 10000);
    }

    // mpv plays the subtitle track of its option in the next file too; the
    // menus built for that file mark it.
    void checkMarksShowTheNextFilesTracks()
    {
        const QString next = dir_.filePath(QStringLiteral("next.mkv"));
        QVERIFY(QFile::copy(movie_, next));
        QMenu* menu = manager().menus().subtitlesMenu();
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(menu), QStringLiteral("English, subrip"), 10000);
        const qsizetype entries = menu->actions().size();
        const QPointer<QAction> before = menu->actions().constLast();
        QVERIFY(mpv_->command({QStringLiteral("loadfile"), next}));
        // The menus are built anew from the next file's contents.
        QTRY_VERIFY_WITH_TIMEOUT(before.isNull() && menu->actions().size() == entries, 10000);
        QCOMPARE(mpv_->property(QStringLiteral("sid")), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(menu), QStringLiteral("English, subrip"), 10000);
    }

    void trayChoicesSwitchMpv_data()
    {
        QTest::addColumn<std::function<void(SettingsManager&)>>("choose");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");

        using Choice = std::function<void(SettingsManager&)>;
        QTest::newRow("third audio track") << Choice([](SettingsManager& m) { m.audioMenuActivated(2); })
                                           << QStringLiteral("aid") << QStringLiteral("3");
        QTest::newRow("second subtitle track") << Choice([](SettingsManager& m) { m.subtitleMenuActivated(1); })
                                               << QStringLiteral("sid") << QStringLiteral("2");
        QTest::newRow("third chapter") << Choice([](SettingsManager& m) { m.chapterMenuActivated(2); })
                                       << QStringLiteral("chapter") << QStringLiteral("2");
        QTest::newRow("audio off") << Choice([](SettingsManager& m) { m.audioOff(); }) << QStringLiteral("aid")
                                   << QStringLiteral("no");
        QTest::newRow("subtitles off") << Choice([](SettingsManager& m) { m.subtitleOff(); }) << QStringLiteral("sid")
                                       << QStringLiteral("no");
    }

    void trayChoicesSwitchMpv()
    {
        QFETCH(std::function<void(SettingsManager&)>, choose);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        QVERIFY(mpv_->property(property) != expected);
        choose(manager());
        QTRY_COMPARE_WITH_TIMEOUT(mpv_->property(property), expected, 10000);
    }

    void usersOwnSwitchMovesTheCheckMark_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("entry");

        QTest::newRow("audio track 2") << QStringLiteral("aid") << QStringLiteral("2") << true
                                       << QStringLiteral("Deutsch");
        QTest::newRow("audio off") << QStringLiteral("aid") << QStringLiteral("no") << true << QStringLiteral("Off");
        QTest::newRow("subtitle track 1")
            << QStringLiteral("sid") << QStringLiteral("1") << false << QStringLiteral("English, subrip");
        QTest::newRow("subtitles off") << QStringLiteral("sid") << QStringLiteral("no") << false
                                       << QStringLiteral("Off");
    }

    void usersOwnSwitchMovesTheCheckMark()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(bool, audio);
        QFETCH(QString, entry);
        const QMenu* menu = audio ? manager().menus().audioMenu() : manager().menus().subtitlesMenu();
        if (mpv_->property(property) == value) {
            // Moved away first, so that the mark has to move for this row.
            QVERIFY(
                mpv_->setProperty(property, value == QLatin1String("no") ? QStringLiteral("1") : QStringLiteral("no")));
            QTRY_VERIFY_WITH_TIMEOUT(test::checkedEntry(menu) != entry, 10000);
        }
        const QString before = test::checkedEntry(menu);
        QVERIFY(mpv_->setProperty(property, value));
        // The bridge reports the track's position among those it added.
        QTRY_VERIFY_WITH_TIMEOUT(test::checkedEntry(menu) != before, 10000);
        QCOMPARE(test::checkedEntry(menu), entry);
    }

    // A track added while the movie plays (a file dropped onto mpv is
    // `sub-add <file> select`) joins the tray, named by mpv after its file,
    // with the check mark on what mpv plays; the other kind keeps the user's choice although it is not the
    // preferred language's, and the alert does not come back.
    void tracksAddedWhilePlayingJoinTheTray_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("otherProperty");
        QTest::addColumn<QString>("otherValue");
        QTest::addColumn<QString>("otherEntry");

        QTest::newRow("subtitle file") << QStringLiteral("sub-add") << QStringLiteral("extra.fr.srt") << false
                                       << QStringLiteral("extra.fr.srt") << QStringLiteral("aid") << QStringLiteral("3")
                                       << QStringLiteral("Japanese, aac, 1 channel");
        QTest::newRow("sound file") << QStringLiteral("audio-add") << QStringLiteral("sound.mka") << true
                                    << QStringLiteral("sound.mka") << QStringLiteral("sid") << QStringLiteral("2")
                                    << QStringLiteral("German, subrip");
    }

    void tracksAddedWhilePlayingJoinTheTray()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(bool, audio);
        QFETCH(QString, entry);
        QFETCH(QString, otherProperty);
        QFETCH(QString, otherValue);
        QFETCH(QString, otherEntry);
        QString errors;
        QVERIFY2(!test::makeExtraTracks(dir_.path(), &errors).isEmpty(), qPrintable(errors));
        const QMenu* menu = audio ? manager().menus().audioMenu() : manager().menus().subtitlesMenu();
        const QMenu* otherMenu = audio ? manager().menus().subtitlesMenu() : manager().menus().audioMenu();
        QVERIFY(mpv_->setProperty(otherProperty, otherValue));
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(otherMenu), otherEntry, 10000);
        manager().alert().hide();
        const QString property = audio ? QStringLiteral("aid") : QStringLiteral("sid");
        const QString before = mpv_->property(property);

        QVERIFY(mpv_->command({command, dir_.filePath(file), QStringLiteral("select")}));
        QTRY_VERIFY_WITH_TIMEOUT(mpv_->property(property) != before, 10000);
        const QString addedId = mpv_->property(property);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(menu), entry, 10000);
        // Each track once: the submenu is not filled a second time.
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text();
            }
        }
        QCOMPARE(texts.removeDuplicates(), 0);
        // The new track's entry chooses it in mpv.
        QVERIFY(mpv_->setProperty(property, QStringLiteral("1")));
        QTRY_VERIFY_WITH_TIMEOUT(test::checkedEntry(menu) != entry, 10000);
        const auto added = std::find_if(menu->actions().cbegin(), menu->actions().cend(),
                                        [&entry](const QAction* action) { return action->text() == entry; });
        QVERIFY(added != menu->actions().cend());
        (*added)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mpv_->property(property), addedId, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(menu), entry, 10000);

        // Everything the additions posted has been handled.
        QCoreApplication::sendPostedEvents(&manager());
        QCOMPARE(mpv_->property(otherProperty), otherValue);
        QCOMPARE(test::checkedEntry(otherMenu), otherEntry);
        QVERIFY(!manager().alert().isVisible());
    }

    void playbackConfigurationKeyOpensTheDialogWhileMpvPlays()
    {
        QVERIFY(mpv_->setProperty(QStringLiteral("loop-file"), QStringLiteral("inf")));
        QVERIFY(mpv_->setProperty(QStringLiteral("pause"), QStringLiteral("no")));
        // The user's own filter, which stays.
        QVERIFY(mpv_->setProperty(QStringLiteral("vf"), QStringLiteral("@mine:lavfi=[hflip]")));
        const QString audioWanted = mpv_->property(QStringLiteral("aid")) == QLatin1String("1") ? "2" : "1";
        QString caption;
        bool played = false;
        bool commandsServed = false;
        const bool opened = inPlaybackConfiguration(*mpv_, [&](SettingsImpl& dialog) {
            caption = dialog.windowTitle();
            const QString start = mpv_->property(QStringLiteral("time-pos"));
            played = QTest::qWaitFor([&] { return mpv_->property(QStringLiteral("time-pos")) != start; }, 10000);
            // The plug-in's own thread still serves the tray.
            manager().audioMenuActivated(audioWanted.toInt() - 1);
            commandsServed =
                QTest::qWaitFor([&] { return mpv_->property(QStringLiteral("aid")) == audioWanted; }, 10000);
            dialog.findChild<QSlider*>(QStringLiteral("brightnessSlider"))->setValue(64);
            dialog.findChild<QComboBox*>(QStringLiteral("aspectRatioCombo"))->setCurrentIndex(2);       // Force 4:3
            dialog.findChild<QComboBox*>(QStringLiteral("postProcessingComboBox"))->setCurrentIndex(3); // Custom
            dialog.findChild<QSlider*>(QStringLiteral("deblockingSlider"))->setValue(2);
            dialog.findChild<QSlider*>(QStringLiteral("deringingSlider"))->setValue(1);
            dialog.findChild<QCheckBox*>(QStringLiteral("filmEffectCheckBox"))->setChecked(true);
            dialog.findChild<QSlider*>(QStringLiteral("filmEffectSlider"))->setValue(2);
            dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        QVERIFY(mpv_->setProperty(QStringLiteral("pause"), QStringLiteral("yes")));
        QVERIFY(opened);
        QCOMPARE(caption, QStringLiteral("Quor Playback Configuration"));
        QVERIFY(played);
        QVERIFY(commandsServed);
        // Saved, the decoder woken, the settings fetched again: 64 of 128 is
        // half of mpv's range.
        QTRY_COMPARE_WITH_TIMEOUT(mpv_->property(QStringLiteral("brightness")), QStringLiteral("50"), 10000);
        QCOMPARE(mpv_->property(QStringLiteral("video-aspect-override")), QStringLiteral("1.333333"));
        // Levels 2 + 1: both deblocking filters, the vertical one on luma only.
        QCOMPARE(mpv_->property(QStringLiteral("vf")),
                 QStringLiteral("@mine:lavfi=graph=hflip,@quorpp:lavfi=graph=%10%pp=hb/vb|y,"
                                "@quorfilm:lavfi=graph=%42%lutyuv=u=val-4:v=val+4,noise=alls=6:allf=t"));

        // The first call has returned: the dialog opens again, here through
        // the binding's name as a line of the user's input.conf gives it.
        QVERIFY(inPlaybackConfiguration(
            *mpv_,
            [](SettingsImpl& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click(); },
            {QStringLiteral("script-binding"), QStringLiteral("quor/playback-configuration")}));
        // Ctrl+Shift+p (mpv's name: Ctrl+P), the key that Celluloid, which
        // keeps Ctrl+p for its own preferences, leaves to mpv.
        QVERIFY(inPlaybackConfiguration(
            *mpv_,
            [](SettingsImpl& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click(); },
            {QStringLiteral("keypress"), QStringLiteral("Ctrl+P")}));
    }

    void quittingDoesNotWaitForAnOpenDialog()
    {
        bool quit = false;
        QVERIFY(inPlaybackConfiguration(*mpv_, [&](SettingsImpl& dialog) {
            const QPointer<SettingsImpl> open = &dialog;
            quit = mpv_->quit();
            if (open) {
                open->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            }
        }));
        QVERIFY(quit);

        // A fresh player for the tests that follow.
        mpv_ = std::make_unique<test::MpvPlayer>(dir_.path(), movie_);
        QVERIFY(mpv_->start());
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().chaptersMenu()->actions().size(), 3, 20000);
    }

    // mpv stopped and waiting idle plays nothing: the tray no longer offers
    // the stopped file's tracks, as a choice there would become mpv's option
    // for the next file (an audio track that file lacks leaves it silent).
    void stoppingEmptiesTheTray()
    {
        QVERIFY(mpv_->quit());
        mpv_ = std::make_unique<test::MpvPlayer>(dir_.path(), movie_, QStringLiteral("mpv"),
                                                 QStringList{QStringLiteral("--idle=yes")});
        QVERIFY(mpv_->start());
        const auto audioEntryEnabled = [this] { return manager().menus().audioTracksEntry()->isEnabled(); };
        QTRY_VERIFY_WITH_TIMEOUT(audioEntryEnabled(), 20000);

        QVERIFY(mpv_->command({QStringLiteral("stop")}));
        QTRY_COMPARE_WITH_TIMEOUT(mpv_->property(QStringLiteral("idle-active")), QStringLiteral("yes"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(manager().session().contents().audioTracks.isEmpty(), 10000);
        QVERIFY(manager().session().contents().subtitleTracks.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!audioEntryEnabled(), 10000);

        // The next file fills it again.
        QVERIFY(mpv_->command({QStringLiteral("loadfile"), movie_}));
        QTRY_VERIFY_WITH_TIMEOUT(audioEntryEnabled(), 20000);
        QCOMPARE(manager().session().contents().audioTracks.size(), 3);
    }

    void quittingUnregistersBothClients()
    {
        QVERIFY(mpv_->quit());
        mpv_.reset();
        model::SessionState& session = manager().session();
        QTRY_VERIFY_WITH_TIMEOUT(!session.isRegistered(model::ClientKind::Demultiplexer), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!session.isRegistered(model::ClientKind::Decoder), 10000);
        QVERIFY(session.contents().audioTracks.isEmpty());
    }
};

QTEST_MAIN(MpvBridgeTest)
#include "MpvBridgeTest.moc"
