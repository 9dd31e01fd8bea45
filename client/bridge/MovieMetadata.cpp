/*
 * Turns a file's tags and stream parameters into the metadata blob. metadataBlob() walks two
 * constant tables in their order, looks up the names of each row in the tags and adds what it
 * finds to one BlobWriter, then adds the statements of the video track and the audio tracks before
 * it builds the result. A value that is missing or empty leaves its statement out, so a reader of
 * the blob meets no empty texts from here. The functions keep no state between calls.
 */
#include "bridge/MovieMetadata.h"

#include "bridge/Utf8Text.h"

#include "metablob/BlobWriter.h"
#include "video-info/MetadataNamespaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <string_view>

namespace quor::bridge {

namespace {

using metablob::defaultLanguage;

// The tag names that give one property, the first present one winning.
using TagNames = std::array<const char*, 3>;

// One row of the table below. The property's URI is `space` and `localName` joined without a
// separator, so a namespace has to bring its own ending.
struct TagProperty {
    TagNames names;
    const char* space;
    const char* localName;
    // Title and copyright are also written in English, the language in which
    // the Video Information dialog asks for them (a tag carries no language).
    bool alsoEnglish = false;
};

// The order inside a row is a priority, and the order of the rows is the order of the statements.
// A file with both "comment" and "description" gets its description, whichever tag comes first in
// the file.
constexpr TagProperty kTagProperties[] = {
    {{"title"}, metadata::dublinCoreNamespace, "title", true},
    {{"artist"}, metadata::dublinCoreNamespace, "creator"},
    {{"description", "comment", "synopsis"}, metadata::dublinCoreNamespace, "description"},
    {{"date", "date_released", "year"}, metadata::dublinCoreNamespace, "date"},
    {{"copyright"}, metadata::dublinCoreNamespace, "rights", true},
    {{"publisher"}, metadata::dublinCoreNamespace, "publisher"},
    {{"genre"}, metadata::vendorMetadataNamespace, "genre"},
    {{"encoder"}, metadata::vendorMetadataNamespace, "creatorToolName"},
    {{"encoded_by"}, metadata::vendorMetadataNamespace, "encoderPersonName"},
};

// A row gives one cast member at most. The name "artist" serves two tables: a file with an artist
// and no director names that person both as creator and as director.
struct CastRole {
    TagNames names;
    const char* role;
};

// The director is the artist when the file names no director.
constexpr CastRole kCastRoles[] = {
    {{"director", "artist"}, "director"},
    {{"actor", "performer"}, "actor"},
};

// The track the Video Information dialog asks for: the first video stream.
constexpr char kVideoTrack[] = "#track/00dc";

// Folds ASCII letters alone and ignores the locale, so "TITLE" matches "title" while bytes of
// non-ASCII letters must be identical.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The value of the first of `names` that the file has, valid and bounded;
// empty when none has a value.
std::string tagValue(const MovieMetadata& metadata, const TagNames& names)
{
    // The names form the outer loop so that their priority beats the order of the tags. A tag with
    // an empty value does not end the search: a later tag of the same name, then the next name,
    // still gets its chance.
    for (const char* name : names) {
        // A row with fewer than three names leaves null pointers at its end.
        if (name == nullptr) {
            break;
        }
        for (const auto& [tag, value] : metadata.tags) {
            if (sameName(tag, name)) {
                std::string text = boundedUtf8(value, kMaxMetadataText);
                if (!text.empty()) {
                    return text;
                }
            }
        }
    }
    return {};
}

std::string predicate(const char* space, const char* localName)
{
    return std::string(space) + localName;
}

void addTrackText(metablob::BlobWriter& blob, const std::string& track, const char* localName, const std::string& value)
{
    if (!value.empty()) {
        blob.addLiteral(track, predicate(metadata::vendorTrackNamespace, localName), defaultLanguage,
                        boundedUtf8(value, kMaxMetadataText));
    }
}

void addVideoTrack(metablob::BlobWriter& blob, const MovieMetadata& metadata)
{
    const std::string track = kVideoTrack;
    addTrackText(blob, track, "codecName", metadata.videoCodec);
    // Both sides must be known, since half a size says nothing; 1920 and 1080 give "1920x1080".
    if (metadata.width > 0 && metadata.height > 0) {
        addTrackText(blob, track, "resolution", std::to_string(metadata.width) + "x" + std::to_string(metadata.height));
    }
    addTrackText(blob, track, "framePeriod", framePeriod(metadata.frameRate));
    // The comparison is also false for NaN. The limit is applied before the cast because
    // converting a double outside the range of int32_t is undefined; 5399.6 seconds become "5400".
    if (metadata.duration && *metadata.duration >= 0) {
        const double limit = std::numeric_limits<std::int32_t>::max();
        addTrackText(blob, track, "runtime",
                     std::to_string(static_cast<std::int32_t>(std::min(std::round(*metadata.duration), limit))));
    }
}

void addAudioTracks(metablob::BlobWriter& blob, const MovieMetadata& metadata)
{
    const std::size_t count = std::min(metadata.audioCodecs.size(), kMaxMetadataAudioTracks);
    for (std::size_t i = 0; i < count; ++i) {
        char track[32]; // "#track/01wb" … "#track/99wb"; room for any count
        std::snprintf(track, sizeof track, "#track/%02zuwb", i + 1);
        // The number in the name is the track's position, not a count of the codecs written: when
        // the first codec is empty, the second track is still "#track/02wb".
        addTrackText(blob, track, "codecName", metadata.audioCodecs[i]);
    }
}

} // namespace

std::string framePeriod(double frameRate)
{
    // Written as a negation so that NaN is turned away too; the upper bound keeps the integer
    // conversions below in range.
    if (!(frameRate > 0) || frameRate >= 1e6) {
        return {};
    }
    // The rates of NTSC video are whole numbers of frames per 1.001 s.
    const double perNtscSecond = frameRate * 1.001;
    // 23.976 * 1.001 is 23.999976, near enough to 24, and gives "24000x1001". The second condition
    // keeps whole rates out: 1000 * 1.001 is 1001 and would pass the first one, but goes on to
    // give "1000x1".
    if (std::abs(perNtscSecond - std::round(perNtscSecond)) < 1e-3 &&
        std::abs(frameRate - std::round(frameRate)) > 1e-3) {
        return std::to_string(static_cast<std::uint64_t>(std::round(perNtscSecond)) * 1000) + "x1001";
    }
    // Other rates become a fraction over 1000 in lowest terms: 12.5 is 12500/1000, the common
    // divisor is 500, the answer "25x2".
    const auto thousandths = static_cast<std::uint64_t>(std::llround(frameRate * 1000));
    // A positive rate below 0.0005 rounds to nothing and would otherwise come out as "0x1".
    if (thousandths == 0) {
        return {};
    }
    const std::uint64_t common = std::gcd(thousandths, std::uint64_t{1000});
    return std::to_string(thousandths / common) + "x" + std::to_string(1000 / common);
}

std::string metadataBlob(const MovieMetadata& metadata)
{
    metablob::BlobWriter blob;
    blob.addStandardNamespaces();
    for (const TagProperty& property : kTagProperties) {
        const std::string value = tagValue(metadata, property.names);
        if (value.empty()) {
            continue;
        }
        const std::string uri = predicate(property.space, property.localName);
        blob.addLiteral({}, uri, defaultLanguage, value);
        if (property.alsoEnglish) {
            blob.addLiteral({}, uri, "en", value);
        }
    }
    // Advances for roles that are present, so a file with just an actor starts at "_:cast-1". The
    // shared subject is what ties a role to its name.
    int member = 0;
    for (const CastRole& role : kCastRoles) {
        const std::string name = tagValue(metadata, role.names);
        if (name.empty()) {
            continue;
        }
        // Cast members are blank nodes with a role and a name.
        const std::string subject = "_:cast-" + std::to_string(++member);
        blob.addLiteral(subject, predicate(metadata::vendorCastNamespace, "role"), defaultLanguage, role.role);
        blob.addLiteral(subject, predicate(metadata::vendorCastNamespace, "name"), defaultLanguage, name);
    }
    addVideoTrack(blob, metadata);
    addAudioTracks(blob, metadata);
    return blob.build();
}

} // namespace quor::bridge
