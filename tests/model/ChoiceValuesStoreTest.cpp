/*
 * Checks how ChoiceValuesStore loads and saves the audio, subtitle and track choices in a
 * registry. Each test works on a new SQLite registry file, which init() opens and cleanup()
 * releases. store() and stored() go to the registry directly, past the class under test, so a test
 * can plant values of a foreign type and compare the exact type and bytes left behind. The last
 * test swaps in a registry that cannot be reached.
 */
#include "model/ChoiceValuesStore.h"
#include "model/SettingsStore.h"
#include "platform/registry/Registry.h"
#include "support/UnreachableRegistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quor;
using model::ChoiceValuesStore;
using model::SettingsStore;
using model::StoredChoiceValues;
using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;
using platform::ValueType;

// QTest carries the columns of a data table as meta-types, so both types are declared for
// addColumn and QFETCH below.
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)
Q_DECLARE_METATYPE(platform::ValueType)

class ChoiceValuesStoreTest : public QObject {
    Q_OBJECT

private:
    // Declared before registry_ and so destroyed after it: the registry is closed before its
    // directory is removed.
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;

    // Needs createKey to return Ok for an existing key too, since savedFieldsAlone() calls this
    // twice. A failing QCOMPARE leaves only this helper; the calling test is marked as failed but
    // runs on.
    void store(const char* name, ValueType type, const std::vector<std::uint8_t>& data)
    {
        RegistryKey key;
        QCOMPARE(registry_->createKey(Hive::CurrentUser, SettingsStore::preferencesKey, "", key), RegStatus::Ok);
        QCOMPARE(registry_->setValue(key, name, type, data), RegStatus::Ok);
    }
    platform::QueryResult stored(const char* name)
    {
        RegistryKey key;
        if (registry_->openKey(Hive::CurrentUser, SettingsStore::preferencesKey, platform::Access::Read, key) !=
            RegStatus::Ok) {
            // A key that cannot be opened gives a default result, so the failure shows up in the
            // caller's comparison.
            return {};
        }
        return registry_->queryValue(key, name, 1024);
    }

private slots:
    // QTest runs this before each test and each data row, so no row sees what an earlier one
    // stored.
    void init()
    {
        QVERIFY(dir_.isValid());
        QFile::remove(dir_.filePath("registry.sqlite3"));
        registry_ = platform::openSqliteRegistry(dir_.filePath("registry.sqlite3").toStdString());
    }
    void cleanup() { registry_.reset(); }

    // Finding nothing is no failure: load returns true, the texts stay unset and the numbers are 0
    // and 3.
    void nothingStored()
    {
        StoredChoiceValues values;
        QVERIFY(ChoiceValuesStore::load(*registry_, values));
        QVERIFY(!values.audioLanguages && !values.subtitleLanguages && !values.subtitleRules);
        QCOMPARE(values.subtitlesFollowAudio, 0);
        QCOMPARE(values.rememberTracks, 3);
    }

    // The texts must come back character for character: lower case, the double space and the
    // malformed "bad|rule" show that nothing is parsed or tidied on the way.
    void savedAsTypedAndReadBack()
    {
        StoredChoiceValues values;
        values.audioLanguages = QStringLiteral("JA,EN");
        values.subtitleLanguages = QStringLiteral("en, xx");
        values.subtitleRules = QStringLiteral("JA:EN  EN:OFF bad|rule");
        values.subtitlesFollowAudio = 1;
        values.rememberTracks = 2;
        QVERIFY(ChoiceValuesStore::save(*registry_, values));
        QCOMPARE(stored("SubtitleRules").type, ValueType::String);
        QCOMPARE(stored("RememberTracks").data, platform::dwordBytes(2));
        StoredChoiceValues read;
        QVERIFY(ChoiceValuesStore::load(*registry_, read));
        QCOMPARE(read.audioLanguages, values.audioLanguages);
        QCOMPARE(read.subtitleLanguages, values.subtitleLanguages);
        QCOMPARE(read.subtitleRules, values.subtitleRules);
        QCOMPARE(read.subtitlesFollowAudio, 1);
        QCOMPARE(read.rememberTracks, 2);
        // store() was not called here, so save itself created the key and the class CONFIG comes
        // from it; store() would pass an empty class.
        std::string className;
        RegistryKey key;
        QCOMPARE(registry_->openKey(Hive::CurrentUser, SettingsStore::preferencesKey, platform::Access::Read, key),
                 RegStatus::Ok);
        QCOMPARE(registry_->keyClass(key, className), RegStatus::Ok);
        QCOMPARE(className, std::string("CONFIG"));
    }

