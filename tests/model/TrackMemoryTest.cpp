/*
 * Exercises TrackMemory, which keeps a viewer's audio and subtitle choices per movie and per
 * series as binary values in a registry. Each test starts with an empty SQLite-backed registry and
 * drives the memory through remember, recall, remembersMovie and the forget calls. It then checks
 * the outcome twice: through the memory's own answers, often from a second memory built over the
 * same registry, and by listing the raw values past it. Wrapping registries that count calls or
 * fail on demand stand between the two where reads, held writes or errors matter. Every memory
 * refers to a registry it does not own, so it must end before that registry does.
 */
#include "model/TrackMemory.h"
#include "platform/registry/Registry.h"
#include "support/FaultyRegistry.h"
#include "support/UnreachableRegistry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quor;
using model::ChoiceMemory;
using model::RememberedTrack;
using model::RememberedTracks;
using model::TrackMemory;
using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;
using platform::ValueType;
using Kind = model::SelectionReason::Kind;

// The data tables below carry byte vectors and registry types in their columns; addColumn and
// QFETCH need both known to Qt's meta-type system, declared at global scope before their first
// use.
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)
Q_DECLARE_METATYPE(platform::ValueType)

namespace {

// Bit 1 stands for the movie and bit 2 for the series, so 1 + 2 = 3 asks for both.
constexpr std::uint32_t both = 3;

// Builds a choice that names a real track: the last member, off, is false here. Tests that need
// "no subtitles" spell out the record with position -1 and off set to true.
RememberedTrack track(int position, const char* language, std::uint32_t flags = 0)
{
    return RememberedTrack{position, QByteArray(language), flags, false};
}

// Turns a choice into what the series is expected to hold for it: language and flags stay, but the
// position becomes -1, since a track number is kept for the one movie only. For example {1, "JA",
// 0} becomes {-1, "JA", 0}.
RememberedTrack ofSeries(RememberedTrack kept)
{
    kept.position = -1;
    return kept;
}

// A value as the store writes it, with an audio record only.
std::vector<std::uint8_t> storedAudio(std::uint64_t use, std::int32_t position, const QByteArray& language)
{
    // The leading 1 is the format byte; a value that starts with 2 is expected to be ignored by
    // foreignValuesIgnoredWithoutLoss. With a two-letter language the whole value is 1 + 8 + 1 + 4
    // + 6 + 2 = 22 bytes.
    std::vector<std::uint8_t> bytes{1};
    for (int i = 0; i < 8; ++i) {
        // The use number goes out lowest byte first, so 1 is written as 01 followed by seven zero
        // bytes. It carries the order of use across restarts.
        bytes.push_back(std::uint8_t(use >> (8 * i)));
    }
    bytes.push_back(1);
    for (int i = 0; i < 4; ++i) {
        // The cast to unsigned comes before the shift so that a negative position has well-defined
        // bytes: -1 gives FF FF FF FF, and 3 gives 03 00 00 00.
        bytes.push_back(std::uint8_t(std::uint32_t(position) >> (8 * i)));
    }
    // Five zero bytes precede the length of the language. The length is a single byte, so this
    // helper can describe languages of up to 255 bytes only.
    bytes.insert(bytes.end(), {0, 0, 0, 0, 0, std::uint8_t(language.size())});
    bytes.insert(bytes.end(), language.begin(), language.end());
    return bytes;
}

} // namespace

// QtTest calls init() and cleanup() around every test function and every row of a data table, so
// no test sees values left by another and rows may run in any order.
class TrackMemoryTest : public QObject {
    Q_OBJECT

private:
    // Lasts as long as the test object; only the database file inside it is replaced between
    // tests.
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;

