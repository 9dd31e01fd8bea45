/*
 * Keeps the tracks chosen for movies and for series in two registry tables, each value named by
 * the SHA-256 of its key. load() reads only the order of use into memory; read() fetches the
 * tracks of one entry, and write() stamps it with a new use number and drops the oldest beyond the
 * limit. Both tables draw their numbers from one clock_. With deferred writes, changes wait in
 * `held`, which read() asks first, until flush() puts them into the registry. The private helpers
 * lock nothing themselves and rely on the public call holding mutex_.
 */
#include "model/TrackMemory.h"

#include "model/SettingsStore.h"
#include "model/TrackChoiceLog.h"
#include "platform/registry/Registry.h"

#include <QCryptographicHash>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

namespace quor::model {
namespace {

using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;

// The first byte of each value; decoded() refuses any other, so a change of the layout needs a new
// number.
constexpr std::uint8_t format = 1;
constexpr std::uint8_t hasAudio = 1;
constexpr std::uint8_t hasSubtitle = 2;
constexpr int maxLanguage = 64;

std::optional<TrackMemory::Digest> digestOf(std::string_view name)
{
    // A SHA-256 has 32 bytes, which makes 64 hex digits.
    if (name.size() != 64) {
        return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromHex(QByteArray(name.data(), qsizetype(name.size())));
    // fromHex skips what is no hex digit; the name must be nothing else.
    if (bytes.size() != 32 || bytes.toHex() != QByteArray(name.data(), qsizetype(name.size()))) {
        return std::nullopt;
    }
    TrackMemory::Digest digest;
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    return digest;
}

std::string nameOf(const TrackMemory::Digest& digest)
{
    return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex().toStdString();
}

TrackMemory::Digest digestOfKey(const QString& key)
{
    // The key is hashed exactly as given, so two spellings that differ in case are two entries.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    TrackMemory::Digest digest;
    std::copy(hash.begin(), hash.end(), digest.begin());
    return digest;
}

struct Entry {
    std::uint64_t use = 0;
    RememberedTracks tracks;
};

void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        // The lowest byte goes first, whatever the machine's own order: 258 in 4 bytes becomes 2,
        // 1, 0, 0. Reader::take() puts it together the same way.
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The layout is the format byte, 8 bytes of use number, a byte telling which tracks follow, then
// audio before subtitle. Each track takes 4 bytes of position, 4 of flags, one for off, one for
// the length of the language and the language itself. decoded() must read in the same order.
std::vector<std::uint8_t> encoded(const Entry& entry)
{
    std::vector<std::uint8_t> out{format};
    put(out, entry.use, 8);
    out.push_back(std::uint8_t((entry.tracks.audio ? hasAudio : 0) | (entry.tracks.subtitle ? hasSubtitle : 0)));
    for (const auto& track : {entry.tracks.audio, entry.tracks.subtitle}) {
        if (!track) {
            continue;
        }
        // Cutting at 64 keeps the length within its one byte and within what decodedTrack()
        // accepts.
        const QByteArray language = track->language.left(maxLanguage);
        // A position of -1 is stored as four bytes of 255, and decodedTrack() turns it back
        // through the same 32-bit type.
        put(out, static_cast<std::uint32_t>(track->position), 4);
        put(out, track->flags, 4);
        out.push_back(track->off ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(language.size()));
        out.insert(out.end(), language.begin(), language.end());
    }
    return out;
}

// Walks through a value and never past its end: a take that does not fit returns false and leaves
// the place where it was. It refers to the data without copying, so the data must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& data) : data_(data) {}
    bool take(std::uint64_t& value, std::size_t bytes)
    {
        // at_ never exceeds the size, so the subtraction cannot wrap, whereas adding `bytes` to
        // at_ could for a huge count.
        if (data_.size() - at_ < bytes) {
            return false;
        }
        value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            value |= std::uint64_t(data_[at_ + i]) << (8 * i);
        }
        at_ += bytes;
        return true;
    }
    bool takeBytes(QByteArray& bytes, std::size_t size)
    {
        if (data_.size() - at_ < size) {
            return false;
        }
        bytes = QByteArray(reinterpret_cast<const char*>(data_.data() + at_), qsizetype(size));
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == data_.size(); }

private:
    const std::vector<std::uint8_t>& data_;
    std::size_t at_ = 0;
};

std::optional<RememberedTrack> decodedTrack(Reader& reader)
{
    std::uint64_t position = 0;
    std::uint64_t flags = 0;
    std::uint64_t off = 0;
    std::uint64_t length = 0;
    RememberedTrack track;
    // The order of the tests matters: the length has to be read and checked before takeBytes()
    // uses it.
    if (!reader.take(position, 4) || !reader.take(flags, 4) || !reader.take(off, 1) || off > 1 ||
        !reader.take(length, 1) || length > maxLanguage || !reader.takeBytes(track.language, length)) {
        return std::nullopt;
    }
    track.position = static_cast<std::int32_t>(static_cast<std::uint32_t>(position));
    track.flags = static_cast<std::uint32_t>(flags);
    track.off = off == 1;
    return track;
}

// An entry as stored, or none for a value that is no remembered choice.
std::optional<Entry> decoded(const platform::Value& value)
{
    if (value.type != platform::ValueType::Binary) {
        return std::nullopt;
    }
    Reader reader(value.data);
    std::uint64_t version = 0;
    std::uint64_t present = 0;
    Entry entry;
    // A presence byte above 3 has bits this format does not know, so the value is refused as a
    // whole.
    if (!reader.take(version, 1) || version != format || !reader.take(entry.use, 8) || !reader.take(present, 1) ||
        present > (hasAudio | hasSubtitle)) {
        return std::nullopt;
    }
    // The assignment inside the test stores the track and yields none when the bytes are broken; a
    // half-read entry is never returned.
    if ((present & hasAudio) != 0 && !(entry.tracks.audio = decodedTrack(reader))) {
        return std::nullopt;
    }
    if ((present & hasSubtitle) != 0 && !(entry.tracks.subtitle = decodedTrack(reader))) {
        return std::nullopt;
    }
    // Left-over bytes mean that the value was not written by encoded().
    if (!reader.atEnd()) {
        return std::nullopt;
    }
    return entry;
}

} // namespace

