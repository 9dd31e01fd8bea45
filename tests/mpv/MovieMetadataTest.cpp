// The metadata blob the plug-in builds from mpv's tags and stream parameters,
// read back with the Video Information dialog's own reader.

#include "bridge/MovieMetadata.h"

#include "video-info/BlobParser.h"
#include "video-info/MetadataNamespaces.h"
#include "video-info/MetadataSource.h"
#include "video-info/StatementStore.h"

#include <QTest>

#include <functional>

using namespace quor;
using namespace quor::bridge;

namespace {

using Tags = QList<QPair<QByteArray, QByteArray>>;

// Tags stay a list, in the order given, so a test can put a less preferred tag first. The bytes
// are copied as they are, which lets invalid UTF-8 reach the code under test.
MovieMetadata withTags(const Tags& tags)
{
    MovieMetadata metadata;
    for (const auto& [name, value] : tags) {
        metadata.tags.emplace_back(name.toStdString(), value.toStdString());
    }
    return metadata;
}

// The blob is binary: it is converted with its length, so zero bytes inside it don't cut it short.
QByteArray blobOf(const MovieMetadata& metadata)
{
    return QByteArray::fromStdString(metadataBlob(metadata));
}

// A Dublin Core property of the movie that no item of the dialog reads.
QString dublinCore(const QByteArray& blob, const char* localName)
{
    // Parses the blob anew into a store of its own, since the MetadataSource under test offers no
    // getter for these properties.
    videoinfo::StatementStore store;
    videoinfo::parseBlob(store, reinterpret_cast<const unsigned char*>(blob.constData()),
                         static_cast<std::size_t>(blob.size()));
    std::u16string value;
    const QString uri = QLatin1String(metadata::dublinCoreNamespace) + QLatin1String(localName);
    // The property is looked up by its full URI, namespace followed by local name, for the movie
    // as a whole and not for one stream. The text starts out empty, and the result of the call is
    // not checked.
    videoinfo::lookup(&store, std::nullopt, uri.toStdU16String(), u"x-default", 256, value);
    return QString::fromStdU16String(value);
}

using Item = std::function<QString(const videoinfo::MetadataSource&, const QByteArray&)>;

} // namespace

// Lets a table column hold a function. It must stand at global scope, outside the unnamed
// namespace, and before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(Item)

class MovieMetadataTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the tags, a function that reads one item and the text expected from it. The
    // functions take both the loaded source and the raw blob, so that rows can check properties
    // the dialog does not show next to those it does.
    void tagsReachTheirItems_data()
    {
        QTest::addColumn<Tags>("tags");
        QTest::addColumn<Item>("item");
        QTest::addColumn<QString>("expected");

        const Item title = [](const videoinfo::MetadataSource& s, const QByteArray&) { return s.getTitle("en"); };
        // The title has to be found under "x-default" as well as under "en", because a tag names
        // no language.
        const Item defaultTitle = [](const videoinfo::MetadataSource& s, const QByteArray&) {
            return s.getTitle("x-default");
        };
        const Item rights = [](const videoinfo::MetadataSource& s, const QByteArray&) { return s.getRights("en"); };
        const Item genre = [](const videoinfo::MetadataSource& s, const QByteArray&) { return s.getGenre(); };
        const Item tool = [](const videoinfo::MetadataSource& s, const QByteArray&) { return s.getCreatorTool(); };
        const Item encoder = [](const videoinfo::MetadataSource& s, const QByteArray&) { return s.getEncoderName(); };
        const Item studio = [](const videoinfo::MetadataSource& s, const QByteArray&) { return s.getPublisher(); };
        const Item directors = [](const videoinfo::MetadataSource& s, const QByteArray&) {
            // Joining with a bar makes an unwanted second name visible: a wrong "Di|Bo" can't pass
            // for "Di".
            return s.getCreators("director").join(u'|');
        };
        const Item actors = [](const videoinfo::MetadataSource& s, const QByteArray&) {
            return s.getCreators("actor").join(u'|');
        };
        const Item creator = [](const videoinfo::MetadataSource&, const QByteArray& b) {
            return dublinCore(b, "creator");
        };
        const Item date = [](const videoinfo::MetadataSource&, const QByteArray& b) { return dublinCore(b, "date"); };
        const Item description = [](const videoinfo::MetadataSource&, const QByteArray& b) {
            return dublinCore(b, "description");
        };

        QTest::newRow("title, Matroska spelling") << Tags{{"TITLE", "Voyage"}} << title << "Voyage";
        QTest::newRow("title, MP4 spelling") << Tags{{"title", "Voyage"}} << title << "Voyage";
        QTest::newRow("title without a language") << Tags{{"Title", "Voyage"}} << defaultTitle << "Voyage";
        QTest::newRow("copyright") << Tags{{"COPYRIGHT", "(c) 2024 K"}} << rights << "(c) 2024 K";
        QTest::newRow("genre") << Tags{{"GENRE", "Drama"}} << genre << "Drama";
        QTest::newRow("encoder is the tool") << Tags{{"ENCODER", "Lavf59.27.100"}} << tool << "Lavf59.27.100";
        QTest::newRow("encoded by a person") << Tags{{"ENCODED_BY", "Ann"}} << encoder << "Ann";
        QTest::newRow("publisher") << Tags{{"PUBLISHER", "Studio"}} << studio << "Studio";
        // With both tags present the director wins, and the artist, though listed first, must not
        // be added to the directors. The two rows below show the artist standing in when no
        // director is given, and staying the creator in either case.
        QTest::newRow("director") << Tags{{"ARTIST", "Bo"}, {"DIRECTOR", "Di"}} << directors << "Di";
        QTest::newRow("artist directs without a director") << Tags{{"artist", "Bo"}} << directors << "Bo";
        QTest::newRow("artist is the creator") << Tags{{"ARTIST", "Bo"}, {"DIRECTOR", "Di"}} << creator << "Bo";
        QTest::newRow("actor") << Tags{{"ACTOR", "Al"}} << actors << "Al";
        QTest::newRow("performer acts") << Tags{{"performer", "Pe"}} << actors << "Pe";
        QTest::newRow("date") << Tags{{"DATE", "2024-05-01"}} << date << "2024-05-01";
        QTest::newRow("release date") << Tags{{"DATE_RELEASED", "2001"}} << date << "2001";
        // The comment comes first in the list, so the description must win by preference and not
        // by order.
        QTest::newRow("description before comment")
            << Tags{{"COMMENT", "c"}, {"DESCRIPTION", "d"}} << description << "d";
        QTest::newRow("comment describes") << Tags{{"comment", "c"}} << description << "c";
        // An empty description counts as absent; otherwise it would hide the comment that follows.
        QTest::newRow("an empty tag gives way") << Tags{{"DESCRIPTION", ""}, {"COMMENT", "c"}} << description << "c";
        // "TITLES" begins with a known name, so this fails if tags are matched by their beginning
        // and not as a whole.
        QTest::newRow("unknown tags are left out") << Tags{{"TITLES", "x"}, {"RATING", "5"}} << title << "";
    }

    void tagsReachTheirItems()
    {
        QFETCH(Tags, tags);
        QFETCH(Item, item);
        QFETCH(QString, expected);
        const QByteArray blob = blobOf(withTags(tags));
        videoinfo::MetadataSource source;
        source.loadMetadata(blob);
        // An item whose tag was left out reads as an empty text, which is what the last row
        // expects.
        QCOMPARE(item(source, blob), expected);
    }

    void textsAreValidAndBounded_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");

        const QString bad(QChar(0xFFFD));
        QTest::newRow("short") << QByteArray("Voyage") << QStringLiteral("Voyage");
        // FC can't start a UTF-8 sequence and gives one replacement character. E6 97 is the
        // beginning of a three-byte sequence that breaks off, and gives one for each of its two
        // bytes.
        QTest::newRow("Latin-1 and broken bytes")
            << QByteArray("M\xFCnchen \xE6\x97") << QStringLiteral("M") + bad + QStringLiteral("nchen ") + bad + bad;
        // 1 << 20 is 1,048,576 bytes, of which 255 characters are kept.
        QTest::newRow("1 MB of ASCII") << QByteArray(1 << 20, 'a') << QString(255, u'a');
        // Cut between whole sequences: a cut inside one would read as U+FFFD.
        QTest::newRow("1 MB of two-byte characters")
            << QByteArray("\xC3\xA9").repeated(1 << 19) << QString(255, QChar(0xE9));
        // Each broken byte becomes U+FFFD, three bytes in UTF-8, so the text grows: the 255
        // characters kept take 765 bytes.
        QTest::newRow("1 MB of broken bytes") << QByteArray(1 << 20, '\xFF') << bad.repeated(255);
    }

    void textsAreValidAndBounded()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        // The same value goes through a plain text, a text with languages and a creator's name, so
        // that the limit is checked for each kind.
        const QByteArray blob = blobOf(withTags({{"GENRE", value}, {"TITLE", value}, {"DIRECTOR", value}}));
        videoinfo::MetadataSource source;
        source.loadMetadata(blob);
        QCOMPARE(source.getGenre(), expected);
        QCOMPARE(source.getTitle("en"), expected);
        // Each text at most 255 characters of at most 4 bytes: four of them
        // here (the title twice), with their statements' frames.
        QVERIFY2(blob.size() <= 4 * 1020 + 1024, qPrintable(QString::number(blob.size())));
    }

    void streamParametersDescribeTheTracks()
    {
        MovieMetadata metadata;
        metadata.videoCodec = "h264";
        metadata.width = 1920;
        metadata.height = 1080;
        // Passed on as a floating-point number, yet the reader must get back the exact fraction
        // 30000/1001.
        metadata.frameRate = 30000.0 / 1001.0;
        // The running time is read in whole seconds and rounded to the nearest: 5399.6 gives 5400,
        // where cutting off would give 5399.
        metadata.duration = 5399.6;
        metadata.audioCodecs = {"aac", "ac3"};
        videoinfo::MetadataSource source;
        source.loadMetadata(blobOf(metadata));

        // Marker texts show that the getter really writes both: the version must come back empty,
        // not as "<unset>".
        QString name = QStringLiteral("<unset>");
        QString version = QStringLiteral("<unset>");
        source.getCodecInfo("00dc", name, version);
        QCOMPARE(name, QStringLiteral("h264"));
        QCOMPARE(version, QString());
        qint32 width = 0;
        qint32 height = 0;
        source.getVideoResolution("00dc", width, height);
        QCOMPARE(width, 1920);
        QCOMPARE(height, 1080);
        quint32 dividend = 0;
        quint32 divisor = 0;
        source.getFrameRate("00dc", dividend, divisor);
        QCOMPARE(dividend, 30000u);
        QCOMPARE(divisor, 1001u);
        QCOMPARE(source.getRuntime("00dc"), 5400);
        // Streams are named as in AVI files, with a two-digit number and then dc for video or wb
        // for audio. Video is stream 0, so the audio codecs follow from 1 in the order of the
        // list.
        source.getCodecInfo("01wb", name, version);
        QCOMPARE(name, QStringLiteral("aac"));
        source.getCodecInfo("02wb", name, version);
        QCOMPARE(name, QStringLiteral("ac3"));
    }

    void unknownStreamParametersAreLeftOut()
    {
        videoinfo::MetadataSource source;
        // A default MovieMetadata has no stream values set, so the reader must find no statements
        // about them instead of zeros.
        source.loadMetadata(blobOf(MovieMetadata{}));
        // Odd starting values reveal any write: for unknown parameters the getters must leave the
        // caller's variables as they were.
        qint32 width = -7;
        qint32 height = -7;
        source.getVideoResolution("00dc", width, height);
        quint32 dividend = 7;
        quint32 divisor = 7;
        source.getFrameRate("00dc", dividend, divisor);
        QString name;
        QString version;
        source.getCodecInfo("00dc", name, version);
        QCOMPARE(QList<qint64>({width, height, dividend, divisor}), QList<qint64>({-7, -7, 7, 7}));
        QCOMPARE(name, QString());
        // The running time is returned and not written to a variable, so -1 marks it as unknown.
        QCOMPARE(source.getRuntime("00dc"), -1);
    }

    void framePeriod_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("PAL") << 25.0 << QByteArray("25x1");
        QTest::newRow("film") << 24.0 << QByteArray("24x1");
        QTest::newRow("NTSC exact") << 30000.0 / 1001.0 << QByteArray("30000x1001");
        // Players often print rates rounded. 29.97 * 1001 is 29999.97, close enough to 30000 to be
        // taken for the exact NTSC rate; 23.976 and 59.94 are matched to 24000 and 60000 in the
        // same way.
        QTest::newRow("NTSC as printed") << 29.97 << QByteArray("30000x1001");
        QTest::newRow("NTSC film") << 23.976 << QByteArray("24000x1001");
        QTest::newRow("NTSC field rate") << 59.94 << QByteArray("60000x1001");
        // Not near a whole number or an NTSC rate, so it becomes a reduced fraction: 12.5 = 25/2.
        QTest::newRow("a fraction") << 12.5 << QByteArray("25x2");
        QTest::newRow("zero") << 0.0 << QByteArray();
        QTest::newRow("negative") << -25.0 << QByteArray();
        // NaN compares false with everything, so a check that only asks whether the rate is zero
        // or less would let it through.
        QTest::newRow("not a number") << std::nan("") << QByteArray();
        // 5,000,000 itself fits into 32 bits, but multiplied by 1001 it is 5,005,000,000, above
        // the largest value of 4,294,967,295. The result must be empty and not a wrapped number.
        QTest::newRow("beyond 32 bits") << 5e6 << QByteArray();
    }

    void framePeriod()
    {
        QFETCH(double, rate);
        QFETCH(QByteArray, expected);
        // The full qualification is needed: inside the class, the plain name means this test
        // function and hides the one under test.
        QCOMPARE(QByteArray::fromStdString(quor::bridge::framePeriod(rate)), expected);
    }
};

QTEST_GUILESS_MAIN(MovieMetadataTest)
#include "MovieMetadataTest.moc"
