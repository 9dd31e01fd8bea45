/*
 * Checks how a stored list of language codes and a default table index merge into one ordered list
 * of indexes, how such a list turns back into text and index, and how a track's code is looked up.
 * Each check is a pair of slots: the one ending in _data builds rows, and Qt Test runs its partner
 * once per row, fetching the columns by name and type. The writing check also feeds its result to
 * the parser, so both directions are held to agree. Valid indexes run from 0 to 135.
 */
#include "model/LanguagePreferences.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

using quor::model::LanguagePreferences;

// Table indexes used below.
constexpr int de = 21;
// These are positions in the table, named by the texts DE, EN, FR and JA in the rows; a reordered
// table would break the rows.
constexpr int en = 24;
constexpr int fr = 33;
constexpr int ja = 52;

// Makes the type usable as a test column. The optional lets a row tell an absent value from an
// empty text.
Q_DECLARE_METATYPE(std::optional<QString>)

class LanguagePreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<int>("defaultIndex");
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<QStringList>("skipped"); // codes the log names

        const std::optional<QString> absent;
        QTest::newRow("absent: the language at the index") << absent << en << QList<int>{en} << QStringList{};
        // 136 is one past the last valid index, so there is no language to fall back on and the
        // list stays empty.
        QTest::newRow("absent, index outside the table") << absent << 136 << QList<int>{} << QStringList{};
        QTest::newRow("list agrees with the index")
            << std::optional<QString>("JA,EN") << ja << QList<int>{ja, en} << QStringList{};
        // EN moves to the front and is not repeated: JA,EN,DE with index 24 gives 24, 52, 21.
        QTest::newRow("index wins over the first entry")
            << std::optional<QString>("JA,EN,DE") << en << QList<int>{en, ja, de} << QStringList{};
        QTest::newRow("index not in the list comes first")
            << std::optional<QString>("JA,EN") << fr << QList<int>{fr, ja, en} << QStringList{};
        // ENG is not shortened to EN; it counts as unknown and is logged like XX.
        QTest::newRow("unknown codes skipped, each logged")
            << std::optional<QString>("JA,XX,ENG,EN") << ja << QList<int>{ja, en} << QStringList{"XX", "ENG"};
        // Trimmed and upper-cased, the entries are JA, nothing, EN, JA, nothing. Empty entries and
        // the second JA go without a warning, as the empty skipped column demands.
        QTest::newRow("any case, spaces, empty entries, repeats")
            << std::optional<QString>(" ja , ,En,JA,") << ja << QList<int>{ja, en} << QStringList{};
        QTest::newRow("empty text") << std::optional<QString>("") << de << QList<int>{de} << QStringList{};
        QTest::newRow("index outside the table: the list stands")
            << std::optional<QString>("FR,DE") << -1 << QList<int>{fr, de} << QStringList{};
    }
    void parse()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(int, defaultIndex);
        QFETCH(QList<int>, languages);
        QFETCH(QStringList, skipped);
        for (const QString& code : skipped) {
            // Each registered message must arrive, or the test fails, so a skipped code that is
            // not logged is caught too.
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("names \"%1\", which is no language code").arg(code)));
        }
        // The pattern matches any text, so a warning that was not announced above fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const QString before = stored.value_or(QString());
        // A null pointer stands for the absent value. The text is handed over by address, so the
        // next line checks that parsing left it unchanged.
        QCOMPARE(LanguagePreferences::parse(stored ? &*stored : nullptr, defaultIndex), languages);
        QCOMPARE(stored.value_or(QString()), before);
    }

    void toStored_data()
    {
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("first entry gives the index") << QList<int>{ja, en} << en << "JA,EN" << ja;
        QTest::newRow("one language") << QList<int>{de} << en << "DE" << de;
        // With no first entry to take the index from, the current one is handed back.
        QTest::newRow("empty list keeps the index") << QList<int>{} << fr << "" << fr;
        // The index comes from the first valid entry: -1 is passed over and 33 is taken.
        QTest::newRow("invalid and repeated entries left out")
            << QList<int>{-1, fr, 500, fr, de} << en << "FR,DE" << fr;
    }
    void toStored()
    {
        QFETCH(QList<int>, languages);
        QFETCH(int, currentIndex);
        QFETCH(QString, text);
        QFETCH(int, index);
        const LanguagePreferences::Stored stored = LanguagePreferences::toStored(languages, currentIndex);
        QCOMPARE(stored.text, text);
        QCOMPARE(stored.defaultIndex, index);
        // What is stored reads back as the list it was made from.
        if (!text.isEmpty()) {
            // Filters the input by the rules the writer follows: -1, 33, 500, 33, 21 becomes 33,
            // 21. Rows with empty text are left out above, because parsing empty text yields the
            // language at the index and not an empty list.
            QList<int> valid;
            for (const int language : languages) {
                if (language >= 0 && language < 136 && !valid.contains(language)) {
                    valid << language;
                }
            }
            QCOMPARE(LanguagePreferences::parse(&stored.text, stored.defaultIndex), valid);
        }
    }

    void trackLanguages_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<int>("index");
        QTest::newRow("upper case") << QByteArray("EN") << en;
        QTest::newRow("lower case is upper-cased") << QByteArray("ja") << ja;
        // The code is not cut to its first two letters; -1 is the answer for no match.
        QTest::newRow("three letters match nothing") << QByteArray("eng") << -1;
        QTest::newRow("no code of the table") << QByteArray("xx") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void trackLanguages()
    {
        QFETCH(QByteArray, language);
        QFETCH(int, index);
        QCOMPARE(LanguagePreferences::indexOfTrackLanguage(language), index);
    }
};

QTEST_GUILESS_MAIN(LanguagePreferencesTest)
#include "LanguagePreferencesTest.moc"