TrackMemory::TrackMemory(platform::Registry& registry, int movieLimit, int seriesLimit)
    : registry_(registry), movies_{moviesKey, movieLimit, {}, {}, {}}, series_{seriesKey, seriesLimit, {}, {}, {}}
{}

TrackMemory::~TrackMemory()
{
    // Changes still held are written now, so the registry has to be usable until this is done.
    flush();
}

QString TrackMemory::hashName(const QString& key)
{
    return QString::fromStdString(nameOf(digestOfKey(key)));
}

void TrackMemory::load()
{
    if (loaded_) {
        return;
    }
    // A registry that cannot be read now is read again at the next use.
    const bool movies = loadTable(movies_);
    const bool series = loadTable(series_);
    // If either table fails, both are read again next time; loadTable() clears its table first, so
    // a repeat leaves nothing doubled.
    loaded_ = movies && series;
}

bool TrackMemory::loadTable(Table& table)
{
    table.uses.clear();
    table.order.clear();
    RegistryKey key;
    const RegStatus opened = registry_.openKey(Hive::CurrentUser, table.path, platform::Access::Read, key);
    if (opened == RegStatus::NotFound) {
        // A missing key is an empty table, not a failure, so it does not cause another load at
        // each use.
        return true; // nothing remembered yet
    }
    std::vector<platform::NamedValue> values;
    if (opened != RegStatus::Ok || registry_.values(key, values) != RegStatus::Ok) {
        return false;
    }
    int ignored = 0;
    for (const platform::NamedValue& value : values) {
        const std::optional<Digest> digest = digestOf(value.name);
        const std::optional<Entry> entry = digest ? decoded(value.value) : std::nullopt;
        // `order` has one digest per use number, so of two values with the same number only the
        // first one read is kept.
        if (!entry || table.order.contains(entry->use)) {
            ++ignored;
            continue;
        }
        table.uses[*digest] = entry->use;
        table.order[entry->use] = *digest;
        // The clock ends at the highest number of both tables: with 7 among the movies and 9 among
        // the series, the next write gets 10.
        clock_ = std::max(clock_, entry->use);
    }
    if (ignored > 0) {
        qCInfo(choiceLog, "%d values under %s are no remembered choice; they are left as they are", ignored,
               table.path);
    }
    return true;
}

