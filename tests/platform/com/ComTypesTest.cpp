/*
 * Checks the text conversions that COM over D-Bus rests on: recognising and comparing GUID
 * strings, deriving a bus name from a class id, and turning HRESULT values into D-Bus error names
 * and back. A slot ending in _data fills a table of named rows, and Qt Test then runs the slot
 * with the same base name once per row. No bus connection is opened and the slots share no state,
 * so rows can be added or reordered freely.
 */
#include "platform/com/ComTypes.h"
#include "platform/com/IQuorSettingsManager.h"

#include <QTest>

using namespace quor::com;

class ComTypesTest : public QObject {
    Q_OBJECT

private slots:
    // Only the braced form with groups of 8-4-4-4-12 hexadecimal digits counts as a GUID, in
    // either case.
    void isGuid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("guid");
        QTest::newRow("registry form") << CLSID_QuorSettingsManager << true;
        QTest::newRow("lower case") << QStringLiteral("{959f112d-ea4d-4117-803a-28ac6465fec0}") << true;
        QTest::newRow("no braces") << QStringLiteral("959F112D-EA4D-4117-803A-28AC6465FEC0") << false;
        // Has the right length and 32 digits, split 9-3 instead of 8-4 at the start, so counting
        // characters alone would accept it.
        QTest::newRow("dash misplaced") << QStringLiteral("{959F112DE-A4D-4117-803A-28AC6465FEC0}") << false;
        QTest::newRow("not hexadecimal") << QStringLiteral("{959F112G-EA4D-4117-803A-28AC6465FEC0}") << false;
        QTest::newRow("one digit short") << QStringLiteral("{959F112D-EA4D-4117-803A-28AC6465FEC}") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isGuid()
    {
        QFETCH(QString, text);
        QFETCH(bool, guid);
        // The qualification is needed: inside the class the plain name finds this slot, which
        // hides the function under test.
        QCOMPARE(quor::com::isGuid(text), guid);
    }

    void sameGuidIgnoresCase()
    {
        QVERIFY(sameGuid(IID_IQuorSettingsManager, IID_IQuorSettingsManager.toLower()));
        QVERIFY(!sameGuid(IID_IQuorSettingsManager, IID_IUnknown));
    }

    void busNameForClass_data()
    {
        QTest::addColumn<QString>("clsid");
        QTest::addColumn<QString>("busName");
        // The digits keep their case: clients derive the same name from the same text.
        QTest::newRow("settings manager")
            << CLSID_QuorSettingsManager
            << QStringLiteral("com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6");
        // Text that is no GUID gives an empty name instead of a malformed one.
        QTest::newRow("not a class id") << QStringLiteral("quorsm") << QString();
    }
    void busNameForClass()
    {
        QFETCH(QString, clsid);
        QFETCH(QString, busName);
        QCOMPARE(quor::com::busNameForClass(clsid), busName);
    }

    void errorNames_data()
    {
        QTest::addColumn<HRESULT>("result");
        QTest::addColumn<QString>("name");
        QTest::newRow("E_NOINTERFACE") << E_NOINTERFACE << QStringLiteral("com.kestrune.Quor.Error.HRESULT_80004002");
        QTest::newRow("RPC_E_DISCONNECTED")
            << RPC_E_DISCONNECTED << QStringLiteral("com.kestrune.Quor.Error.HRESULT_80010108");
        QTest::newRow("hex letters upper-case")
            << E_UNEXPECTED << QStringLiteral("com.kestrune.Quor.Error.HRESULT_8000FFFF");
        // Success codes convert too, padded with zeros to eight digits: 1 becomes 00000001.
        QTest::newRow("success code") << S_FALSE << QStringLiteral("com.kestrune.Quor.Error.HRESULT_00000001");
    }
    // Tests both directions, so a row holds only if its name leads back to the very same HRESULT.
    void errorNames()
    {
        QFETCH(HRESULT, result);
        QFETCH(QString, name);
        QCOMPARE(errorNameFor(result), name);
        QCOMPARE(hresultFromErrorName(name), result);
        QCOMPARE(hresultFromErrorName(name.toLower()), E_FAIL); // names are case-sensitive on the bus
    }

    // Names that the bus itself produces map to fixed codes; whatever is not recognised, including
    // a name with other than eight hexadecimal digits, falls back to E_FAIL.
    void errorNamesOfTheBus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<HRESULT>("result");
        QTest::newRow("no reply") << QStringLiteral("org.freedesktop.DBus.Error.NoReply") << RPC_E_TIMEOUT;
        QTest::newRow("nobody owns the name")
            << QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") << RPC_S_SERVER_UNAVAILABLE;
        QTest::newRow("invalid arguments") << QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs") << E_INVALIDARG;
        QTest::newRow("unknown error") << QStringLiteral("org.example.Error.Whatever") << E_FAIL;
        QTest::newRow("too few digits") << QStringLiteral("com.kestrune.Quor.Error.HRESULT_8000400") << E_FAIL;
        QTest::newRow("too many digits") << QStringLiteral("com.kestrune.Quor.Error.HRESULT_800040021") << E_FAIL;
        QTest::newRow("not hexadecimal") << QStringLiteral("com.kestrune.Quor.Error.HRESULT_8000400X") << E_FAIL;
        QTest::newRow("empty") << QString() << E_FAIL;
    }
    void errorNamesOfTheBus()
    {
        QFETCH(QString, name);
        QFETCH(HRESULT, result);
        QCOMPARE(hresultFromErrorName(name), result);
    }

    void hresultText()
    {
        QCOMPARE(quor::com::hresultText(E_NOINTERFACE), QStringLiteral("0x80004002"));
        QCOMPARE(quor::com::hresultText(E_UNEXPECTED), QStringLiteral("0x8000FFFF"));
    }
};

QTEST_GUILESS_MAIN(ComTypesTest)
#include "ComTypesTest.moc"
