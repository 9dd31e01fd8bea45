// MetadataSource: each item of the dialog from the blob loaded last.

#include "video-info/MetadataSource.h"
#include "BlobFixtures.h"
#include "SampleBlobs.h"

#include <QTest>

using namespace quor::videoinfo;
using namespace quor::videoinfo::test;
using quor::metablob::MetadataBlobBuilder;

namespace {

// A movie with every item the dialog shows.
QByteArray movieBlob()
{
    // Statements belong together by their subject: "_:cast-1" ties a role to a name, "#track/00dc"
    // collects the properties of one track, and the number after a further slash selects one of
    // its codec settings. An empty subject stands for the movie itself.
    MetadataBlobBuilder builder;
    builder.addStandardNamespaces()
        .addLiteral({}, dc("title"), "en", "The Voyage")
        .addLiteral({}, dc("title"), "de", "Die Reise")
        .addLiteral({}, dc("rights"), "en", "(c) 2004 Kestrune")
        .addLiteral({}, dc("publisher"), xDefault, "North Pier")
        .addLiteral({}, meta("type"), "en", "HV")
        .addLiteral({}, meta("type"), xDefault, "MO")
        .addLiteral({}, meta("genre"), xDefault, "TH")
        .addLiteral({}, meta("creatorToolName"), xDefault, "QuorEnc 2.1")
        .addLiteral({}, meta("encoderPersonName"), xDefault, "Ola Sand")
        .addLiteral({}, meta("encoderPersonURI"), xDefault, "https://example.org/ola")
        .addLiteral({}, meta("certificationLevel"), xDefault, "HT")
        .addLiteral("_:cast-1", cast("role"), xDefault, "director")
        .addLiteral("_:cast-1", cast("name"), xDefault, "Ana Lind")
        .addLiteral("_:cast-2", cast("role"), xDefault, "actor")
        .addLiteral("_:cast-2", cast("name"), xDefault, "Tomas Berg")
        .addLiteral("_:cast-3", cast("role"), xDefault, "actor")
        .addLiteral("_:cast-3", cast("name"), xDefault, "Mira Holm")
        .addLiteral("#track/00dc", track("codecName"), xDefault, "QV")
        .addLiteral("#track/00dc", track("codecVersion"), xDefault, "4.1")
        .addLiteral("#track/00dc", track("resolution"), xDefault, "720x576")
        .addLiteral("#track/00dc", track("framePeriod"), xDefault, "30000x1001")
        .addLiteral("#track/00dc", track("runtime"), xDefault, "3725")
        .addLiteral("#track/00dc/0", track("codecSettings"), xDefault, "q=5")
        .addLiteral("#track/00dc/1", track("codecSettings"), xDefault, "b=2");
    // The order of the statements matters to the tests: the English type comes before the default
    // one, and the actors are expected back in the order given here.
    return builder.build();
}

} // namespace