std::optional<RememberedTracks> TrackMemory::read(Table& table, const Digest& digest)
{
    // A held entry outweighs the registry, which does not have it yet. One without a value is a
    // pending deletion and reads as nothing remembered.
    if (const auto held = table.held.find(digest); held != table.held.end()) {
        const std::optional<Entry> entry =
            held->second ? decoded(platform::Value{platform::ValueType::Binary, *held->second}) : std::nullopt;
        return entry ? std::optional(entry->tracks) : std::nullopt;
    }
    // What loadTable() did not take over is not looked up, so most misses cost no access to the
    // registry.
    if (!table.uses.contains(digest)) {
        return std::nullopt;
    }
    RegistryKey key;
    if (registry_.openKey(Hive::CurrentUser, table.path, platform::Access::Read, key) != RegStatus::Ok) {
        return std::nullopt;
    }
    // The longest value encoded() makes is 10 + 2 * (10 + 64) = 158 bytes, well below the 1024
    // given here.
    const platform::QueryResult answer = registry_.queryValue(key, nameOf(digest), 1024);
    if (answer.status != RegStatus::Ok) {
        return std::nullopt;
    }
    const std::optional<Entry> entry = decoded(platform::Value{answer.type, answer.data});
    if (!entry) {
        return std::nullopt;
    }
    return entry->tracks;
}

void TrackMemory::markUsed(Table& table, const Digest& digest, std::uint64_t use)
{
    // The old number must leave `order` first, or the digest would stand there twice and could be
    // dropped as old although just used.
    if (const auto found = table.uses.find(digest); found != table.uses.end()) {
        table.order.erase(found->second);
    }
    table.uses[digest] = use;
    table.order[use] = digest;
}

// Writes the entry as used now and forgets the least recently used beyond
// the table's limit: held when writes are deferred, else as one change of
// the registry.
bool TrackMemory::write(Table& table, const Digest& digest, const RememberedTracks& tracks)
{
    const std::uint64_t use = clock_ + 1;
    std::vector<Digest> dropped;
    // Counts the table as it will be after the write. With a limit of 2 and entries A (5) and B
    // (6), writing C makes 3, so A is dropped; writing A again makes 2 and drops nothing.
    std::size_t count = table.uses.size() + (table.uses.contains(digest) ? 0 : 1);
    // Goes from the lowest use number up. A limit below 1 is taken as 1, leaving room for the
    // entry being written.
    for (auto oldest = table.order.begin(); count > std::size_t(std::max(table.limit, 1)) && oldest != table.order.end();
         ++oldest) {
        // The entry being written may itself be the oldest and must not be dropped; the next one
        // goes in its place.
        if (oldest->second != digest) {
            dropped.push_back(oldest->second);
            --count;
        }
    }
    std::vector<std::uint8_t> value = encoded(Entry{use, tracks});
    // Holding needs loaded tables; until both could be read, each write goes straight to the
    // registry.
    if (scheduled_ && loaded_) {
        for (const Digest& gone : dropped) {
            table.held[gone] = std::nullopt;
        }
        table.held[digest] = std::move(value);
    } else if (!store(table, digest, value, dropped)) {
        return false;
    }
    // The clock and the tables change only once the value is held or stored, so a failed store
    // leaves them as they were.
    clock_ = use;
    for (const Digest& gone : dropped) {
        forget(table, gone);
    }
    markUsed(table, digest, use);
    return true;
}

