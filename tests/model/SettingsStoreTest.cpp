/*
 * Checks how two records, the decoder settings and the toolbar preferences, travel between memory
 * and the registry. The tests put values into a real registry kept in a temporary database, let a
 * store load, change or save them, and then read the registry directly, so that a mistake shared
 * by loading and saving still shows. Writing past the store also plays the part of another
 * program. Wrappers that fail from a chosen call on, or count calls, show what stays in memory and
 * in the registry when an operation breaks off, and that a failed save waits to be repeated.
 */
#include "model/SettingsStore.h"
#include "platform/registry/Registry.h"
#include "support/FaultyRegistry.h"
#include "support/UnreachableRegistry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

using namespace quor;
using model::DecoderSettings;
using model::SettingsStore;
using model::ToolbarPreferences;
using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;
using platform::ValueType;

// Lets raw value bytes be a column of the data-driven tests.
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

// What a field holds before a load that does not read its value: neither 0
// nor the field's default.
constexpr int kept = 33;

// Each test function, and each data row, runs between init and cleanup with an empty registry of
// its own. The stores are locals of the tests, so they end before cleanup closes the registry they
// work on.
class SettingsStoreTest : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole run; init replaces only the database file in it.
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;

    // Writes one raw value, creating its key if needed. createKey also opens a key that exists, so
    // repeated calls add values to the same key. A failing QCOMPARE returns from this helper only:
    // the test is marked as failed, but its caller carries on.
    void store(const char* keyPath, const char* name, ValueType type, const std::vector<std::uint8_t>& data)
    {
        RegistryKey key;
        QCOMPARE(registry_->createKey(Hive::CurrentUser, keyPath, "", key), RegStatus::Ok);
        QCOMPARE(registry_->setValue(key, name, type, data), RegStatus::Ok);
    }
    // Stores the number as the 4 little-endian bytes that the store itself writes, so 7 becomes 7,
    // 0, 0, 0.
    void storeDword(const char* keyPath, const char* name, std::uint32_t value)
    {
        store(keyPath, name, ValueType::Dword, platform::dwordBytes(value));
    }
    // Reads a value past the store. If the key cannot be opened, the default-built result is
    // returned; aPendingRecordIsSavedLater relies on its status being NotFound while the key does
    // not exist yet.
    platform::QueryResult stored(const char* keyPath, const char* name)
    {
        RegistryKey key;
        if (registry_->openKey(Hive::CurrentUser, keyPath, platform::Access::Read, key) != RegStatus::Ok) {
            return {};
        }
        return registry_->queryValue(key, name, 64);
    }
    // Starts from a marker text, so that a key that was not created shows up in the comparison
    // instead of passing as a key with an empty class.
    std::string keyClassOf(const char* keyPath)
    {
        RegistryKey key;
        std::string className = "<missing>";
        if (registry_->openKey(Hive::CurrentUser, keyPath, platform::Access::Read, key) == RegStatus::Ok) {
            registry_->keyClass(key, className);
        }
        return className;
    }

