/*
 * Pins the language table by position, since callers pass an index and get a two-letter code and a
 * name back. Data rows hold chosen positions, among them both ends and the indexes just outside,
 * and a loop then walks the table to prove the form and order of its codes. The interface
 * language, which is checked last, is a value of its own and does not come from an index.
 */
#include "model/LanguageTable.h"

#include <QTest>

using quor::model::LanguageTable;

class LanguageTableTest : public QObject {
    Q_OBJECT

private slots:
    void entries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << "AA"
                               << "Afar";
        QTest::newRow("default preference") << 24 << "EN"
                                            << "English American";
        // The old codes hold their places in the sort order. With HE in place of IW, Hebrew would
        // sort ahead of IN and the rows between would move.
        QTest::newRow("withdrawn Indonesian code") << 48 << "IN"
                                                   << "Indonesian";
        QTest::newRow("withdrawn Hebrew code") << 51 << "IW"
                                               << "Hebrew";
        QTest::newRow("withdrawn Yiddish code") << 53 << "JI"
                                                << "Yiddish";
        QTest::newRow("German") << 21 << "DE"
                                << "German";
        QTest::newRow("Serbo-Croatian") << 99 << "SH"
                                        << "Serbo-Croatian";
        QTest::newRow("SU keeps its old name") << 110 << "SU"
                                               << "Sudanese";
        QTest::newRow("last") << 135 << "ZU"
                              << "Zulu";
        // An index outside the table gives empty text for both code and name, at -1 as well as at
        // 136, one past ZU.
        QTest::newRow("below the table") << -1 << ""
                                         << "";
        QTest::newRow("past the table") << 136 << ""
                                        << "";
    }
    void entries()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(LanguageTable::code(index), code);
        QCOMPARE(LanguageTable::name(index), name);
    }

    void codesAreUniqueUpperCaseAndInStoredOrder()
    {
        // Stored preferences are positions: the order may never change.
        for (int i = 0; i < LanguageTable::count; ++i) {
            const QString code = LanguageTable::code(i);
            QCOMPARE(code.size(), 2);
            QCOMPARE(code, code.toUpper());
            QVERIFY(!LanguageTable::name(i).isEmpty());
            if (i > 0) {
                // Strictly ascending neighbours also prove that no code occurs twice.
                QVERIFY2(LanguageTable::code(i - 1) < code, qPrintable(code));
            }
        }
    }

    void interfaceLanguageStartsAsEnglish() { QCOMPARE(quor::model::interfaceLanguage(), QByteArray("en")); }
};

QTEST_GUILESS_MAIN(LanguageTableTest)
#include "LanguageTableTest.moc"
