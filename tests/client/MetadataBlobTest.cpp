// The metadata blob builder and the JSON metadata record that quorctl turns
// into a blob.

#include "BlobReader.h"
#include "metablob/MetadataBlobBuilder.h"
#include "quorctl/MetadataJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace quor;
using namespace quor::metablob;
using quor::client::test::readBlob;

// Checks the blob at three levels: the builder's bytes against a hand-written layout, its
// statements as readBlob decodes them, and the statements that metadataBlobFromJson makes of a
// JSON record. readBlob turns each statement into one line of subject kind, subject, property,
// language and text, with bars between the fields after the subject. The exact-layout test fixes
// the bytes, and the others rest on the reader or on offsets worked out from that layout. The
// tests share no state.
class MetadataBlobTest : public QObject {
    Q_OBJECT

private slots:
    void oneStatementHasTheExactLayout()
    {
        MetadataBlobBuilder builder;
        builder.addNamespace(QStringLiteral("x"), QStringLiteral("urn:x#"));
        builder.addLiteral(QString(), QStringLiteral("urn:x#t"), QStringLiteral("en"), QStringLiteral("H\u00e9"));

        // Each field's length counts what follows it, including the two-byte kind: the property
        // has 2 + 7 = 9 and the object 2 + 4 + 4 + 2 + 3 = 15, for its kind, two inner lengths,
        // the language and the text. The record length of 44 leaves out its own four bytes.
        const QByteArray expected = QByteArray::fromHex("0001 0001") // format word, one namespace
                                    + QByteArray::fromHex("00000008") + "x=urn:x#" +
                                    QByteArray::fromHex("00000001")        // one statement
                                    + QByteArray::fromHex("0000002c")      // record: 6 + 13 + 19 + 6 bytes
                                    + QByteArray::fromHex("00000002 0001") // subject: no text, a resource
                                    + QByteArray::fromHex("00000009 0001") + "urn:x#t" +
                                    QByteArray::fromHex("0000000f 0003") // object: 15 bytes after its length
                                    + QByteArray::fromHex("00000000")    // no qualifier
                                    + QByteArray::fromHex("00000002") + "en" +
                                    QByteArray::fromHex("48c3a9")           // "Hé" in UTF-8: lengths count bytes
                                    + QByteArray::fromHex("00000002 0000"); // trailer: no text, kind none
        QCOMPARE(builder.build().toHex(' '), expected.toHex(' '));
    }

    void recordLengthCoversSurplusBytes()
    {
        Statement padded = literal(QStringLiteral("_:cast-1"), QStringLiteral("urn:p"), QString(), QStringLiteral("a"));
        // Five bytes more in the first record than its fields need. A record length that left them
        // out would put the start of the second record five bytes too early.
        padded.surplus = 5;
        const QByteArray blob =
            MetadataBlobBuilder().add(padded).addLiteral(QString(), QStringLiteral("urn:q"), {}, "b").build();

        const auto read = readBlob(blob);
        QVERIFY(read.complete);
        QCOMPARE(read.statements,
                 (QStringList{QStringLiteral("2 _:cast-1 | urn:p |  | a"), QStringLiteral("1  | urn:q |  | b")}));
    }

    // An overridden length changes just its own four bytes, so a test can build a blob that is
    // wrong in one chosen field.
    void damagedLengthsReplaceTheTrueOnes()
    {
        Statement statement = literal(QStringLiteral("#t"), QStringLiteral("urn:p"), QStringLiteral("en"), "v");
        const QByteArray intact = MetadataBlobBuilder().add(statement).build();
        // Too short to cover even the two-byte kind, while the 4000 below runs far past the end of
        // the blob.
        statement.subjectLength = 1;
        statement.objectLength = 4000;
        const QByteArray damaged = MetadataBlobBuilder().add(statement).build();

        // Header, statement count and record length come first (12 bytes);
        // the object length follows the subject "#t" and the predicate "urn:p".
        const qsizetype subjectAt = 12;
        // The subject takes 4 + 2 + 2 = 8 bytes and the property 4 + 2 + 5 = 11, so the object's
        // length stands at 12 + 8 + 11 = 31.
        const qsizetype objectAt = subjectAt + (4 + 2 + 2) + (4 + 2 + 5);
        QCOMPARE(qFromBigEndian<quint32>(intact.constData() + subjectAt), 2u + 2u);
        QCOMPARE(qFromBigEndian<quint32>(damaged.constData() + subjectAt), 1u);
        // Kind, qualifier length, language length, "en" and "v": 13 bytes.
        QCOMPARE(qFromBigEndian<quint32>(intact.constData() + objectAt), 2u + 4u + 4u + 2u + 1u);
        QCOMPARE(qFromBigEndian<quint32>(damaged.constData() + objectAt), 4000u);
        // The record length and every other byte stay true to the content.
        QByteArray repaired = damaged;
        // Putting back the two true lengths must give the intact blob; any other byte the
        // overrides touched would remain as a difference.
        repaired.replace(subjectAt, 4, intact.mid(subjectAt, 4));
        repaired.replace(objectAt, 4, intact.mid(objectAt, 4));
        QCOMPARE(repaired.toHex(' '), intact.toHex(' '));
    }