bool TrackMemory::store(Table& table, const Digest& digest, const std::vector<std::uint8_t>& value,
                        const std::vector<Digest>& dropped)
{
    const RegStatus status = registry_.batch(platform::Access::ReadWrite, platform::registryWaitLimit, [&] {
        RegistryKey key;
        RegStatus result = registry_.createKey(Hive::CurrentUser, table.path, SettingsStore::keyClass, key);
        if (result != RegStatus::Ok) {
            return result;
        }
        // The new value is set before the old ones are deleted, and the first failure ends the
        // work. A value that is already gone counts as deleted.
        result = registry_.setValue(key, nameOf(digest), platform::ValueType::Binary, value);
        for (auto gone = dropped.begin(); result == RegStatus::Ok && gone != dropped.end(); ++gone) {
            result = registry_.deleteValue(key, nameOf(*gone));
            result = result == RegStatus::NotFound ? RegStatus::Ok : result;
        }
        return result;
    });
    if (status != RegStatus::Ok) {
        qCWarning(choiceLog, "could not remember a choice of tracks (%s)", platform::toString(status));
        return false;
    }
    return true;
}

void TrackMemory::deferWrites(std::function<void()> scheduled)
{
    std::lock_guard lock(mutex_);
    scheduled_ = std::move(scheduled);
}

void TrackMemory::flush()
{
    std::lock_guard lock(mutex_);
    if (!holding()) {
        return;
    }
    // Both tables go into one batch, and the first failure skips the rest.
    const RegStatus status = registry_.batch(platform::Access::ReadWrite, platform::registryWaitLimit, [&] {
        for (Table* table : {&movies_, &series_}) {
            if (table->held.empty()) {
                continue;
            }
            RegistryKey key;
            RegStatus result = registry_.createKey(Hive::CurrentUser, table->path, SettingsStore::keyClass, key);
            for (auto held = table->held.begin(); result == RegStatus::Ok && held != table->held.end(); ++held) {
                const std::string name = nameOf(held->first);
                if (held->second) {
                    result = registry_.setValue(key, name, platform::ValueType::Binary, *held->second);
                } else if ((result = registry_.deleteValue(key, name)) == RegStatus::NotFound) {
                    result = RegStatus::Ok;
                }
            }
            if (result != RegStatus::Ok) {
                return result;
            }
        }
        return RegStatus::Ok;
    });
    // Cleared after a failure too: read() prefers held entries and would otherwise go on answering
    // with choices that the registry never got.
    movies_.held.clear();
    series_.held.clear();
    if (status != RegStatus::Ok) {
        // What the memory holds is no longer what the registry has: the
        // order is read again at the next use.
        qCWarning(choiceLog, "could not remember choices of tracks (%s)", platform::toString(status));
        loaded_ = false;
    }
}

void TrackMemory::forget(Table& table, const Digest& digest)
{
    if (const auto found = table.uses.find(digest); found != table.uses.end()) {
        table.order.erase(found->second);
        table.uses.erase(found);
    }
}

ChoiceMemory TrackMemory::recall(const QString& movie, const QString& series, std::uint32_t rememberTracks)
{
    std::unique_lock lock(mutex_);
    const bool wasHolding = holding();
    load();
    ChoiceMemory memory;
    const auto recallOne = [this](Table& table, const QString& key, RememberedTracks& into) {
        if (key.isEmpty()) {
            return;
        }
        // A recall counts as a use, so the entry is written back with a new number and moves away
        // from being dropped. If that write fails, the recalled tracks are still returned.
        const Digest digest = digestOfKey(key);
        if (std::optional<RememberedTracks> tracks = read(table, digest)) {
            into = *tracks;
            write(table, digest, *tracks);
        }
    };
    if ((rememberTracks & TrackPreferences::rememberPerMovie) != 0) {
        recallOne(movies_, movie, memory.movie);
    }
    if ((rememberTracks & TrackPreferences::rememberPerSeries) != 0) {
        recallOne(series_, series, memory.series);
    }
    // The callback runs only when this call began the holding, so further changes before the flush
    // do not schedule it again. The lock is released first because flush() takes the same mutex,
    // and a callback that flushes directly would otherwise block.
    if (!wasHolding && holding()) {
        lock.unlock();
        scheduled_();
    }
    return memory;
}

