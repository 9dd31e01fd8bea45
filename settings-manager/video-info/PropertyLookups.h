#pragma once

#include "video-info/StatementStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The property lookups of a movie's metadata, each built on lookup()
// (StatementStore.h). A property is a namespace URI of MetadataNamespaces.h
// followed by a local name; the language of every lookup but the localized
// ones is "x-default". Values are cut to the capacity of the buffers below,
// minus one for a terminator.
namespace quor::videoinfo {

inline constexpr std::size_t textCapacity = 256;    // text properties and codec texts
inline constexpr std::size_t numberCapacity = 64;   // resolution, framePeriod, runtime
inline constexpr std::size_t castNameCapacity = 32; // names of cast members
inline constexpr std::u16string_view defaultLanguage = u"x-default";

// Dublin Core properties looked up in the caller's language.
enum class LocalizedProperty { Title, Rights };

// Properties of the whole movie in "x-default": publisher (Dublin Core) and
// the vendor metadata properties.
enum class MovieProperty {
    Publisher,
    Type,
    Genre,
    EncoderPersonName,
    EncoderPersonUri,
    CreatorToolName,
    CertificationLevel,
};

// Text properties of a track in "x-default"; the subject is "#track/" + track.
enum class TrackProperty { CodecName, CodecVersion };

LookupResult lookupLocalized(const StatementStore* store, LocalizedProperty property, std::u16string_view language,
                             std::u16string& value);
LookupResult lookupMovie(const StatementStore* store, MovieProperty property, std::u16string& value);
LookupResult lookupTrack(const StatementStore* store, TrackProperty property, std::u16string_view track,
                         std::u16string& value);

// codecSettings of the subject "#track/" + track + "/" + index, the index in
// decimal without leading zeros.
LookupResult lookupCodecSettings(const StatementStore* store, std::u16string_view track, unsigned index,
                                 std::u16string& value);

// The numeric lookups read their text (capacity 64). Numbers are unsigned
// decimal: white space, then digits up to the first other character (none:
// 0); a number beyond 4294967295 counts as 4294967295. When the property is
// missing the outputs are left as they were and the lookup's result
// (NotFound or NoStore) is passed on.

// The first two pieces of a value split at "x" characters (runs of them count
// as one, leading ones are skipped); a piece that the value lacks stays empty.
struct NumberPair {
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> second;
};

// resolution: width and height, each cut to its low 16 bits.
LookupResult lookupResolution(const StatementStore* store, std::u16string_view track, NumberPair& size);
// framePeriod: the frame rate as dividend (first) / divisor (second).
LookupResult lookupFramePeriod(const StatementStore* store, std::u16string_view track, NumberPair& period);
// runtime: one number of seconds.
LookupResult lookupRuntime(const StatementStore* store, std::u16string_view track, std::uint32_t& seconds);

// The names of the cast members whose role begins with role, in the order of
// their role statements, at most maxCount. A cast member is the subject of a
// statement of the vendor cast property "role"; its name is the value of that
// subject's "name" in "x-default" (capacity 32). A member without a name is
// skipped. Found when at least one name was appended, NotFound otherwise,
// NoStore without a store. The names are appended to names.
LookupResult lookupCast(const StatementStore* store, std::u16string_view role, std::size_t maxCount,
                        std::vector<std::u16string>& names);

} // namespace quor::videoinfo
