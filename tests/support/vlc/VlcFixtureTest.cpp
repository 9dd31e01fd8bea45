// The VLC fixtures themselves, with VLC's own modules only: the menu disc
// steers as its description says, both of its forms open, a movie's tracks
// arrive with their languages, and a snapshot shows what a video filter
// does. A vlc.* test that fails for its fixture fails here first.

#include "support/TestDisc.h"
#include "support/TestMovies.h"
#include "support/vlc/VlcPlayer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quor;

// Plays freshly made discs and movies in a real VLC and compares what it reports with what the
// makers were asked for. The menu disc is built once before the tests and shared by them, while
// each movie test makes its own file in the same temporary folder. Every test starts its own
// player, polls until VLC reaches the expected state, since it works in its own time, and then
// asks it to quit. Checks that read a list directly come after a poll has shown that the tracks
// are there.
class VlcFixtureTest : public QObject {
    Q_OBJECT

private:
    // Holds everything the tests make and is deleted with the test object, so the paths in `disc_`
    // are valid for as long as this lives.
    QTemporaryDir dir_;
    test::MenuDisc disc_;

    // Options with an empty interface list, whatever the default holds. Each caller gives a name
    // for its player and any further VLC options.
    test::VlcPlayer::Options withoutPlugin(const QString& name, const QStringList& vlcOptions = {})
    {
        test::VlcPlayer::Options options;
        options.interfaces.clear();
        options.name = name;
        options.vlcOptions = vlcOptions;
        return options;
    }

private slots:
    void initTestCase()
    {
        // Skipping here skips the whole test class, so a machine without the tools reports no
        // failures.
        if (!test::vlcAvailable() || !test::menuDiscToolsAvailable()) {
            QSKIP("VLC or the DVD tools are not installed");
        }
        QVERIFY(dir_.isValid());
        QString errors;
        disc_ = test::makeMenuDisc(dir_.path(), &errors);
        // One path is enough to check, as makeMenuDisc fills both or neither.
        QVERIFY2(!disc_.image.isEmpty(), qPrintable(errors));
    }

    // Each row gives the disc's form, the keys pressed in the menu and the title that must then
    // play. DOWN followed by UP has to end on button 1 again, hence title 1.
    void menuButtonsPlayTheirTitles_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("title");
        QTest::newRow("image, SELECT") << QStringLiteral("image") << QStringList{"nav-activate"} << 1;
        QTest::newRow("image, DOWN SELECT") << QStringLiteral("image") << QStringList{"nav-down", "nav-activate"} << 2;
        QTest::newRow("folder, DOWN UP SELECT")
            << QStringLiteral("folder") << QStringList{"nav-down", "nav-up", "nav-activate"} << 1;
        QTest::newRow("folder, DOWN SELECT")
            << QStringLiteral("folder") << QStringList{"nav-down", "nav-activate"} << 2;
    }

    void menuButtonsPlayTheirTitles()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, keys);
        QFETCH(int, title);
        const QString path = form == QStringLiteral("image") ? disc_.image : disc_.folder;
        test::VlcPlayer vlc(dir_.path(), QStringLiteral("dvd://") + path, withoutPlugin(QStringLiteral("disc")));
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        // The disc starts in its menu: title 0 of the menu and two titles.
        // The menu's buttons exist once its picture shows.
        QTRY_COMPARE_WITH_TIMEOUT(vlc.title(), (test::VlcPosition{0, 3}), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!vlc.snapshot().isNull(), 20000);
        for (const QString& key : keys) {
            QVERIFY(vlc.key(key));
        }
        // Title 1 lasts 1 s and title 2 lasts 2 s before the disc returns to its menu, so the
        // polling has to catch the title within that time. Much shorter titles could be missed.
        QTRY_COMPARE_WITH_TIMEOUT(vlc.title().current, title, 20000);
        QVERIFY(vlc.quit());
    }

    void movieTracksHaveTheirLanguages()
    {
        QString errors;
        const QString movie =
            test::makeTrackMovie(dir_.path(), QStringLiteral("tracks.mkv"),
                                 {{"eng", "Main", "default"}, {"ger", "Deutsch", ""}}, {{"fre", "", ""}}, &errors);
        QVERIFY2(!movie.isEmpty(), qPrintable(errors));
        // Repeating the input keeps the 3 s movie playing while the checks below wait.
        test::VlcPlayer vlc(dir_.path(), movie, withoutPlugin(QStringLiteral("tracks"), {"--input-repeat=1000"}));
        QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
        // VLC lists a "Disable" entry first, so two audio tracks make three entries and the
        // movie's own begin at index 1. The single subtitle track likewise makes two.
        QTRY_COMPARE_WITH_TIMEOUT(vlc.tracks(QStringLiteral("atrack")).size(), 3, 20000);
        const QList<test::VlcTrack> audio = vlc.tracks(QStringLiteral("atrack"));
        QVERIFY2(audio[1].name.contains(QStringLiteral("[English]")), qPrintable(audio[1].name));
        QVERIFY2(audio[2].name.contains(QStringLiteral("[German]")), qPrintable(audio[2].name));
        // The default track plays, once VLC has chosen.
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), audio[1].id, 20000);
        // The command takes VLC's own track id, not the position in the list.
        vlc.command(QStringLiteral("atrack %1").arg(audio[2].id));
        QTRY_COMPARE_WITH_TIMEOUT(vlc.currentTrack(QStringLiteral("atrack")), audio[2].id, 20000);
        const QList<test::VlcTrack> subtitles = vlc.tracks(QStringLiteral("strack"));
        QCOMPARE(subtitles.size(), 2);
        QVERIFY2(subtitles[1].name.contains(QStringLiteral("[French]")), qPrintable(subtitles[1].name));
        QVERIFY(vlc.quit());
    }

    void snapshotShowsTheVideoFilter()
    {
        QString errors;
        const QString movie = test::makeTrackMovie(dir_.path(), QStringLiteral("picture.mkv"), {}, {}, &errors);
        QVERIFY2(!movie.isEmpty(), qPrintable(errors));
        double grey[2] = {};
        // The two runs differ in the filter alone. A brightness of 1 is neutral for `adjust`, so
        // 1.6 must give a lighter picture.
        const QStringList filters[2] = {{"--input-repeat=1000"},
                                        {"--input-repeat=1000", "--video-filter=adjust", "--brightness=1.6"}};
        for (int i = 0; i < 2; ++i) {
            test::VlcPlayer vlc(dir_.path(), movie, withoutPlugin(QStringLiteral("picture%1").arg(i), filters[i]));
            QVERIFY2(vlc.start(), qPrintable(vlc.lastError()));
            // The first picture, once VLC shows it.
            QImage picture;
            // The assignment inside the condition keeps the very picture that ended the wait, so
            // no second snapshot is needed.
            QTRY_VERIFY_WITH_TIMEOUT(!(picture = vlc.snapshot()).isNull(), 20000);
            // The snapshot has the movie's own size, not that of a scaled window.
            QCOMPARE(picture.size(), QSize(160, 120));
            grey[i] = test::meanGrey(picture);
            QVERIFY(vlc.quit());
        }
        // The rise must exceed 30 grey levels, so a small difference between the moments of the
        // two snapshots does not pass for the filter's effect.
        QVERIFY2(grey[1] > grey[0] + 30, qPrintable(QStringLiteral("%1 -> %2").arg(grey[0]).arg(grey[1])));
    }
};

// The test shows no window itself, and QImage works without a GUI application.
QTEST_GUILESS_MAIN(VlcFixtureTest)
#include "VlcFixtureTest.moc"