// Every slot creates its own source, so the tests share no state and can run in any order or
// alone.
class MetadataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void beforeTheFirstLoadEverythingIsMissing()
    {
        // The source is const because the getters change nothing; asking before a load is allowed
        // and gives the same answers as an empty blob.
        const MetadataSource source;
        verifyNothingFound(source);
    }

    void answersEveryItemOfTheMovie()
    {
        MetadataSource source;
        QVERIFY(source.loadMetadata(movieBlob()));
        QCOMPARE(source.getTitle("en"), QStringLiteral("The Voyage"));
        QCOMPARE(source.getTitle("de"), QStringLiteral("Die Reise"));
        QCOMPARE(source.getRights("en"), QStringLiteral("(c) 2004 Kestrune"));
        QCOMPARE(source.getType(), QStringLiteral("MO")); // not the English "HV" before it
        QCOMPARE(source.getGenre(), QStringLiteral("TH"));
        QCOMPARE(source.getPublisher(), QStringLiteral("North Pier"));
        QCOMPARE(source.getCreatorTool(), QStringLiteral("QuorEnc 2.1"));
        QCOMPARE(source.getEncoderName(), QStringLiteral("Ola Sand"));
        QCOMPARE(source.getEncoderUri(), QStringLiteral("https://example.org/ola"));
        QCOMPARE(source.getCertLevel(), QStringLiteral("HT"));
        QString name;
        QString version;
        // Name and version come back through the two arguments, from two separate statements of
        // the track.
        source.getCodecInfo("00dc", name, version);
        QCOMPARE(name, QStringLiteral("QV"));
        QCOMPARE(version, QStringLiteral("4.1"));
        qint32 width = 0;
        qint32 height = 0;
        // The text "720x576" is split at the "x" into width and height.
        source.getVideoResolution("00dc", width, height);
        QCOMPARE(width, 720);
        QCOMPARE(height, 576);
        // The two parts of "30000x1001" are returned as they stand; the caller divides, here to
        // about 29.97 frames per second.
        quint32 dividend = 0;
        quint32 divisor = 0;
        source.getFrameRate("00dc", dividend, divisor);
        QCOMPARE(dividend, 30000u);
        QCOMPARE(divisor, 1001u);
        // The runtime is a plain number of seconds: 3725 is 1 hour, 2 minutes and 5 seconds.
        QCOMPARE(source.getRuntime("00dc"), 3725);
        // The index becomes the last part of the subject, so 0 and 1 read two different statements
        // of the same track.
        QCOMPARE(source.getCodecSettings("00dc", 0), QStringLiteral("q=5"));
        QCOMPARE(source.getCodecSettings("00dc", 1), QStringLiteral("b=2"));
        // All members with the role are returned, in blob order; a role held by one person gives a
        // list of one.
        QCOMPARE(source.getCreators("actor"), (QStringList{"Tomas Berg", "Mira Holm"}));
        QCOMPARE(source.getCreators("director"), QStringList{"Ana Lind"});
    }

    void languageMustMatchExactly()
    {
        MetadataSource source;
        source.loadMetadata(movieBlob());
        // Neither case nor a missing translation is bridged: "EN" does not find "en", and a
        // language that is absent does not fall back to another one.
        QCOMPARE(source.getTitle("EN"), QString());
        QCOMPARE(source.getTitle("fr"), QString());
        QCOMPARE(source.getRights("de"), QString());
    }

    void otherTrackHasNothing()
    {
        MetadataSource source;
        source.loadMetadata(movieBlob());
        // The strings start with old text to show that getCodecInfo empties both when the track
        // has no codec. The getters for numbers behave differently and leave their arguments
        // alone.
        QString name = "old";
        QString version = "old";
        source.getCodecInfo("01wb", name, version);
        QCOMPARE(name, QString());
        QCOMPARE(version, QString());
        // -1 means that there is no runtime statement, which keeps it apart from a runtime of 0.
        QCOMPARE(source.getRuntime("01wb"), -1);
        QCOMPARE(source.getCodecSettings("01wb", 0), QString());
    }

    void missingNumbersKeepTheCallersValues()
    {
        MetadataSource source;
        // Each text has only its first number and no "x", so the second value is missing although
        // the statement exists.
        source.loadMetadata(MetadataBlobBuilder()
                                .addLiteral("#track/00dc", track("resolution"), xDefault, "1280")
                                .addLiteral("#track/00dc", track("framePeriod"), xDefault, "24")
                                .build());
        // Negative start values cannot come from the blob's numbers, so a value that was written
        // by mistake is noticed.
        qint32 width = -3;
        qint32 height = -4;
        source.getVideoResolution("01wb", width, height);
        QCOMPARE(width, -3);
        QCOMPARE(height, -4);
        // The two numbers are handled one by one: "1280" sets the width and leaves the height at
        // -4. Callers therefore have to initialise both before the call.
        source.getVideoResolution("00dc", width, height);
        QCOMPARE(width, 1280);
        QCOMPARE(height, -4);
        quint32 dividend = 5;
        quint32 divisor = 6;
        // The same rule for the frame rate: 24 replaces the dividend, while the divisor keeps the
        // caller's 6.
        source.getFrameRate("00dc", dividend, divisor);
        QCOMPARE(dividend, 24u);
        QCOMPARE(divisor, 6u);
    }

    void codecVersionAloneIsMissing()
    {
        MetadataSource source;
        source.loadMetadata(
            MetadataBlobBuilder().addLiteral("#track/00dc", track("codecName"), xDefault, "QV").build());
        QString name;
        // The version lookup fails on its own and clears the old text, without affecting the name
        // that was found.
        QString version = "old";
        source.getCodecInfo("00dc", name, version);
        QCOMPARE(name, QStringLiteral("QV"));
        QCOMPARE(version, QString());
    }

    void runtimeNeverLooksMissingOrNegative_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("seconds");
        QTest::newRow("100 hours") << "360000" << 360000;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // The number fits 32 unsigned bits but not 32 signed ones, so it is held at the largest
        // signed value instead of turning negative.
        QTest::newRow("beyond the signed range") << "3000000000" << 2147483647;
        // Converted bit by bit, this value would become -1 and be mistaken for a missing runtime.
        QTest::newRow("all bits set") << "4294967295" << 2147483647;
        // The statement exists, so the answer is 0 and not the -1 of a missing one.
        QTest::newRow("no digits") << "n/a" << 0;
    }

    void runtimeNeverLooksMissingOrNegative()
    {
        QFETCH(QString, text);
        QFETCH(qint32, seconds);
        MetadataSource source;
        source.loadMetadata(MetadataBlobBuilder().addLiteral("#track/00dc", track("runtime"), xDefault, text).build());
        QCOMPARE(source.getRuntime("00dc"), seconds);
    }

    void codecSettingsIndexOutsideItsRangeFindsNothing()
    {
        MetadataSource source;
        // The blob does hold statements for 256 and -1. The empty answers below therefore come
        // from the limits on the index, 0 to 255, and not from missing data.
        source.loadMetadata(MetadataBlobBuilder()
                                .addLiteral("#track/00dc/255", track("codecSettings"), xDefault, "last")
                                .addLiteral("#track/00dc/256", track("codecSettings"), xDefault, "beyond")
                                .addLiteral("#track/00dc/-1", track("codecSettings"), xDefault, "negative")
                                .build());
        QCOMPARE(source.getCodecSettings("00dc", 255), QStringLiteral("last"));
        QCOMPARE(source.getCodecSettings("00dc", 256), QString());
        QCOMPARE(source.getCodecSettings("00dc", -1), QString());
    }

    void atMost128Creators()
    {
        MetadataBlobBuilder builder;
        // Two more than the limit. The 260 statements are far below the 1024 that a store keeps,
        // so the cut at 128 is made by getCreators and not by the parser.
        for (int i = 1; i <= 130; ++i) {
            const QString member = QStringLiteral("_:cast-%1").arg(i);
            builder.addLiteral(member, cast("role"), xDefault, "actor")
                .addLiteral(member, cast("name"), xDefault, QStringLiteral("Actor %1").arg(i));
        }
        MetadataSource source;
        source.loadMetadata(builder.build());
        const QStringList actors = source.getCreators("actor");
        QCOMPARE(actors.size(), 128);
        QCOMPARE(actors.first(), QStringLiteral("Actor 1"));
        // The first 128 in blob order are kept and the rest dropped.
        QCOMPARE(actors.last(), QStringLiteral("Actor 128"));
    }

    void nonBmpTextsKeepTheirSurrogatePairs()
    {
        MetadataSource source;
        const QString title = QStringLiteral("Film \U0001F3AC");
        source.loadMetadata(MetadataBlobBuilder().addLiteral({}, dc("title"), "en", title).build());
        QCOMPARE(source.getTitle("en"), title);
        // The size counts UTF-16 units: five for "Film " and two for the one character outside the
        // basic plane.
        QCOMPARE(source.getTitle("en").size(), 7);
    }

    void eachLoadReplacesTheMetadata()
    {
        MetadataSource source;
        source.loadMetadata(movieBlob());
        // This blob has only a genre, so a title or an actor found afterwards could only be left
        // over from the first load.
        QVERIFY(source.loadMetadata(MetadataBlobBuilder().addLiteral({}, meta("genre"), xDefault, "AD").build()));
        QCOMPARE(source.getTitle("en"), QString());
        QCOMPARE(source.getGenre(), QStringLiteral("AD"));
        QCOMPARE(source.getCreators("actor"), QStringList());

        // Empty input counts as a successful load, and it still discards what was there before.
        QVERIFY(source.loadMetadata(QByteArrayView()));
        verifyNothingFound(source);
    }

    void aMoviesMetadataIsReadOnce()
    {
        const QByteArray movie = movieBlob();
        const QByteArray genreOnly = MetadataBlobBuilder().addLiteral({}, meta("genre"), xDefault, "AD").build();
        MetadataSource source;
        QVERIFY(source.loadMetadataOnce(movie));
        // False means that the blob equals the one read last and was skipped; it does not report
        // an error, and the answers stay available.
        QVERIFY(!source.loadMetadataOnce(movie));
        // Equal bytes in another array are the same metadata.
        QVERIFY(!source.loadMetadataOnce(QByteArray(movie.constData(), movie.size())));
        // Three calls, one read: the two repeated ones did not reach the parser.
        QCOMPARE(source.blobsRead(), 1u);
        QCOMPARE(source.getTitle("en"), QStringLiteral("The Voyage"));

        QVERIFY(source.loadMetadataOnce(genreOnly));
        QCOMPARE(source.getTitle("en"), QString());
        // A blob read by loadMetadata, or forgotten, is read again even when
        // it equals the one read once before.
        QVERIFY(source.loadMetadataOnce(movie));
        // A plain loadMetadata drops the memory of the last blob, so the movie that follows is new
        // again.
        source.loadMetadata(genreOnly);
        QVERIFY(source.loadMetadataOnce(movie));
        QCOMPARE(source.getTitle("en"), QStringLiteral("The Voyage"));
        // clear() forgets both the answers and the remembered blob, so the same movie has to be
        // read again afterwards.
        source.clear();
        verifyNothingFound(source);
        QVERIFY(source.loadMetadataOnce(movie));
        QCOMPARE(source.getGenre(), QStringLiteral("TH"));
        // The empty blob, too, is one movie's metadata.
        QVERIFY(source.loadMetadataOnce(QByteArray()));
        QVERIFY(!source.loadMetadataOnce(QByteArray()));
        verifyNothingFound(source);
        // The seven reads are movie, genre, movie, the plain load, movie, movie after clear() and
        // the empty blob. The three skipped calls and clear() itself do not count.
        QCOMPARE(source.blobsRead(), 7u);
    }

    // The benchmark's blob: a full store with the movie's items last.
    void fullStoreKeepsTheMovieItemsAtItsEnd()
    {
        const QByteArray blob = samples::fullStoreBlob();
        // The blob has to fill the store completely. Since the movie's items come last, finding
        // them below also shows that none was pushed out.
        QCOMPARE(parse(blob).statementCount(), StatementStore::maxStatements);
        MetadataSource source;
        source.loadMetadata(blob);
        QCOMPARE(source.getTitle("en"), QStringLiteral("The Voyage"));
        QCOMPARE(source.getCertLevel(), QStringLiteral("HT"));
        QCOMPARE(source.getRuntime("00dc"), 3725);
        // The actors reach the limit of 128 while the directors stay below it with 70, so the
        // limit applies to each role asked for and not to the cast as a whole.
        QCOMPARE(source.getCreators("actor").size(), 128);
        QCOMPARE(source.getCreators("director").size(), 70);
    }

