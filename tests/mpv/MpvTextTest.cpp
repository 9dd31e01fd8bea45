// The plug-in's text rules: mpv's language codes as the settings manager's
// table spells them, and text made safe for the bus (sd-bus refuses a string
// that is not valid UTF-8, which would cost the whole report).

#include "bridge/LanguageCodes.h"
#include "bridge/Utf8Text.h"

#include <QTest>

using namespace quor::bridge;

// Runs three text functions over tables of byte strings and compares the results exactly. Qt Test
// calls each slot ending in _data first, then runs the slot of the same name once per row, where
// QFETCH reads the columns by name and type. Inputs and results cross between QByteArray and
// std::string, which both carry a length, so NUL and malformed bytes survive the trip. No state is
// shared between the cases.
class MpvTextTest : public QObject {
    Q_OBJECT

private slots:
    void twoLetterLanguage_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("English") << QByteArray("eng") << QByteArray("en");
        QTest::newRow("German, bibliographic") << QByteArray("ger") << QByteArray("de");
        QTest::newRow("German, terminological") << QByteArray("deu") << QByteArray("de");
        QTest::newRow("Japanese") << QByteArray("jpn") << QByteArray("ja");
        QTest::newRow("Chinese, both forms") << QByteArray("chi") << QByteArray("zh");
        QTest::newRow("upper case") << QByteArray("FRE") << QByteArray("fr");
        QTest::newRow("Hebrew in the table's spelling") << QByteArray("heb") << QByteArray("iw");
        // A two-letter code is not simply passed through: "he" has to end as the same "iw" that
        // "heb" gives.
        QTest::newRow("newer two-letter Hebrew") << QByteArray("he") << QByteArray("iw");
        QTest::newRow("two letters pass") << QByteArray("EN") << QByteArray("en");
        QTest::newRow("undetermined") << QByteArray("und") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("a word") << QByteArray("english") << QByteArray();
        // Two letters alone are not enough; a code that is not known gives an empty result, as
        // "und" does.
        QTest::newRow("unknown two letters") << QByteArray("qq") << QByteArray();
    }

    void twoLetterLanguage()
    {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, expected);
        // The full qualification is needed because this slot has the function's name and would
        // hide it. A null QByteArray equals an empty one, so QByteArray() rows expect an empty
        // string.
        QCOMPARE(QByteArray::fromStdString(quor::bridge::twoLetterLanguage(code.toStdString())), expected);
    }

    void validUtf8_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");

        // U+FFFD, the replacement character, in UTF-8: three bytes that stand in for one rejected
        // byte.
        const QByteArray bad = "\xEF\xBF\xBD";
        QTest::newRow("ASCII") << QByteArray("Voyage") << QByteArray("Voyage");
        QTest::newRow("valid multi-byte") << QByteArray("Reise \xC3\xBC \xE6\x97\x85 \xF0\x9F\x8E\xAC")
                                          << QByteArray("Reise \xC3\xBC \xE6\x97\x85 \xF0\x9F\x8E\xAC");
        QTest::newRow("Latin-1 byte") << QByteArray("M\xFCnchen") << QByteArray("M") + bad + "nchen";
        QTest::newRow("stray continuation") << QByteArray("a\x80z") << QByteArray("a") + bad + "z";
        // E6 announces three bytes but only two are there; each gets its own replacement, not one
        // for the pair.
        QTest::newRow("truncated at the end") << QByteArray("a\xE6\x97") << QByteArray("a") + bad + bad;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << bad + bad;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << bad + bad + bad;
        // These bytes would decode to U+110000, one past the last code point; all four are
        // replaced singly.
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << bad + bad + bad + bad;
        // The explicit length 3 is needed: without it the literal would end at its NUL and leave
        // just "a".
        QTest::newRow("NUL dropped") << QByteArray("a\0b", 3) << QByteArray("ab");
    }

    void validUtf8()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(quor::bridge::validUtf8(text.toStdString())), expected);
    }

    void boundedUtf8_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maxCharacters");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray bad = "\xEF\xBF\xBD";
        QTest::newRow("shorter stays") << QByteArray("Voyage") << 10 << QByteArray("Voyage");
        QTest::newRow("ASCII cut") << QByteArray("Voyage") << 3 << QByteArray("Voy");
        QTest::newRow("whole two-byte sequences")
            << QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9") << 2 << QByteArray("\xC3\xA9\xC3\xA9");
        QTest::newRow("whole four-byte sequences")
            << QByteArray("\xF0\x9F\x8E\xAC\xF0\x9F\x8E\xAC") << 1 << QByteArray("\xF0\x9F\x8E\xAC");
        // The limit counts characters after replacement, not bytes: two here make six bytes of
        // output.
        QTest::newRow("a bad byte is one character") << QByteArray("\xFF\xFF\xFFz") << 2 << bad + bad;
        // The 1020 NULs far exceed the limit of 255, so counting them would leave nothing of the
        // title.
        QTest::newRow("dropped NULs are no characters")
            << QByteArray(1020, '\0') + "The Long Voyage" << 255 << QByteArray("The Long Voyage");
        QTest::newRow("NULs between the characters kept") << QByteArray("a\0\0b\0c", 6) << 2 << QByteArray("ab");
        QTest::newRow("nothing") << QByteArray("abc") << 0 << QByteArray();
    }

    void boundedUtf8()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, maxCharacters);
        QFETCH(QByteArray, expected);
        // The cast makes a negative limit a huge one, so rows must keep maxCharacters at zero or
        // above.
        QCOMPARE(QByteArray::fromStdString(
                     quor::bridge::boundedUtf8(text.toStdString(), static_cast<std::size_t>(maxCharacters))),
                 expected);
    }
};

QTEST_MAIN(MpvTextTest)
#include "MpvTextTest.moc"
