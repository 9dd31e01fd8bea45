// The flags the plug-in reports for a track: mpv's default and forced fields
// and what the title's words say, without mpv.

#include "bridge/TrackTitleFlags.h"

#include "model/TrackFlags.h"

#include <QTest>

using namespace quor;

// Runs titles and track fields through the bridge's two functions and compares the returned bit
// mask with the one each row names. Qt Test calls a slot ending in _data before the slot it is
// named after, which then runs once per row and fetches the columns by name. A column's name and
// type therefore have to agree in three places: addColumn, the values streamed into a row, and
// QFETCH.
class MpvTrackFlagsTest : public QObject {
    Q_OBJECT

private slots:
    void titleFlags_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<uint>("flags");

        // Held as uint because Qt Test refuses a value whose type differs from its column's; the
        // 0u literals below serve the same end.
        const uint hearing = model::TrackFlag::HearingImpaired;
        const uint description = model::TrackFlag::AudioDescription;
        const uint commentary = model::TrackFlag::Commentary;
        QTest::newRow("plain") << QByteArray("English") << 0u;
        // A null QByteArray becomes an empty std::string in titleFlags().
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("SDH") << QByteArray("English SDH") << hearing;
        QTest::newRow("sdh in brackets, lower case") << QByteArray("English (sdh)") << hearing;
        QTest::newRow("CC") << QByteArray("English [CC]") << hearing;
        QTest::newRow("hearing impaired") << QByteArray("For the Hearing Impaired") << hearing;
        // A hyphen may stand where the row above has a space.
        QTest::newRow("hearing-impaired") << QByteArray("hearing-impaired") << hearing;
        QTest::newRow("closed captions") << QByteArray("Closed Captions") << hearing;
        QTest::newRow("deaf") << QByteArray("Deaf and hard of hearing") << hearing;
        QTest::newRow("commentary") << QByteArray("Commentary") << commentary;
        QTest::newRow("director's commentary") << QByteArray("Director's Commentary") << commentary;
        QTest::newRow("audio description") << QByteArray("English Audio Description") << description;
        QTest::newRow("audio-description") << QByteArray("audio-description") << description;
        QTest::newRow("descriptive") << QByteArray("DESCRIPTIVE AUDIO") << description;
        QTest::newRow("described") << QByteArray("Described Video") << description;
        QTest::newRow("two kinds") << QByteArray("SDH Commentary") << (hearing | commentary);
        // Whole words only.
        QTest::newRow("word inside a word") << QByteArray("Accent") << 0u;
        QTest::newRow("sdh inside a word") << QByteArray("SDHD") << 0u;
        QTest::newRow("commentary inside a word") << QByteArray("Commentarys") << 0u;
        // A digit counts as part of the word, so this is the one word "CC1" and not "CC" followed
        // by a number.
        QTest::newRow("digits join a word") << QByteArray("CC1") << 0u;
        QTest::newRow("one word of two") << QByteArray("Hearing test") << 0u;
        // "the" comes between "of" and "hearing", and a phrase only counts when its words follow
        // each other directly.
        QTest::newRow("words apart") << QByteArray("Hard of the hearing") << 0u;
        // The two escaped bytes are one UTF-8 letter; the word they end adds no flag, and "sdh"
        // after it is still found.
        QTest::newRow("non-ASCII letters end a word") << QByteArray("Kommentar\xc3\xa9 sdh") << hearing;
    }

    void titleFlags()
    {
        QFETCH(QByteArray, title);
        QFETCH(uint, flags);
        QCOMPARE(bridge::titleFlags(title.toStdString()), flags);
    }

    void trackFlags_data()
    {
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isForced");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<uint>("flags");

        QTest::newRow("none") << false << false << QByteArray("English") << 0u;
        QTest::newRow("default") << true << false << QByteArray("English") << uint(model::TrackFlag::Default);
        // With no title, the Forced bit can only come from the field.
        QTest::newRow("forced") << false << true << QByteArray() << uint(model::TrackFlag::Forced);
        QTest::newRow("default, forced and the title's")
            << true << true << QByteArray("English SDH")
            << uint(model::TrackFlag::Default | model::TrackFlag::Forced | model::TrackFlag::HearingImpaired);
    }

    void trackFlags()
    {
        QFETCH(bool, isDefault);
        QFETCH(bool, isForced);
        QFETCH(QByteArray, title);
        QFETCH(uint, flags);
        QCOMPARE(bridge::trackFlags(isDefault, isForced, title.toStdString()), flags);
    }
};

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(MpvTrackFlagsTest)
#include "MpvTrackFlagsTest.moc"