private:
    // Shared by the tests that expect an empty source. A failed check returns only from this
    // helper: the test is marked as failed, but its caller goes on with the next line.
    static void verifyNothingFound(const MetadataSource& source)
    {
        QCOMPARE(source.getTitle("en"), QString());
        QCOMPARE(source.getRights("en"), QString());
        for (const QString& text : {source.getType(), source.getGenre(), source.getPublisher(), source.getCreatorTool(),
                                    source.getEncoderName(), source.getEncoderUri(), source.getCertLevel(),
                                    source.getCodecSettings("00dc", 0)}) {
            QCOMPARE(text, QString());
        }
        // Four different start values, so that an argument that was overwritten or exchanged with
        // its neighbour shows up.
        qint32 width = 11;
        qint32 height = 12;
        source.getVideoResolution("00dc", width, height);
        QCOMPARE(width, 11);
        QCOMPARE(height, 12);
        quint32 dividend = 13;
        quint32 divisor = 14;
        source.getFrameRate("00dc", dividend, divisor);
        QCOMPARE(dividend, 13u);
        QCOMPARE(divisor, 14u);
        QCOMPARE(source.getRuntime("00dc"), -1);
        QCOMPARE(source.getCreators("actor"), QStringList());
    }
};

// MetadataSource needs no windows, so the test runs with a core application only and works without
// a display.
QTEST_GUILESS_MAIN(MetadataSourceTest)
#include "MetadataSourceTest.moc"