private slots:
    // The old file has to go before the registry is opened, or values of the previous test or row
    // would be loaded as if they were stored by this one.
    void init()
    {
        QVERIFY(dir_.isValid());
        QFile::remove(dir_.filePath("registry.sqlite3"));
        registry_ = platform::openSqliteRegistry(dir_.filePath("registry.sqlite3").toStdString());
    }
    // Closes the database, so that the next init can remove its file and start anew.
    void cleanup() { registry_.reset(); }

    // A load creates the key it reads from and gives it the class CONFIG, even though there is no
    // value to read. Missing values do not make the load fail; their fields keep the defaults.
    void emptyRegistryKeepsDefaultsAndCreatesBothKeys()
    {
        SettingsStore settings(*registry_);
        QVERIFY(settings.loadDecoderSettings());
        QVERIFY(settings.loadToolbarPreferences());
        QCOMPARE(keyClassOf(SettingsStore::decoderKey), std::string("CONFIG"));
        QCOMPARE(keyClassOf(SettingsStore::preferencesKey), std::string("CONFIG"));

        // The literal numbers pin the defaults themselves. Comparing with a default-built record
        // alone would still pass if a default were changed by mistake.
        const DecoderSettings decoder = settings.decoderSettings();
        QCOMPARE(decoder.deblockPPLevel, 4);
        QCOMPARE(decoder.deringPPLevel, 0);
        QCOMPARE(decoder.postprocessing, 40);
        QCOMPARE(decoder, DecoderSettings());
        QCOMPARE(settings.toolbarPreferences().audioDefaultId, 24);
        QCOMPARE(settings.toolbarPreferences().subtitleDefaultId, 24);

        // Loading again while nothing is stored must not shrink the levels.
        QVERIFY(settings.loadDecoderSettings());
        QCOMPARE(settings.decoderSettings(), DecoderSettings());
    }

    // The class given to createKey counts only when the key is new, so a load of an existing key
    // must leave OTHER in place.
    void existingKeyKeepsItsClass()
    {
        RegistryKey key;
        QCOMPARE(registry_->createKey(Hive::CurrentUser, SettingsStore::decoderKey, "OTHER", key), RegStatus::Ok);
        SettingsStore settings(*registry_);
        QVERIFY(settings.loadDecoderSettings());
        QCOMPARE(keyClassOf(SettingsStore::decoderKey), std::string("OTHER"));
    }

    // In the registry a level is a mask, and loading counts its set bits. Saving writes that many
    // low bits, so a gap closes: 5 is binary 101, which loads as level 2 and is saved as 3, binary
    // 11.
    void levelsLoadFromMasksAndSaveAsMasks_data()
    {
        QTest::addColumn<quint32>("storedMask");
        QTest::addColumn<int>("level");
        QTest::addColumn<quint32>("savedMask");
        QTest::newRow("default mask 15") << 15u << 4 << 15u;
        QTest::newRow("zero") << 0u << 0 << 0u;
        QTest::newRow("gapped mask 5") << 5u << 2 << 3u;
        QTest::newRow("one bit") << 1u << 1 << 1u;
        // Level 32 is the edge case. Shifting a 32-bit number by 32 is undefined in C++, so this
        // mask cannot come from a plain 32-bit shift by the level.
        QTest::newRow("all bits") << 0xFFFFFFFFu << 32 << 0xFFFFFFFFu;
    }
    void levelsLoadFromMasksAndSaveAsMasks()
    {
        QFETCH(quint32, storedMask);
        QFETCH(int, level);
        QFETCH(quint32, savedMask);
        // Both levels get the same mask, as they share the conversion; their defaults differ, 4
        // and 0, so the row for zero also shows that a stored 0 replaces the 4.
        storeDword(SettingsStore::decoderKey, "Deblock PP Level", storedMask);
        storeDword(SettingsStore::decoderKey, "Dering PP Level", storedMask);

        SettingsStore settings(*registry_);
        QVERIFY(settings.loadDecoderSettings());
        QCOMPARE(settings.decoderSettings().deblockPPLevel, level);
        QCOMPARE(settings.decoderSettings().deringPPLevel, level);
        // This save writes the whole record, changed or not, which is why the gapped mask is
        // rewritten here. saveDecoderChanges leaves such a mask alone.
        QVERIFY(settings.saveDecoderSettings());
        QCOMPARE(stored(SettingsStore::decoderKey, "Deblock PP Level").data, platform::dwordBytes(savedMask));
        QCOMPARE(stored(SettingsStore::decoderKey, "Dering PP Level").data, platform::dwordBytes(savedMask));
    }

    // Level n becomes n low bits, so 4 gives 15. Levels outside 0 to 32 are clamped for the mask
    // only: -3 saves as no bits and 40 as all 32.
    void levelSavesAsLowBitMask_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("0") << 0 << 0u;
        QTest::newRow("2") << 2 << 3u;
        QTest::newRow("4") << 4 << 15u;
        QTest::newRow("negative") << -3 << 0u;
        QTest::newRow("too large") << 40 << 0xFFFFFFFFu;
    }
    void levelSavesAsLowBitMask()
    {
        QFETCH(int, level);
        QFETCH(quint32, mask);
        SettingsStore settings(*registry_);
        DecoderSettings decoder;
        decoder.deblockPPLevel = level;
        settings.setDecoderSettings(decoder);
        QVERIFY(settings.saveDecoderSettings());
        const platform::QueryResult answer = stored(SettingsStore::decoderKey, "Deblock PP Level");
        QCOMPARE(answer.type, ValueType::Dword);
        QCOMPARE(answer.data, platform::dwordBytes(mask));
        // The record in memory keeps the level.
        QCOMPARE(settings.decoderSettings().deblockPPLevel, level);
    }

    // A field is read only from 4 bytes of a REG_DWORD or a REG_BINARY,
    // little-endian; any other value, of whatever size, leaves the field as it
    // was and stays in the registry until the record is saved. The same holds
    // for both records.
    void onlyFourByteDwordsAreRead_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<std::vector<std::uint8_t>>("data");
        QTest::addColumn<int>("expected");
        QTest::newRow("dword") << int(ValueType::Dword) << platform::dwordBytes(7) << 7;
        // 0xFFFFFFF6 is 10 below 2 to the power of 32, so as a signed 32-bit number it reads as
        // -10.
        QTest::newRow("negative dword") << int(ValueType::Dword) << platform::dwordBytes(0xFFFFFFF6u) << -10;
        // One character of text and its terminator are 4 bytes of UTF-16.
        QTest::newRow("one-digit text") << int(ValueType::String) << platform::stringBytes("7") << kept;
        QTest::newRow("one-letter text") << int(ValueType::String) << platform::stringBytes("A") << kept;
        QTest::newRow("one-letter expandable text")
            << int(ValueType::ExpandString) << platform::stringBytes("A") << kept;
        QTest::newRow("4-byte binary") << int(ValueType::Binary) << std::vector<std::uint8_t>{1, 0, 0, 0} << 1;
        // The low byte comes first: 0x2C is 44, plus 1 times 256 makes 300.
        QTest::newRow("4-byte binary, high bytes")
            << int(ValueType::Binary) << std::vector<std::uint8_t>{0x2C, 0x01, 0, 0} << 300;
        QTest::newRow("negative 4-byte binary")
            << int(ValueType::Binary) << std::vector<std::uint8_t>{0xF6, 0xFF, 0xFF, 0xFF} << -10;
        QTest::newRow("3-byte binary") << int(ValueType::Binary) << std::vector<std::uint8_t>{7, 0, 0} << kept;
        QTest::newRow("5-byte binary") << int(ValueType::Binary) << std::vector<std::uint8_t>{7, 0, 0, 0, 0} << kept;
        // The size is right here and in the big-endian row below, so it is the type alone that
        // rules the value out.
        QTest::newRow("4-byte none") << int(ValueType::None) << std::vector<std::uint8_t>{7, 0, 0, 0} << kept;
        QTest::newRow("big-endian dword")
            << int(ValueType::DwordBigEndian) << std::vector<std::uint8_t>{0, 0, 0, 7} << kept;
        QTest::newRow("qword") << int(ValueType::Qword) << std::vector<std::uint8_t>{7, 0, 0, 0, 0, 0, 0, 0} << kept;
        QTest::newRow("longer text") << int(ValueType::String) << platform::stringBytes("12") << kept;
        QTest::newRow("2 bytes") << int(ValueType::Binary) << std::vector<std::uint8_t>{9, 9} << kept;
        QTest::newRow("empty dword") << int(ValueType::Dword) << std::vector<std::uint8_t>{} << kept;
        QTest::newRow("2-byte dword") << int(ValueType::Dword) << std::vector<std::uint8_t>{7, 0} << kept;
    }
    // Fields start at 33, so a value that was refused can be told from one read as 0 and from one
    // reset to its default.
    void onlyFourByteDwordsAreRead()
    {
        QFETCH(int, type);
        QFETCH(std::vector<std::uint8_t>, data);
        QFETCH(int, expected);
        const auto valueType = static_cast<ValueType>(type);
        // One value of each record gets the same bytes, since both records follow the same reading
        // rules.
        const std::pair<const char*, const char*> values[] = {{SettingsStore::decoderKey, "Brightness"},
                                                              {SettingsStore::preferencesKey, "AudioDefaultId"}};
        for (const auto& [keyPath, name] : values) {
            store(keyPath, name, valueType, data);
        }
        SettingsStore settings(*registry_);
        DecoderSettings decoder;
        decoder.brightness = kept;
        // Setting a record does not by itself protect it from a load: the field still takes the
        // stored number where that can be read. Only a record whose save failed is kept, as
        // aRecordThatCannotBeSavedStaysWholeAndPending shows.
        settings.setDecoderSettings(decoder);
        ToolbarPreferences preferences;
        preferences.audioDefaultId = kept;
        settings.setToolbarPreferences(preferences);

        QVERIFY(settings.loadDecoderSettings());
        QVERIFY(settings.loadToolbarPreferences());
        QCOMPARE(settings.decoderSettings().brightness, expected);
        QCOMPARE(settings.toolbarPreferences().audioDefaultId, expected);

        // Loading leaves the values as they are; saving replaces them by numbers.
        for (const auto& [keyPath, name] : values) {
            QCOMPARE(stored(keyPath, name).type, valueType);
            QCOMPARE(stored(keyPath, name).data, data);
        }
        // A whole save writes each field as it stands in memory. A value that was refused is
        // therefore replaced by 33, and one read as -10 goes back as 0xFFFFFFF6.
        QVERIFY(settings.saveDecoderSettings());
        QVERIFY(settings.saveToolbarPreferences());
        for (const auto& [keyPath, name] : values) {
            QCOMPARE(stored(keyPath, name).type, ValueType::Dword);
            QCOMPARE(stored(keyPath, name).data, platform::dwordBytes(std::uint32_t(expected)));
        }
    }

    // Distinct numbers reveal two fields that were swapped or that share a value name; with equal
    // numbers such a mix-up would go unseen.
    void everyFieldRoundTripsUnderItsName()
    {
        // Distinct numbers in every field, written by one store and read by another.
        SettingsStore writer(*registry_);
        DecoderSettings decoder;
        std::int32_t next = 100;
        // The 19 fields get 100 to 118 in this order, so Postprocessing is 100 and Support Generic
        // Mpeg-4 is 118 in the registry checks below. A field added in the middle shifts those
        // numbers.
        for (std::int32_t* field :
             {&decoder.postprocessing, &decoder.atiDisable, &decoder.brightness, &decoder.saturation, &decoder.contrast,
              &decoder.warmthStrength, &decoder.aspectRatioX, &decoder.aspectRatioY, &decoder.smoothPlayback,
              &decoder.warmthFilter, &decoder.extendedYuvMode, &decoder.doubleBuffering, &decoder.extendedOverlayMode,
              &decoder.disableLogo, &decoder.forceColorMode, &decoder.autoPPLevel, &decoder.autoPP, &decoder.disablePP,
              &decoder.supportGenericMpeg4}) {
            *field = next++;
        }
        // The levels stay out of the loop because they are stored as masks of at most 32 bits: 100
        // would come back as 32. Here 3 is stored as 7 and 5 as 31.
        decoder.deringPPLevel = 3;
        decoder.deblockPPLevel = 5;
        // Filled in member order, so the 60 lands in subtitleDefaultId and the last 3 in ppLevel.
        // Reordering the members changes what the checks below expect.
        const ToolbarPreferences preferences{1, 21, 60, 0, 0, 0, 3};
        writer.setDecoderSettings(decoder);
        writer.setToolbarPreferences(preferences);
        QVERIFY(writer.saveDecoderSettings());
        QVERIFY(writer.saveToolbarPreferences());

        // Some names are checked in the registry itself, because a writer and a reader that both
        // use a wrong name would still agree with each other.
        QCOMPARE(stored(SettingsStore::decoderKey, "Support Generic Mpeg-4").data, platform::dwordBytes(118));
        QCOMPARE(stored(SettingsStore::decoderKey, "Postprocessing").data, platform::dwordBytes(100));
        QCOMPARE(stored(SettingsStore::preferencesKey, "SubtitleDefaultId").data, platform::dwordBytes(60));
        QCOMPARE(stored(SettingsStore::preferencesKey, "PPLevel").data, platform::dwordBytes(3));

        SettingsStore reader(*registry_);
        QVERIFY(reader.loadDecoderSettings());
        QVERIFY(reader.loadToolbarPreferences());
        QCOMPARE(reader.decoderSettings(), decoder);
        QCOMPARE(reader.toolbarPreferences(), preferences);
    }

    void keyThatCannotBeCreatedStopsTheLoad()
    {
        storeDword(SettingsStore::decoderKey, "Postprocessing", 11);
        testing::FaultyRegistry faulty(*registry_);
        // The argument is the number of the first call that fails, counted from 1; 0 turns the
        // failures off again. Here no key can be created or opened for the load, so the stored 11
        // is not reached.
        faulty.failCreateKeyFrom(1);
        SettingsStore settings(faulty);
        QVERIFY(!settings.loadDecoderSettings());
        QCOMPARE(settings.decoderSettings(), DecoderSettings());
    }

    // A value that cannot be read is not a missing one: the load stops there.
    void valueThatCannotBeReadStopsTheLoad()
    {
        storeDword(SettingsStore::decoderKey, "Postprocessing", 11);
        storeDword(SettingsStore::decoderKey, "ATI Disable", 12);
        storeDword(SettingsStore::decoderKey, "Brightness", 13);
        storeDword(SettingsStore::decoderKey, "Saturation", 14);
        // Mask 1 would load as level 1. The level is expected to remain at its default of 4, which
        // shows that the load did not go on to later values.
        storeDword(SettingsStore::decoderKey, "Deblock PP Level", 1);
        testing::FaultyRegistry faulty(*registry_);
        // The expected numbers rest on the order of the queries: Postprocessing, ATI Disable and
        // Brightness are answered, Saturation is the fourth and fails. What was read before the
        // failure stays in the record.
        faulty.failQueryValueFrom(4); // the registry answers three values only

        SettingsStore settings(faulty);
        QVERIFY(!settings.loadDecoderSettings());
        const DecoderSettings decoder = settings.decoderSettings();
        QCOMPARE(decoder.postprocessing, 11);
        QCOMPARE(decoder.atiDisable, 12);
        QCOMPARE(decoder.brightness, 13);
        QCOMPARE(decoder.saturation, 0);
        QCOMPARE(decoder.deblockPPLevel, 4);
    }

    void aRecordThatCannotBeSavedStaysWholeAndPending()
    {
        // An older value shows that undoing the save brings back the 5 and does not merely remove
        // what was written.
        storeDword(SettingsStore::preferencesKey, "AudioDefaultId", 5);
        testing::FaultyRegistry faulty(*registry_);
        // The third value is refused after UseAudioDefaults and AudioDefaultId were taken, so
        // there is something to undo.
        faulty.failSetValueFrom(3); // the registry takes two values only
        SettingsStore settings(faulty);
        ToolbarPreferences preferences;
        preferences.useAudioDefaults = 1;
        preferences.audioDefaultId = 33;
        preferences.subtitleDefaultId = 34;
        settings.setToolbarPreferences(preferences);
        // The warning is required, not just tolerated: the test fails if the message does not
        // come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the preferences"));
        QVERIFY(!settings.saveToolbarPreferences());
        // The values written before the failure went with it: the registry
        // never holds half a record.
        QCOMPARE(stored(SettingsStore::preferencesKey, "UseAudioDefaults").status, RegStatus::NotFound);
        QCOMPARE(stored(SettingsStore::preferencesKey, "AudioDefaultId").data, platform::dwordBytes(5));
        QVERIFY(settings.hasPendingRecords());
        // A load keeps the record that waits: it is newer than the registry.
        QVERIFY(settings.loadToolbarPreferences());
        QCOMPARE(settings.toolbarPreferences(), preferences);

        // With the failures turned off, the waiting record goes out whole, including the two
        // values that were undone before.
        faulty.failSetValueFrom(0);
        QVERIFY(settings.savePendingRecords());
        QVERIFY(!settings.hasPendingRecords());
        QCOMPARE(stored(SettingsStore::preferencesKey, "UseAudioDefaults").data, platform::dwordBytes(1));
        QCOMPARE(stored(SettingsStore::preferencesKey, "AudioDefaultId").data, platform::dwordBytes(33));
        QCOMPARE(stored(SettingsStore::preferencesKey, "SubtitleDefaultId").data, platform::dwordBytes(34));
    }

    // A record whose save failed has two ways out, one for each row: the store tries again from
    // the event loop, or writes it when it is destroyed.
    void aPendingRecordIsSavedLater_data()
    {
        QTest::addColumn<bool>("endTheStore");
        QTest::newRow("by the retry on the event loop") << false;
        QTest::newRow("when the store ends") << true;
    }
    void aPendingRecordIsSavedLater()
    {
        QFETCH(bool, endTheStore);
        // Declared before the store and so destroyed after it. That order matters, because a store
        // that ends with a waiting record still writes through this registry.
        testing::FaultyRegistry faulty(*registry_);
        faulty.failCreateKeyFrom(1);
        // Held by pointer so that one row can end the store in the middle of the test.
        auto settings = std::make_unique<SettingsStore>(faulty);
        DecoderSettings decoder;
        decoder.brightness = 21;
        settings->setDecoderSettings(decoder);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the decoder settings"));
        QVERIFY(!settings->saveDecoderSettings());
        QCOMPARE(stored(SettingsStore::decoderKey, "Brightness").status, RegStatus::NotFound);
        // Saved by another program meanwhile: the waiting record does not turn it back.
        storeDword(SettingsStore::decoderKey, "Contrast", 6);

        faulty.failCreateKeyFrom(0); // the registry can be written again
        if (endTheStore) {
            settings.reset();
        }
        // QTRY_COMPARE runs the event loop while it waits, which gives the retry its chance; a
        // plain QCOMPARE would look before the retry could run. In the other row the store is gone
        // and its last save has to have written the value.
        QTRY_COMPARE(stored(SettingsStore::decoderKey, "Brightness").data, platform::dwordBytes(21));
        QCOMPARE(stored(SettingsStore::decoderKey, "Contrast").data, platform::dwordBytes(6));
        // The pointer is null in the row that ended the store, so it is tested before it is used.
        QVERIFY(!settings || !settings->hasPendingRecords());
    }

    // A load or save is one batch, in which nobody else changes the key
    // between two values: it is opened once for all of them.
    void keyIsOpenedOncePerRecord()
    {
        testing::FaultyRegistry counting(*registry_);
        SettingsStore settings(counting);
        QVERIFY(settings.loadDecoderSettings());
        QCOMPARE(counting.createKeyCalls(), 1);
        // The query for the last field of the numbered list shows that the load really went
        // through the record with its one opened key.
        QCOMPARE(counting.queries("Support Generic Mpeg-4"), 1);
        // Counts start afresh before each operation, so that every figure belongs to one call.
        counting.resetCounts();
        QVERIFY(settings.saveToolbarPreferences());
        QCOMPARE(counting.createKeyCalls(), 1);
        QCOMPARE(counting.sets("PPLevel"), 1);
        counting.resetCounts();
        // An update reads the record, applies the edit and writes the change, all with the key
        // opened once. Opening it a second time for the write would let another program in
        // between.
        QVERIFY(settings.updateToolbarPreferences([](ToolbarPreferences& p) { p.ppLevel = 3; }));
        QCOMPARE(counting.createKeyCalls(), 1);
        QCOMPARE(counting.sets("PPLevel"), 1);
    }

    void unavailableRegistryLeavesRecordsAlone()
    {
        // Declared before the store, so the registry outlives the store that refers to it.
        testing::UnreachableRegistry unreachable;
        SettingsStore settings(unreachable.registry());
        QVERIFY(!settings.loadDecoderSettings());
        QVERIFY(!settings.loadToolbarPreferences());
        // This save fails too, and the records below must still equal their defaults.
        QVERIFY(!settings.saveDecoderSettings());
        QCOMPARE(settings.decoderSettings(), DecoderSettings());
        QCOMPARE(settings.toolbarPreferences(), ToolbarPreferences());
    }

    // An update works on fresh values: it reads the registry, runs the edit on what it found and
    // saves the result. Brightness goes from 5 to 9, while the 1 in Double Buffering survives and
    // also arrives in memory.
    void updateEditsTheRegistrysValuesAndKeepsTheRest()
    {
        SettingsStore settings(*registry_);
        QVERIFY(settings.saveDecoderSettings());
        // Written by another program after this store last read the registry.
        storeDword(SettingsStore::decoderKey, "Double Buffering", 1);
        storeDword(SettingsStore::decoderKey, "Brightness", 5);
        QVERIFY(settings.updateDecoderSettings([](DecoderSettings& decoder) { decoder.brightness = 9; }));
        QCOMPARE(stored(SettingsStore::decoderKey, "Double Buffering").data, platform::dwordBytes(1));
        QCOMPARE(stored(SettingsStore::decoderKey, "Brightness").data, platform::dwordBytes(9));
        QCOMPARE(settings.decoderSettings().doubleBuffering, 1);

        testing::UnreachableRegistry unreachable;
        SettingsStore cutOff(unreachable.registry());
        // The update reports failure, yet the edit stays in the record in memory, so the user's
        // change is not lost with the registry away.
        QVERIFY(!cutOff.updateDecoderSettings([](DecoderSettings& decoder) { decoder.contrast = 3; }));
        QCOMPARE(cutOff.decoderSettings().contrast, 3);
    }

    // What this store changed is written over the record as the registry
    // holds it; what another program saved meanwhile, and values that are not
    // numbers, stay. Nothing changed, nothing is written.
    void changesAreSavedOverWhatAnotherProgramSaved()
    {
        storeDword(SettingsStore::decoderKey, "Brightness", 1);
        storeDword(SettingsStore::decoderKey, "Deblock PP Level", 5); // a mask with a gap: level 2
        storeDword(SettingsStore::preferencesKey, "AudioDefaultId", 3);
        SettingsStore settings(*registry_);
        QVERIFY(settings.loadDecoderSettings());
        QVERIFY(settings.loadToolbarPreferences());

        // Another program saves after this store has read the records.
        storeDword(SettingsStore::decoderKey, "Brightness", 5);
        // Text in place of a number: the field was not changed here, so the save has to leave both
        // the type and the content alone.
        store(SettingsStore::decoderKey, "Saturation", ValueType::String, platform::stringBytes("7"));
        storeDword(SettingsStore::preferencesKey, "AudioDefaultId", 7);

        // Only contrast differs from what was loaded, and that difference alone is to be written.
        // Brightness is still 1 in this copy while the registry already holds 5; a whole save
        // would turn the 5 back.
        DecoderSettings decoder = settings.decoderSettings();
        decoder.contrast = 9;
        settings.setDecoderSettings(decoder);
        QVERIFY(settings.saveDecoderChanges());
        QVERIFY(settings.updateToolbarPreferences([](ToolbarPreferences& p) { p.notifyUser = 0; }));

        QCOMPARE(stored(SettingsStore::decoderKey, "Contrast").data, platform::dwordBytes(9));
        QCOMPARE(stored(SettingsStore::decoderKey, "Brightness").data, platform::dwordBytes(5));
        QCOMPARE(stored(SettingsStore::decoderKey, "Saturation").type, ValueType::String);
        // Read as level 2 and saved whole, the mask would become 3. It stays 5 because the level
        // was not changed.
        QCOMPARE(stored(SettingsStore::decoderKey, "Deblock PP Level").data, platform::dwordBytes(5));
        // Fields that are at their defaults and have no value stay unwritten, so a save of changes
        // does not fill the registry with defaults.
        QCOMPARE(stored(SettingsStore::decoderKey, "Postprocessing").status, RegStatus::NotFound);
        QCOMPARE(stored(SettingsStore::preferencesKey, "NotifyUser").data, platform::dwordBytes(0));
        QCOMPARE(stored(SettingsStore::preferencesKey, "AudioDefaultId").data, platform::dwordBytes(7));
        QCOMPARE(stored(SettingsStore::preferencesKey, "EnableMenuNav").status, RegStatus::NotFound);
        // The records are now what the registry holds.
        QCOMPARE(settings.decoderSettings().brightness, 5);
        QCOMPARE(settings.decoderSettings().contrast, 9);
        QCOMPARE(settings.toolbarPreferences().audioDefaultId, 7);

        // Saved again with nothing changed here: another program's values stay.
        storeDword(SettingsStore::decoderKey, "Contrast", 4);
        storeDword(SettingsStore::preferencesKey, "NotifyUser", 1);
        QVERIFY(settings.saveDecoderChanges());
        QVERIFY(settings.saveToolbarPreferenceChanges());
        QCOMPARE(stored(SettingsStore::decoderKey, "Contrast").data, platform::dwordBytes(4));
        QCOMPARE(stored(SettingsStore::preferencesKey, "NotifyUser").data, platform::dwordBytes(1));
    }

    void loadsAndReadsFromTwoThreads()
    {
        // Run under ThreadSanitizer: each record's lock covers whole loads and reads.
        SettingsStore settings(*registry_);
        // The client only loads, while the main thread reads, sets and saves the same record, so
        // whole-record copies and registry access overlap.
        std::thread client([&settings] {
            for (int i = 0; i < 50; ++i) {
                DecoderSettings snapshot;
                settings.loadDecoderSettings(&snapshot);
            }
        });
        for (int i = 0; i < 50; ++i) {
            DecoderSettings decoder = settings.decoderSettings();
            decoder.brightness = i;
            settings.setDecoderSettings(decoder);
            settings.saveDecoderSettings();
        }
        // Joined before the first QVERIFY, which returns from the test on failure: the lambda uses
        // settings by reference, and destroying a std::thread that is still joinable ends the
        // program.
        client.join();
        QVERIFY(settings.loadDecoderSettings());
        QCOMPARE(settings.decoderSettings().brightness, 49);
    }
};

// Provides a QCoreApplication, whose event loop the retry of a failed save needs, without
// requiring a display. The moc file is included below because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "SettingsStoreTest.moc"
