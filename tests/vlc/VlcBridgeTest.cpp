// Real VLC with the module plays a movie made at test time; the settings
// manager is served from this process, so the test reads what the module
// reported and drives the tray's choices through the manager's own slots.
// VLC's side is checked independently, through its own remote control
// (oldrc) and its snapshots.

#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "platform/registry/Registry.h"
#include "support/PreferredLanguages.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/TestMovies.h"
#include "support/WhenShown.h"
#include "support/vlc/VlcPlayer.h"
#include "tray/TrayMenus.h"
#include "video-info/MetadataSource.h"

#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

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

// Positions in the settings manager's language table.
constexpr std::uint32_t kGerman = 21;
constexpr std::uint32_t kJapanese = 52;

using test::storePreferredLanguages;

// What the module wrote into VLC's log.
QStringList moduleLines(const QString& output)
{
    QStringList lines;
    for (const QString& line : output.split(u'\n')) {
        if (line.contains(QLatin1String(" quor interface error: "))) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

class VlcBridgeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString movie_;
    std::unique_ptr<test::ServedSettingsManager> served_;
    std::unique_ptr<test::VlcPlayer> vlc_;

    SettingsManager& manager() { return served_->builtManager(); }

private slots:
    void initTestCase()
    {
        if (!test::vlcAvailable()) {
            QSKIP("VLC is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        movie_ = test::makeTestMovie(dir_.path(), &errors);
        QVERIFY2(!movie_.isEmpty(), qPrintable(errors));

        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
        // German audio is the server's choice; no subtitle is in Japanese, so
        // VLC's own choice of subtitles stays.
        QVERIFY(storePreferredLanguages(served_->registry(), kGerman, kJapanese));

        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        // oldrc answers nothing about a paused input: VLC plays on, the
        // same input again and again, at a fifth of its speed, so that each
        // of its three chapters lasts 5 s.
        options.vlcOptions = {QStringLiteral("--input-repeat=1000"), QStringLiteral("--rate=0.2")};
        vlc_ = std::make_unique<test::VlcPlayer>(dir_.path(), movie_, options);
        QVERIFY2(vlc_->start(), qPrintable(vlc_->lastError()));
        // The contents are complete when the menus are built from them.
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().chaptersMenu()->actions().size(), 3, 20000);
    }

    void cleanupTestCase()
    {
        if (vlc_) {
            vlc_->quit();
            vlc_.reset();
        }
        served_.reset();
    }

    void theServerReceivesThePlayingMovie()
    {
        model::SessionState& session = manager().session();
        QCOMPARE(session.title(), QStringLiteral("Test Voyage"));
        const model::SessionContents contents = session.contents();
        // VLC's track ids (its video is 0); a track without a title is named
        // from its language, codec and channels; the languages are two-letter
        // codes.
        QCOMPARE(trackTexts(contents.audioTracks),
                 QStringList({QStringLiteral("1 English stereo en"), QStringLiteral("2 Deutsch de"),
                              QStringLiteral("3 Japanese, mp4a, 1 channel ja")}));
        QCOMPARE(trackTexts(contents.subtitleTracks),
                 QStringList({QStringLiteral("4 English, subt en"), QStringLiteral("5 German, subt de")}));
        QStringList chapters;
        for (const model::NavigationEntry& chapter : contents.chapters) {
            chapters << QStringLiteral("%1 %2").arg(chapter.id).arg(chapter.name.value_or(QString()));
        }
        QCOMPARE(chapters,
                 QStringList({QStringLiteral("1 Opening"), QStringLiteral("2 Middle"), QStringLiteral("3 End")}));
        QVERIFY(contents.menus.isEmpty());
        QCOMPARE(session.duration(), 3);
        QCOMPARE(session.fileSize(), static_cast<std::uint64_t>(QFileInfo(movie_).size()));
        // ffmpeg flags the first track of each kind default, which VLC's
        // Matroska demultiplexer tells by its priority.
        auto [audioFlags, subtitleFlags] = session.trackFlags();
        audioFlags.resize(contents.audioTracks.size(), 0);
        subtitleFlags.resize(contents.subtitleTracks.size(), 0);
        QCOMPARE(audioFlags, QList<std::uint32_t>({1, 0, 0}));
        QCOMPARE(subtitleFlags, QList<std::uint32_t>({1, 0}));
        const QFileInfo file(movie_);
        QCOMPARE(session.mediaIdentity(),
                 std::make_pair(file.canonicalFilePath() + QStringLiteral("\n%1").arg(file.size()),
                                file.canonicalPath()));
        QCOMPARE(session.fileName(), file.fileName());

        videoinfo::MetadataSource source;
        source.loadMetadata(session.metadata());
        QCOMPARE(source.getTitle(QStringLiteral("en")), QStringLiteral("Test Voyage"));
        QCOMPARE(source.getGenre(), QStringLiteral("Drama"));
        QCOMPARE(source.getRights(QStringLiteral("en")), QStringLiteral("(c) 2024 Test Studio"));
        qint32 width = 0;
        qint32 height = 0;
        source.getVideoResolution(QStringLiteral("00dc"), width, height);
        QCOMPARE(QStringLiteral("%1x%2").arg(width).arg(height), QStringLiteral("160x120"));
        quint32 dividend = 0;
        quint32 divisor = 0;
        source.getFrameRate(QStringLiteral("00dc"), dividend, divisor);
        QCOMPARE(QStringLiteral("%1/%2").arg(dividend).arg(divisor), QStringLiteral("10/1"));
    }

    void thePreferredLanguagePicksVlcsTrack()
    {
        QTRY_COMPARE_WITH_TIMEOUT(vlc_->currentTrack(QStringLiteral("atrack")), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(manager().menus().audioMenu()), QStringLiteral("Deutsch"), 10000);
    }

    void trayChoicesSwitchVlc_data()
    {
        QTest::addColumn<std::function<void(SettingsManager&)>>("choose");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");

        using Choice = std::function<void(SettingsManager&)>;
        QTest::newRow("third audio track") << Choice([](SettingsManager& m) { m.audioMenuActivated(2); })
                                           << QStringLiteral("atrack") << 3;
        QTest::newRow("second subtitle track") << Choice([](SettingsManager& m) { m.subtitleMenuActivated(1); })
                                               << QStringLiteral("strack") << 5;
        QTest::newRow("audio off") << Choice([](SettingsManager& m) { m.audioOff(); }) << QStringLiteral("atrack")
                                   << -1;
        QTest::newRow("subtitles off") << Choice([](SettingsManager& m) { m.subtitleOff(); })
                                       << QStringLiteral("strack") << -1;
        QTest::newRow("first audio track") << Choice([](SettingsManager& m) { m.audioMenuActivated(0); })
                                           << QStringLiteral("atrack") << 1;
    }

    void trayChoicesSwitchVlc()
    {
        QFETCH(std::function<void(SettingsManager&)>, choose);
        QFETCH(QString, kind);
        QFETCH(int, expected);
        choose(manager());
        QTRY_COMPARE_WITH_TIMEOUT(vlc_->currentTrack(kind), expected, 10000);
    }

    void trayChapterChoiceSeeks()
    {
        // Of the three chapters, 5 s each, the one that playing would reach
        // only after the next (VLC counts them from 0, the movie repeats).
        const int current = vlc_->chapter().current;
        QVERIFY(current >= 0);
        const int wanted = (current + 2) % 3;
        manager().chapterMenuActivated(wanted);
        QTRY_COMPARE_WITH_TIMEOUT(vlc_->chapter(), (test::VlcPosition{wanted, 3}), 4000);
    }

    void usersOwnSwitchMovesTheCheckMark_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("entry");

        QTest::newRow("audio track 2") << QStringLiteral("atrack 2") << true << QStringLiteral("Deutsch");
        QTest::newRow("audio off") << QStringLiteral("atrack -1") << true << QStringLiteral("Off");
        QTest::newRow("subtitle track 4") << QStringLiteral("strack 4") << false << QStringLiteral("English, subt");
        QTest::newRow("subtitles off") << QStringLiteral("strack -1") << false << QStringLiteral("Off");
    }

    void usersOwnSwitchMovesTheCheckMark()
    {
        QFETCH(QString, command);
        QFETCH(bool, audio);
        QFETCH(QString, entry);
        const QMenu* menu = audio ? manager().menus().audioMenu() : manager().menus().subtitlesMenu();
        const QString kind = audio ? QStringLiteral("atrack ") : QStringLiteral("strack ");
        if (test::checkedEntry(menu) == entry) {
            // Moved away first, so that the mark has to move for this row.
            vlc_->command(kind + (entry == QLatin1String("Off") ? (audio ? "1" : "5") : "-1"));
            QTRY_VERIFY_WITH_TIMEOUT(test::checkedEntry(menu) != entry, 10000);
        }
        vlc_->command(command);
        QTRY_COMPARE_WITH_TIMEOUT(test::checkedEntry(menu), entry, 10000);
    }

    void aNavigatorWordOnAFileIsALoggedNoOp()
    {
        const QString title = vlc_->itemTitle();
        QVERIFY(manager().session().postWord(QStringLiteral("DOWN")));
        QTRY_VERIFY2_WITH_TIMEOUT(vlc_->output().contains(QLatin1String("this player does not do DOWN ")),
                                  qPrintable(vlc_->output().right(2000)), 10000);
        QVERIFY(vlc_->isPlaying());
        QCOMPARE(vlc_->itemTitle(), title);
    }

    // The dialog as the playback configuration key opens it (the key itself
    // cannot be pressed through oldrc): its saved settings reach VLC's
    // picture through the decoder's event.
    void savedSettingsChangeVlcsPicture()
    {
        QImage before;
        QTRY_VERIFY_WITH_TIMEOUT(!(before = vlc_->snapshot()).isNull(), 20000);
        const QPointer<SettingsImpl> dialog = &manager().settingsDialog();
        bool shown = false;
        test::whenShown(
            dialog,
            [&] {
                shown = true;
                dialog->findChild<QSlider*>(QStringLiteral("brightnessSlider"))->setValue(64);
                dialog->findChild<QComboBox*>(QStringLiteral("aspectRatioCombo"))->setCurrentIndex(2); // Force 4:3
                dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            },
            20000);
        manager().ShowPlaybackConfiguration([] {});
        QTRY_VERIFY_WITH_TIMEOUT(shown, 20000);
        // 64 of 128 is brightness 1.5 of VLC's adjust filter.
        QImage after;
        QTRY_VERIFY2_WITH_TIMEOUT(!(after = vlc_->snapshot()).isNull() &&
                                      test::meanGrey(after) > test::meanGrey(before) + 20,
                                  qPrintable(QStringLiteral("%1 -> %2")
                                                 .arg(test::meanGrey(before))
                                                 .arg(after.isNull() ? -1 : test::meanGrey(after))),
                                  20000);
        QVERIFY(vlc_->command(QStringLiteral("vratio")).contains(QStringLiteral("| 4:3 - 4:3 *")));
    }

    void stoppingEmptiesTheTray()
    {
        QVERIFY(!manager().session().contents().audioTracks.isEmpty());
        vlc_->command(QStringLiteral("stop"));
        QTRY_VERIFY_WITH_TIMEOUT(manager().session().contents().audioTracks.isEmpty(), 10000);
        QVERIFY(manager().session().contents().chapters.isEmpty());
        // Played again, the movie fills it again.
        vlc_->command(QStringLiteral("play"));
        QTRY_COMPARE_WITH_TIMEOUT(manager().session().contents().audioTracks.size(), 3, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().chaptersMenu()->actions().size(), 3, 20000);
    }

    void quittingUnregistersBothClients()
    {
        QVERIFY(manager().session().isRegistered(model::ClientKind::Demultiplexer));
        QVERIFY(manager().session().isRegistered(model::ClientKind::Decoder));
        QVERIFY(vlc_->quit());
        const QString output = vlc_->output();
        vlc_.reset();
        // Its last client gone, the settings manager goes away too.
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() == nullptr, 10000);
        // Every call was answered: the navigator's word on a file was the
        // only line.
        QCOMPARE(moduleLines(output).size(), 1);
    }
};

QTEST_MAIN(VlcBridgeTest)
#include "VlcBridgeTest.moc"