bool TrackMemory::remembersMovie(const QString& movie)
{
    std::lock_guard lock(mutex_);
    load();
    // Only looks: unlike recall(), it does not renew the entry's place in the order of use.
    return !movie.isEmpty() && read(movies_, digestOfKey(movie)).has_value();
}

void TrackMemory::remember(const QString& movie, const QString& series, SelectionReason::Kind kind,
                           const RememberedTrack& track, std::uint32_t rememberTracks)
{
    std::unique_lock lock(mutex_);
    const bool wasHolding = holding();
    load();
    const auto rememberOne = [&](Table& table, const QString& key, const RememberedTrack& kept) {
        if (key.isEmpty()) {
            return;
        }
        const Digest digest = digestOfKey(key);
        // An entry has both kinds of track, so the present one is read first and only the given
        // kind replaced; a new audio choice keeps the remembered subtitle.
        RememberedTracks tracks = read(table, digest).value_or(RememberedTracks{});
        (kind == SelectionReason::Kind::Audio ? tracks.audio : tracks.subtitle) = kept;
        write(table, digest, tracks);
    };
    if ((rememberTracks & TrackPreferences::rememberPerMovie) != 0) {
        rememberOne(movies_, movie, track);
    }
    if ((rememberTracks & TrackPreferences::rememberPerSeries) != 0) {
        RememberedTrack ofSeries = track;
        // Positions differ from file to file, so a series entry keeps -1 and is matched by
        // language and flags.
        ofSeries.position = -1;
        rememberOne(series_, series, ofSeries);
    }
    if (!wasHolding && holding()) {
        lock.unlock();
        scheduled_();
    }
}

void TrackMemory::forgetMovie(const QString& movie)
{
    std::lock_guard lock(mutex_);
    load();
    if (movie.isEmpty()) {
        return;
    }
    const Digest digest = digestOfKey(movie);
    RegistryKey key;
    if (registry_.openKey(Hive::CurrentUser, moviesKey, platform::Access::ReadWrite, key) == RegStatus::Ok) {
        const RegStatus status = registry_.deleteValue(key, nameOf(digest));
        // On a real failure the entry stays in memory too, in step with the registry. A missing
        // value is fine, as the choice may only have been held so far.
        if (status != RegStatus::Ok && status != RegStatus::NotFound) {
            qCWarning(choiceLog, "could not forget the choice for a movie (%s)", platform::toString(status));
            return;
        }
    }
    // Without this, a later flush() would write the forgotten choice back.
    movies_.held.erase(digest);
    forget(movies_, digest);
}

void TrackMemory::forgetAll()
{
    std::lock_guard lock(mutex_);
    RegistryKey key;
    if (registry_.openKey(Hive::CurrentUser, rootKey, platform::Access::ReadWrite, key) == RegStatus::Ok) {
        const RegStatus status = registry_.deleteTree(key, "");
        if (status != RegStatus::Ok) {
            qCWarning(choiceLog, "could not forget the remembered choices (%s)", platform::toString(status));
            return;
        }
    }
    // The held changes go as well, or the next flush() would bring some choices back. clock_ keeps
    // its value, so later numbers simply continue.
    movies_.uses.clear();
    movies_.order.clear();
    movies_.held.clear();
    series_.held.clear();
    series_.uses.clear();
    series_.order.clear();
    // Empty tables now stand for the emptied registry, so no load is needed before the next use.
    loaded_ = true;
}

} // namespace quor::model