    // Lists the raw values past any TrackMemory, so held writes don't show up. A key that can't be
    // opened gives an empty list, the same as a key without values; tests that expect nothing
    // written rely on this, as the key may never have been created.
    std::vector<platform::NamedValue> valuesUnder(const char* path)
    {
        RegistryKey key;
        std::vector<platform::NamedValue> values;
        if (registry_->openKey(Hive::CurrentUser, path, platform::Access::Read, key) == RegStatus::Ok) {
            registry_->values(key, values);
        }
        return values;
    }
    // Plants a value directly, as if another program or an earlier run had written it. A failing
    // QCOMPARE leaves this helper only, not the calling test, though the test is still marked as
    // failed.
    void store(const char* path, const std::string& name, ValueType type, const std::vector<std::uint8_t>& data)
    {
        RegistryKey key;
        QCOMPARE(registry_->createKey(Hive::CurrentUser, path, "", key), RegStatus::Ok);
        QCOMPARE(registry_->setValue(key, name, type, data), RegStatus::Ok);
    }
    static std::string name(const QString& key) { return TrackMemory::hashName(key).toStdString(); }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        // The old database must go before the new one is opened, or the previous test's choices
        // would still be there. On the first run there is no file and the failed removal does no
        // harm.
        QFile::remove(dir_.filePath("registry.sqlite3"));
        registry_ = platform::openSqliteRegistry(dir_.filePath("registry.sqlite3").toStdString());
    }
    // Releases the registry after each test, by which time the test's local memories have been
    // destroyed; init() can then remove the file.
    void cleanup() { registry_.reset(); }

    void movieAndSeriesRemembered()
    {
        TrackMemory memory(*registry_);
        memory.remember("movie 1", "series", Kind::Audio, track(2, "JA", 1), both);
        // Switching subtitles off is a choice of its own and has to be told apart from having no
        // choice remembered.
        memory.remember("movie 1", "series", Kind::Subtitle, RememberedTrack{-1, {}, 0, true}, both);
        // Replaces the first audio choice only. The subtitle record was saved in between and must
        // survive this write.
        memory.remember("movie 1", "series", Kind::Audio, track(1, "JA", 0), both); // chosen again

        // Read back by a store that starts afresh over the same registry.
        TrackMemory later(*registry_);
        const ChoiceMemory again = later.recall("movie 1", "series", both);
        QCOMPARE(again.movie.audio, track(1, "JA", 0));
        QCOMPARE(again.movie.subtitle, (RememberedTrack{-1, {}, 0, true}));
        QCOMPARE(again.series.audio, ofSeries(track(1, "JA", 0)));
        QVERIFY(again.series.subtitle->off);
        // A sibling in the same series: the series' languages only.
        const ChoiceMemory sibling = later.recall("movie 2", "series", both);
        QCOMPARE(sibling.movie, RememberedTracks{});
        QCOMPARE(sibling.series.audio, ofSeries(track(1, "JA", 0)));
        QVERIFY(later.remembersMovie("movie 1"));
        QVERIFY(!later.remembersMovie("movie 2"));
        // No key, nothing remembered.
        QCOMPARE(later.recall("", "", both).movie, RememberedTracks{});
    }

    void rememberTracksBits_data()
    {
        QTest::addColumn<uint>("bits");
        QTest::addColumn<bool>("movie");
        QTest::addColumn<bool>("series");
        QTest::newRow("neither") << 0u << false << false;
        QTest::newRow("per movie") << 1u << true << false;
        QTest::newRow("per series") << 2u << false << true;
        QTest::newRow("both") << 3u << true << true;
    }
    void rememberTracksBits()
    {
        QFETCH(uint, bits);
        QFETCH(bool, movie);
        QFETCH(bool, series);
        TrackMemory memory(*registry_);
        // Every row starts with an empty registry, so the number of values under each key shows
        // directly which of the two this single call wrote.
        memory.remember("movie", "series", Kind::Audio, track(0, "DE"), bits);
        QCOMPARE(valuesUnder(TrackMemory::moviesKey).size(), std::size_t(movie ? 1 : 0));
        QCOMPARE(valuesUnder(TrackMemory::seriesKey).size(), std::size_t(series ? 1 : 0));
        // Recalling follows the bits as well.
        memory.remember("movie", "series", Kind::Audio, track(0, "DE"), both);
        // Both halves are stored by now, so one missing from the result was held back by the bits
        // and not absent from the registry.
        const ChoiceMemory recalled = memory.recall("movie", "series", bits);
        QCOMPARE(recalled.movie.audio.has_value(), movie);
        QCOMPARE(recalled.series.audio.has_value(), series);
    }

    // Movie keys hold paths, which must not be readable in the registry, neither as value names
    // nor inside the data.
    void keysAreStoredOnlyAsHashes()
    {
        const QString movie = QStringLiteral("/home/ana/Filme/Der Film.mkv:123456789");
        const QString series = QStringLiteral("/home/ana/Filme");
        TrackMemory(*registry_).remember(movie, series, Kind::Audio, track(0, "DE"), both);
        const auto movies = valuesUnder(TrackMemory::moviesKey);
        const auto allSeries = valuesUnder(TrackMemory::seriesKey);
        QCOMPARE(movies.size(), std::size_t(1));
        QCOMPARE(allSeries.size(), std::size_t(1));
        QCOMPARE(movies[0].name, name(movie));
        QCOMPARE(allSeries[0].name, name(series));
        // A SHA-256 digest has 32 bytes, which makes 64 hexadecimal digits.
        QCOMPARE(movies[0].name.size(), std::size_t(64));
        QVERIFY(movies[0].name != allSeries[0].name);
        for (const auto& value : {movies[0], allSeries[0]}) {
            const QByteArray data(reinterpret_cast<const char*>(value.value.data.data()),
                                  qsizetype(value.value.data.size()));
            QVERIFY(!data.contains("Filme"));
            QCOMPARE(value.value.type, ValueType::Binary);
        }
        // The published SHA-256 result for "abc" pins the name scheme. Another hash or spelling
        // would leave choices already stored under names that are no longer looked up.
        QCOMPARE(TrackMemory::hashName("abc"),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }

    // The least recently used goes first, recalling counts as a use, and the
    // order survives a new start.
    void leastRecentlyUsedForgottenFirst()
    {
        {
            // Room for three movies and two series, small enough for a single extra entry to push
            // one out.
            TrackMemory memory(*registry_, 3, 2);
            for (const char* movie : {"m1", "m2", "m3"}) {
                // Bits 1 keeps the series out, so "s" takes none of the two series places that are
                // tested further down.
                memory.remember(movie, "s", Kind::Audio, track(0, "EN"), 1);
            }
            // This recall moves m1 to the end: the order becomes m2, m3, m1. Remembering m4 then
            // drops m2, where without the recall m1 would have gone.
            QVERIFY(memory.recall("m1", "", both).movie.audio);
            memory.remember("m4", "", Kind::Audio, track(0, "EN"), 1);
            QVERIFY(!memory.remembersMovie("m2"));
            // Asking remembersMovie must not count as a use. If it did, these calls would leave m1
            // as the oldest, and the m5 below would drop m1 instead of m3.
            QVERIFY(memory.remembersMovie("m1"));
            QVERIFY(memory.remembersMovie("m3"));
            QVERIFY(memory.remembersMovie("m4"));
            for (const char* series : {"s1", "s2", "s3"}) {
                memory.remember("", series, Kind::Subtitle, track(0, "EN"), 2);
            }
            // The series have a limit of their own: s3 pushes out s1, while the three movies stay.
            QCOMPARE(valuesUnder(TrackMemory::seriesKey).size(), std::size_t(2));
            QVERIFY(!memory.recall("", "s1", both).series.subtitle);
            QVERIFY(memory.recall("", "s2", both).series.subtitle);
        }
        // A new memory has only the stored use numbers to go by. They give m3, m1, m4, so m5 has
        // to drop m3.
        TrackMemory memory(*registry_, 3, 2);
        memory.remember("m5", "", Kind::Audio, track(0, "EN"), 1);
        QVERIFY(!memory.remembersMovie("m3"));
        QVERIFY(memory.remembersMovie("m1"));
        QCOMPARE(valuesUnder(TrackMemory::moviesKey).size(), std::size_t(3));
    }

    // The order of use is read once; recalling and remembering then touch
    // single values.
    void noScanPerLookup()
    {
        // Written past the counting registry, so that both keys hold something to be read and this
        // write adds nothing to the count.
        TrackMemory(*registry_).remember("earlier", "earlier", Kind::Audio, track(0, "EN"), both);
        testing::FaultyRegistry counting(*registry_);
        TrackMemory memory(counting, 50, 50);
        for (int i = 0; i < 80; ++i) {
            // 80 movies pass through 50 places, so movies 30 to 79 remain. The series repeat after
            // 60: the last 50 uses are series 30 to 59 and then 0 to 19, all different, which
            // fills their 50 places exactly.
            memory.remember(QString::number(i), QString::number(i % 60), Kind::Audio, track(i, "EN"), both);
            QCOMPARE(memory.recall(QString::number(i), "", both).movie.audio, track(i, "EN"));
        }
        QVERIFY(!memory.remembersMovie("29"));
        QVERIFY(memory.remembersMovie("30"));
        // One listing for each of the two keys, however many lookups and evictions follow. The
        // valuesUnder calls below go to the registry itself and aren't counted.
        QCOMPARE(counting.valuesCalls(), 2);
        QCOMPARE(valuesUnder(TrackMemory::moviesKey).size(), std::size_t(50));
        QCOMPARE(valuesUnder(TrackMemory::seriesKey).size(), std::size_t(50));
        // The entry that was there before is part of the order read at the start, and as the
        // oldest it goes first.
        QVERIFY(!memory.remembersMovie("earlier"));
    }

    // A registry that could not be read at the first use is read at the next.
    void orderReadOnceTheRegistryAnswers()
    {
        TrackMemory(*registry_).remember("m", "s", Kind::Audio, track(1, "EN"), both);
        testing::FaultyRegistry faulty(*registry_);
        faulty.failValues(true);
        TrackMemory memory(faulty);
        // A failed read shows as nothing remembered. The same memory object is asked again below,
        // so it must not take this empty answer for the true content.
        QCOMPARE(memory.recall("m", "s", both).movie, RememberedTracks{});
        faulty.failValues(false);
        QCOMPARE(memory.recall("m", "s", both).movie.audio, track(1, "EN"));
    }

    void forgetting()
    {
        TrackMemory memory(*registry_);
        memory.remember("m1", "s", Kind::Audio, track(0, "EN"), both);
        memory.remember("m2", "s", Kind::Audio, track(1, "DE"), both);
        memory.forgetMovie("m1");
        QVERIFY(!memory.remembersMovie("m1"));
        QVERIFY(memory.remembersMovie("m2"));
        // Forgetting a movie leaves its series alone, so m1 still gets the series' audio language.
        QVERIFY(memory.recall("m1", "s", both).series.audio);
        QCOMPARE(valuesUnder(TrackMemory::moviesKey).size(), std::size_t(1));
        memory.forgetAll();
        QVERIFY(!memory.remembersMovie("m2"));
        QCOMPARE(memory.recall("m2", "s", both).series, RememberedTracks{});
        QVERIFY(valuesUnder(TrackMemory::moviesKey).empty());
        QVERIFY(valuesUnder(TrackMemory::seriesKey).empty());
        // The preferences beside are untouched, and memory starts again.
        memory.remember("m3", "", Kind::Audio, track(0, "EN"), both);
        // A fresh memory has nothing but the registry to answer from, so this shows that m3 was
        // written after forgetAll.
        QVERIFY(TrackMemory(*registry_).remembersMovie("m3"));
    }

    // Held writes: the memory answers from them at once, the registry has
    // them (the values made, the least recently used deleted, a forgotten
    // movie not written) after flush() or the end, as one write; the owner
    // hears of the first held write after each flush only. A write the
    // registry refuses then is lost with a warning, and the order of use is
    // read again.
    void heldWrites()
    {
        // Use number 1 makes m0 the oldest entry, the first to be dropped.
        store(TrackMemory::moviesKey, TrackMemory::hashName("m0").toStdString(), ValueType::Binary,
              storedAudio(1, 0, "EN"));
        testing::FaultyRegistry faulty(*registry_);
        int scheduled = 0;
        {
            TrackMemory memory(faulty, 2, 2);
            memory.deferWrites([&scheduled] { ++scheduled; });
            for (const char* movie : {"m1", "m2", "m3"}) {
                // With two places, m2 pushes out m0 and m3 pushes out m1. Forgetting m2 then
                // leaves m3 alone, all of it still held in the memory.
                memory.remember(movie, "s", Kind::Audio, track(2, "JA"), both);
            }
            memory.forgetMovie("m2");
            // Four changes, one call: the owner needs a single prompt to arrange the next flush.
            QCOMPARE(scheduled, 1);
            QCOMPARE(valuesUnder(TrackMemory::moviesKey).size(), std::size_t(1)); // m0 as it was
            QVERIFY(valuesUnder(TrackMemory::seriesKey).empty());
            QCOMPARE(memory.recall("m3", "s", both).movie.audio, track(2, "JA"));
            QVERIFY(!memory.remembersMovie("m0") && !memory.remembersMovie("m2"));
            memory.flush();
            // One value again, but a different one: m0 has been deleted and m3 written. m1 and m2
            // came and went between flushes and are never stored.
            QCOMPARE(valuesUnder(TrackMemory::moviesKey).size(), std::size_t(1));
            QCOMPARE(valuesUnder(TrackMemory::seriesKey).size(), std::size_t(1));
            // Not flushed explicitly; the end of the block must write it, as the check for m4
            // below shows.
            memory.remember("m4", "", Kind::Audio, track(1, "DE"), 1);
            QCOMPARE(scheduled, 2);
        }
        // Builds a new memory for every question, so the answer comes from the registry and not
        // from an order read earlier.
        const auto remembered = [this](const char* movie) { return TrackMemory(*registry_, 2, 2).remembersMovie(movie); };
        QVERIFY(!remembered("m0") && !remembered("m1") && !remembered("m2"));
        QVERIFY(remembered("m3") && remembered("m4"));

        TrackMemory memory(faulty, 2, 2);
        memory.deferWrites([] {});
        // Both places are taken by m3 and m4, so this holds two changes: m5 to be written and m3
        // to be deleted.
        memory.remember("m5", "", Kind::Audio, track(0, "EN"), 1);
        faulty.failSetValueFrom(1);
        memory.flush();
        faulty.failSetValueFrom(0);
        // After the refused flush the memory must not go on answering from what it held. m5 is
        // gone, and m3 is back because its deletion was lost together with the write.
        QVERIFY(!memory.remembersMovie("m5"));
        QVERIFY(memory.remembersMovie("m3") && memory.remembersMovie("m4"));
    }

    // A movie forgotten makes room: it no longer counts against the limit.
    void forgottenMovieMakesRoom()
    {
        TrackMemory memory(*registry_, 2, 2);
        memory.remember("m1", "", Kind::Audio, track(0, "EN"), 1);
        memory.remember("m2", "", Kind::Audio, track(0, "EN"), 1);
        memory.forgetMovie("m2");
        // The limit is two. Were m2 still counted, m3 would push out m1.
        memory.remember("m3", "", Kind::Audio, track(0, "EN"), 1);
        QVERIFY(memory.remembersMovie("m1"));
        QVERIFY(memory.remembersMovie("m3"));
    }

    // What is no remembered choice stays as it is: it is not read, not
    // counted against the limit and not forgotten to make room.
    void foreignValuesIgnoredWithoutLoss_data()
    {
        QTest::addColumn<ValueType>("type");
        QTest::addColumn<std::vector<std::uint8_t>>("data");
        const std::vector<std::uint8_t> good = storedAudio(1, 0, "EN");
        std::vector<std::uint8_t> longer = good;
        // One byte follows the language, so the value no longer ends where its length byte says.
        // The shorter value has the opposite fault: the length says 2 and one byte is left.
        longer.push_back(0);
        std::vector<std::uint8_t> shorter(good.begin(), good.end() - 1);
        std::vector<std::uint8_t> otherFormat = good;
        otherFormat[0] = 2;
        QTest::newRow("text") << ValueType::String << platform::stringBytes("EN");
        QTest::newRow("a number") << ValueType::Dword << platform::dwordBytes(7);
        // The bytes alone would be accepted; only the registry type is wrong.
        QTest::newRow("good bytes as another type") << ValueType::Qword << good;
        QTest::newRow("a byte too many") << ValueType::Binary << longer;
        QTest::newRow("a byte short") << ValueType::Binary << shorter;
        QTest::newRow("another format") << ValueType::Binary << otherFormat;
        // The length byte agrees with the 65 bytes that follow, so the value is rejected for the
        // size of the language and not for a mismatch.
        QTest::newRow("language too long") << ValueType::Binary << storedAudio(1, 0, QByteArray(65, 'x'));
        QTest::newRow("empty") << ValueType::Binary << std::vector<std::uint8_t>{};
    }
    void foreignValuesIgnoredWithoutLoss()
    {
        QFETCH(ValueType, type);
        QFETCH(std::vector<std::uint8_t>, data);
        // A proper name with bad data here, good data under an improper name next. Each fails one
        // condition, which makes the two values of the expected message.
        store(TrackMemory::moviesKey, name("odd"), type, data);
        store(TrackMemory::moviesKey, "not a hash", ValueType::Binary, storedAudio(1, 0, "EN"));
        // Has to be set before the first use of the memory, which reads the values and reports
        // them. The test fails if the message does not come.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("2 values under .* are no remembered choice"));
        TrackMemory memory(*registry_, 2, 2);
        QCOMPARE(memory.recall("odd", "", both).movie, RememberedTracks{});
        for (const char* movie : {"m1", "m2"}) {
            // Two movies fill the limit of two. If either foreign value were counted, m1 would be
            // dropped; if either were deleted, fewer than four values would remain.
            memory.remember(movie, "", Kind::Audio, track(0, "EN"), 1);
        }
        QVERIFY(memory.remembersMovie("m1"));
        QVERIFY(memory.remembersMovie("m2"));
        const auto values = valuesUnder(TrackMemory::moviesKey);
        QCOMPARE(values.size(), std::size_t(4));
        QCOMPARE(values[0].name, name("odd"));
        QCOMPARE(values[0].value.type, type);
        QCOMPARE(values[0].value.data, data);
    }

    void storedFormat()
    {
        TrackMemory(*registry_).remember("m", "", Kind::Audio, track(3, "EN"), 1);
        const auto values = valuesUnder(TrackMemory::moviesKey);
        QCOMPARE(values.size(), std::size_t(1));
        // The first choice in an empty registry gets use number 1. Comparing all the bytes pins
        // the layout, so a change to it fails here before it makes stored choices unreadable.
        QCOMPARE(values[0].value.data, storedAudio(1, 3, "EN"));
        std::string className;
        RegistryKey key;
        QCOMPARE(registry_->openKey(Hive::CurrentUser, TrackMemory::moviesKey, platform::Access::Read, key),
                 RegStatus::Ok);
        QCOMPARE(registry_->keyClass(key, className), RegStatus::Ok);
        // The memory gives its key this class when it creates it; the store() helper passes an
        // empty one, so it could not be used here.
        QCOMPARE(className, std::string("CONFIG"));
    }

    void unreachableRegistry()
    {
        testing::UnreachableRegistry unreachable;
        TrackMemory memory(unreachable.registry());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not remember a choice of tracks"));
        memory.remember("m", "", Kind::Audio, track(0, "EN"), 1);
        // A choice that could not be written must not be answered from the memory either. The
        // failure shows as a warning and as nothing remembered.
        QCOMPARE(memory.recall("m", "", both).movie, RememberedTracks{});
        QVERIFY(!memory.remembersMovie("m"));
    }
};

QTEST_GUILESS_MAIN(TrackMemoryTest)
#include "TrackMemoryTest.moc"