    void jsonKeyNamesItsProperty_data()
    {
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<QString>("statement");
        // Movie properties have an empty subject, hence the two spaces before the bar; track
        // properties have the track id in theirs.
        const QString dc = QStringLiteral("1  | http://purl.org/dc/elements/1.1/");
        const QString meta = QStringLiteral("1  | http://ns.kestrune.com/2004/11/metadata#");
        const QString track = QStringLiteral("1 #track/01wb | http://ns.kestrune.com/2004/11/track#");
        // For creatorTool, encoderName and encoderUri the property's name is not the JSON key, so
        // the table spells out both.
        const struct {
            const char* key;
            QString property;
        } movie[] = {
            {"title", dc + "title"},
            {"creator", dc + "creator"},
            {"description", dc + "description"},
            {"date", dc + "date"},
            {"rights", dc + "rights"},
            {"publisher", dc + "publisher"},
            {"type", meta + "type"},
            {"genre", meta + "genre"},
            {"certificationLevel", meta + "certificationLevel"},
            {"creatorTool", meta + "creatorToolName"},
            {"encoderName", meta + "encoderPersonName"},
            {"encoderUri", meta + "encoderPersonURI"},
        };
        for (const auto& row : movie) {
            // A plain string gets the language x-default.
            QTest::newRow(row.key) << QJsonObject{{row.key, "v"}} << row.property + " | x-default | v";
        }
        // These track keys take text; runtime and codecSettings have other value types and are
        // covered by jsonRecordBecomesStatements.
        for (const char* key : {"codecName", "codecVersion", "resolution", "framePeriod"}) {
            const QJsonObject tracks{{"01wb", QJsonObject{{key, "v"}}}};
            QTest::addRow("track %s", key) << QJsonObject{{"tracks", tracks}} << track + key + " | x-default | v";
        }
    }

    void jsonKeyNamesItsProperty()
    {
        QFETCH(QJsonObject, metadata);
        QFETCH(QString, statement);
        QByteArray blob;
        QString error;
        QVERIFY2(quorctl::metadataBlobFromJson(metadata, &blob, &error), qPrintable(error));
        // Compares the whole list, so a second, unwanted statement fails the row too.
        QCOMPARE(readBlob(blob).statements, QStringList{statement});
    }

    void jsonRecordBecomesStatements()
    {
        const QByteArray json = R"({
            "title": {"en": "The Voyage", "de": "Die Reise"},
            "genre": "AD",
            "certificationLevel": "HT",
            "cast": [{"role": "director", "name": "Ana Lind"}, {"role": "actor", "name": "Tomas Berg"}],
            "tracks": {"00dc": {"codecName": "QV", "resolution": "720x576", "runtime": 5400,
                                "codecSettings": ["q=5", "b=2"]}}
        })";
        QByteArray blob;
        QString error;
        QVERIFY2(quorctl::metadataBlobFromJson(QJsonDocument::fromJson(json).object(), &blob, &error),
                 qPrintable(error));

        const auto read = readBlob(blob);
        QVERIFY(read.complete);
        QCOMPARE(read.namespaces, (QStringList{
                                      QStringLiteral("dc=http://purl.org/dc/elements/1.1/"),
                                      QStringLiteral("meta=http://ns.kestrune.com/2004/11/metadata#"),
                                      QStringLiteral("cast=http://ns.kestrune.com/2004/11/cast#"),
                                      QStringLiteral("track=http://ns.kestrune.com/2004/11/track#"),
                                  }));
        const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
        const QString meta = QStringLiteral("http://ns.kestrune.com/2004/11/metadata#");
        const QString cast = QStringLiteral("http://ns.kestrune.com/2004/11/cast#");
        const QString track = QStringLiteral("http://ns.kestrune.com/2004/11/track#");
        // The title comes out as de before en because QJsonObject keeps its keys sorted. The
        // properties themselves do not follow key order: genre precedes certificationLevel. Cast
        // members are numbered from 1 and entries of codecSettings from 0, each under a subject of
        // its own, and the integer runtime becomes text.
        const QStringList expected{
            "1  | " + dc + "title | de | Die Reise",
            "1  | " + dc + "title | en | The Voyage",
            "1  | " + meta + "genre | x-default | AD",
            "1  | " + meta + "certificationLevel | x-default | HT",
            "2 _:cast-1 | " + cast + "role | x-default | director",
            "2 _:cast-1 | " + cast + "name | x-default | Ana Lind",
            "2 _:cast-2 | " + cast + "role | x-default | actor",
            "2 _:cast-2 | " + cast + "name | x-default | Tomas Berg",
            "1 #track/00dc | " + track + "codecName | x-default | QV",
            "1 #track/00dc | " + track + "resolution | x-default | 720x576",
            "1 #track/00dc | " + track + "runtime | x-default | 5400",
            "1 #track/00dc/0 | " + track + "codecSettings | x-default | q=5",
            "1 #track/00dc/1 | " + track + "codecSettings | x-default | b=2",
        };
        QCOMPARE(read.statements, expected);
    }
};

// Runs without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(MetadataBlobTest)
#include "MetadataBlobTest.moc"
