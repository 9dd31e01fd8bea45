#pragma once

#include "model/SelectionReason.h"
#include "model/TrackChooser.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace quor::platform {
class Registry;
}

namespace quor::model {

// The tracks the user chose, remembered per movie (the track by position,
// language and flags) and per series (language and flags), in the current
// user's registry below the preferences:
//
//   HKCU\Software\Kestrune\QuorToolbar\RememberedTracks\Movies
//   HKCU\Software\Kestrune\QuorToolbar\RememberedTracks\Series
//
// One REG_BINARY value per movie or series, named by the SHA-256 of its key
// (64 lower-case hex digits): the keys the player computes are never stored.
// The value holds, little-endian: a format byte (1), the use counter (8
// bytes), a byte with bit 1 for an audio and bit 2 for a subtitle record,
// then each record present (audio first): position (4 bytes, -1 for a
// series), flags (4), off (1), the language's length (1, at most 64) and
// its bytes. A value of another type, size, format or name is no
// remembered choice: it is left as it is, never counted and never replaced
// unless the user chooses again for the same movie.
//
// At most movieLimit movies and seriesLimit series are kept; a choice beyond
// that forgets the least recently used (recalled or chosen) first. The
// order of use is read from the registry once, at the first use of the
// store that can read it, and kept in memory; a recall then reads and writes
// one value.
//
// Writes go to the registry at once, unless deferWrites() asked for them to
// be held: then a choice or a recall changes the memory at once (what is
// recalled or asked sees it) and the registry when flush() is called, which
// the owner schedules shortly after, so that a click is answered before the
// registry's write. The destructor writes what is held.
//
// Safe to use from any thread (one lock). A registry that cannot be reached
// recalls nothing and keeps nothing; a held write that the registry then
// refuses is lost with a warning, and the order of use is read again.
class TrackMemory {
public:
    static constexpr const char* moviesKey = "Software\\Kestrune\\QuorToolbar\\RememberedTracks\\Movies";
    static constexpr const char* seriesKey = "Software\\Kestrune\\QuorToolbar\\RememberedTracks\\Series";
    static constexpr const char* rootKey = "Software\\Kestrune\\QuorToolbar\\RememberedTracks";
    static constexpr int maxMovies = 5000;
    static constexpr int maxSeries = 1000;

    explicit TrackMemory(platform::Registry& registry, int movieLimit = maxMovies, int seriesLimit = maxSeries);
    ~TrackMemory();
    TrackMemory(const TrackMemory&) = delete;
    TrackMemory& operator=(const TrackMemory&) = delete;

    // What is remembered for the movie and its series (an empty key has
    // nothing), as far as `rememberTracks` (TrackPreferences' bits) lets
    // it; each one found counts as used now.
    ChoiceMemory recall(const QString& movie, const QString& series, std::uint32_t rememberTracks);
    // Whether anything is remembered for the movie; not a use.
    bool remembersMovie(const QString& movie);

    // The user chose this track (or off) of that kind: kept for the movie
    // (per rememberTracks bit 1) with its position, for the series (bit 2)
    // without it. Choices of the automatic choice are not to be given here.
    void remember(const QString& movie, const QString& series, SelectionReason::Kind kind, const RememberedTrack& track,
                  std::uint32_t rememberTracks);

    // From now on, writes are held in memory until flush(); `scheduled` is
    // called (outside the lock, from the thread that made the change) when
    // the first write is held after a flush, and is to call flush() soon.
    // Writes are only held once the order of use has been read.
    void deferWrites(std::function<void()> scheduled);
    // Writes what is held to the registry, as one change.
    void flush();

    // The movie's choices go (its series keeps its own).
    void forgetMovie(const QString& movie);
    // Every movie and series goes, with anything else below the key.
    void forgetAll();

    // The value name of a key: its SHA-256 over UTF-8, in hex.
    static QString hashName(const QString& key);

    using Digest = std::array<std::uint8_t, 32>;

private:
    // The order of use of one table: each entry's counter, and the entries
    // by counter (the first is the least recently used).
    struct Table {
        const char* path;
        int limit;
        std::map<Digest, std::uint64_t> uses;
        std::map<std::uint64_t, Digest> order;
        // Held writes: the entry to store, or none for a value to delete.
        std::map<Digest, std::optional<std::vector<std::uint8_t>>> held;
    };

    void load();
    bool loadTable(Table& table);
    std::optional<RememberedTracks> read(Table& table, const Digest& digest);
    bool write(Table& table, const Digest& digest, const RememberedTracks& tracks);
    bool store(Table& table, const Digest& digest, const std::vector<std::uint8_t>& value,
               const std::vector<Digest>& dropped);
    bool holding() const { return !movies_.held.empty() || !series_.held.empty(); }
    void forget(Table& table, const Digest& digest);
    void markUsed(Table& table, const Digest& digest, std::uint64_t use);

    platform::Registry& registry_;
    std::mutex mutex_;
    bool loaded_ = false;
    std::function<void()> scheduled_; // set: writes are held
    std::uint64_t clock_ = 0; // the counter of the latest use
    Table movies_;
    Table series_;
};

} // namespace quor::model