    // An unset text means "leave alone", not "delete": saving default values keeps the stored
    // DE,FR.
    void absentTextLeftAsStored()
    {
        store("AudioLanguages", ValueType::String, platform::stringBytes("DE,FR"));
        QVERIFY(ChoiceValuesStore::save(*registry_, StoredChoiceValues{}));
        QCOMPARE(stored("AudioLanguages").data, platform::stringBytes("DE,FR"));
    }

    // A save of some fields writes those alone: the others stay as stored,
    // a foreign value among them too.
    void savedFieldsAlone()
    {
        store("AudioLanguages", ValueType::String, platform::stringBytes("DE,FR"));
        // The number is 3, the same as the default of rememberTracks, but eight bytes wide. A save
        // that touched this field would show in the type and size even with an equal number.
        const std::vector<std::uint8_t> eightBytes{3, 0, 0, 0, 0, 0, 0, 0};
        store("RememberTracks", ValueType::Qword, eightBytes);
        StoredChoiceValues values;
        values.audioLanguages = QStringLiteral("JA");
        values.subtitleRules = QStringLiteral("*:OFF");
        values.subtitlesFollowAudio = 1;
        // The mask decides, not which fields are set: audioLanguages holds JA but is not in the
        // mask, so DE,FR must survive.
        QVERIFY(ChoiceValuesStore::save(
            *registry_, values, ChoiceValuesStore::subtitleRulesField | ChoiceValuesStore::subtitlesFollowAudioField));
        QCOMPARE(stored("SubtitleRules").data, platform::stringBytes("*:OFF"));
        QCOMPARE(stored("SubtitlesFollowAudio").data, platform::dwordBytes(1));
        QCOMPARE(stored("AudioLanguages").data, platform::stringBytes("DE,FR"));
        QCOMPARE(stored("RememberTracks").type, ValueType::Qword);
        QCOMPARE(stored("RememberTracks").data, eightBytes);
    }

    // A value of another type or size is not read and stays as it is.
    void foreignValuesIgnored_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<ValueType>("type");
        QTest::addColumn<std::vector<std::uint8_t>>("data");
        QTest::newRow("list as a number")
            << QByteArray("AudioLanguages") << ValueType::Dword << platform::dwordBytes(52);
        // The bytes spell JA in two-byte units with a zero unit at the end, so the type is what is
        // foreign here, not the content.
        QTest::newRow("list as bytes") << QByteArray("SubtitleLanguages") << ValueType::Binary
                                       << std::vector<std::uint8_t>{'J', 0, 'A', 0, 0, 0};
        // The type is right, but three bytes are one and a half two-byte units.
        QTest::newRow("rules, odd length")
            << QByteArray("SubtitleRules") << ValueType::String << std::vector<std::uint8_t>{'*', 0, ':'};
        QTest::newRow("switch as text") << QByteArray("SubtitlesFollowAudio") << ValueType::String
                                        << platform::stringBytes("1");
        QTest::newRow("bits as 8 bytes") << QByteArray("RememberTracks") << ValueType::Qword
                                         << std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0};
        // Has the size of a Dword, so a check of the size alone would let it through and read 1.
        QTest::newRow("bits, 4 bytes of another type")
            << QByteArray("RememberTracks") << ValueType::Binary << platform::dwordBytes(1);
    }
    void foreignValuesIgnored()
    {
        QFETCH(QByteArray, name);
        QFETCH(ValueType, type);
        QFETCH(std::vector<std::uint8_t>, data);
        store(name.constData(), type, data);
        StoredChoiceValues values;
        values.rememberTracks = 7; // neither 0 nor the default
        values.subtitlesFollowAudio = 5;
        // A foreign value does not make load fail. Starting from 7 and 5 shows that load leaves
        // such a field untouched instead of resetting it to 3 or 0.
        QVERIFY(ChoiceValuesStore::load(*registry_, values));
        QVERIFY(!values.audioLanguages && !values.subtitleLanguages && !values.subtitleRules);
        QCOMPARE(values.rememberTracks, 7);
        QCOMPARE(values.subtitlesFollowAudio, 5);
        QCOMPARE(stored(name.constData()).type, type);
        QCOMPARE(stored(name.constData()).data, data);
    }

    // Tells "cannot be reached" from "nothing stored": here load and save return false, while an
    // empty registry loads with true.
    void unreachableRegistry()
    {
        testing::UnreachableRegistry unreachable;
        StoredChoiceValues values;
        QVERIFY(!ChoiceValuesStore::load(unreachable.registry(), values));
        QVERIFY(!ChoiceValuesStore::save(unreachable.registry(), values));
    }
};

QTEST_GUILESS_MAIN(ChoiceValuesStoreTest)
#include "ChoiceValuesStoreTest.moc"
