/*
 * Turns each metadata question into a subject, a full predicate URI and a language, and hands them
 * to lookup(), which does the searching. Text properties come back as found, while resolution,
 * frame period and runtime are first read into a local text and then parsed into numbers. Cast
 * names need two steps: the role statements yield subjects, and each subject is then looked up for
 * its name. Nothing is kept between calls, so the store passed in is the sole source of every
 * answer.
 */
#include "video-info/PropertyLookups.h"

#include "video-info/MetadataNamespaces.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

namespace quor::videoinfo {

namespace {

// Namespace URI followed by the local name; both are ASCII.
std::u16string propertyUri(std::string_view space, std::string_view localName)
{
    std::u16string uri;
    uri.reserve(space.size() + localName.size());
    for (const char c : space) {
        uri.push_back(static_cast<char16_t>(c));
    }
    for (const char c : localName) {
        uri.push_back(static_cast<char16_t>(c));
    }
    return uri;
}

// The identifier goes in unchanged and subjects are compared exactly, so "00dc" finds just
// "#track/00dc" and not a subject that continues after it.
std::u16string trackSubject(std::u16string_view track)
{
    std::u16string subject = u"#track/";
    subject += track;
    return subject;
}

std::u16string movieUri(MovieProperty property)
{
    using namespace quor::metadata;
    switch (property) {
    case MovieProperty::Publisher:
        return propertyUri(dublinCoreNamespace, "publisher");
    case MovieProperty::Type:
        return propertyUri(vendorMetadataNamespace, "type");
    case MovieProperty::Genre:
        return propertyUri(vendorMetadataNamespace, "genre");
    case MovieProperty::EncoderPersonName:
        return propertyUri(vendorMetadataNamespace, "encoderPersonName");
    case MovieProperty::EncoderPersonUri:
        return propertyUri(vendorMetadataNamespace, "encoderPersonURI");
    case MovieProperty::CreatorToolName:
        return propertyUri(vendorMetadataNamespace, "creatorToolName");
    case MovieProperty::CertificationLevel:
        return propertyUri(vendorMetadataNamespace, "certificationLevel");
    }
    // Every enumerator returns above. One added without a case would end here with an empty URI,
    // which is the beginning of every predicate, so its lookup would answer with the first
    // "x-default" value of the movie.
    return {};
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. White
// space outside ASCII does not count.
bool isWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// White space, then decimal digits up to the first other character; a number
// beyond the 32-bit range counts as its largest value.
std::uint32_t parseUnsigned(std::u16string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isWhiteSpace(text[pos])) {
        ++pos;
    }
    constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t number = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        const auto digit = static_cast<std::uint32_t>(text[pos] - u'0');
        // Tests before multiplying, so the arithmetic cannot wrap. With number at 429496729, a
        // digit 5 passes and gives 4294967295, while a digit 6 lowers the limit to 429496728 and
        // gives the largest value. Once there, number exceeds the limit for every further digit
        // and stays.
        number = number > (largest - digit) / 10 ? largest : number * 10 + digit;
    }
    return number;
}

// The first two pieces of a text split at runs of "x"; fewer when the text
// has fewer.
struct Pieces {
    // Views into the text that was split, which must outlive them.
    std::array<std::u16string_view, 2> piece;
    std::size_t count = 0;
};

// For "720x480" the first round takes "720" and stops at the "x"; the second skips it and takes
// "480". Anything after a second piece is ignored, and a capital "X" does not separate.
Pieces splitAtX(std::u16string_view text)
{
    Pieces pieces;
    std::size_t pos = 0;
    while (pieces.count < pieces.piece.size()) {
        pos = text.find_first_not_of(u'x', pos);
        if (pos == std::u16string_view::npos) {
            break;
        }
        // The last piece has no "x" behind it; find then answers npos, which min turns into the
        // end of the text.
        const std::size_t end = std::min(text.find(u'x', pos), text.size());
        pieces.piece[pieces.count++] = text.substr(pos, end - pos);
        pos = end;
    }
    return pieces;
}

// Looks up a number pair of the track.
LookupResult lookupPair(const StatementStore* store, std::u16string_view track, std::string_view localName,
                        NumberPair& numbers)
{
    std::u16string text;
    const LookupResult result =
        lookup(store, trackSubject(track), propertyUri(metadata::vendorTrackNamespace, localName), defaultLanguage,
               numberCapacity, text);
    if (result != LookupResult::Found) {
        return result;
    }
    const Pieces pieces = splitAtX(text);
    // Reset only once the property is found, so a miss leaves the caller's numbers alone, while a
    // value with a single number cannot leave an old second one behind. A text without pieces is
    // still Found, with both numbers empty.
    numbers = NumberPair();
    if (pieces.count > 0) {
        numbers.first = parseUnsigned(pieces.piece[0]);
    }
    if (pieces.count > 1) {
        numbers.second = parseUnsigned(pieces.piece[1]);
    }
    return result;
}

} // namespace

LookupResult lookupLocalized(const StatementStore* store, LocalizedProperty property, std::u16string_view language,
                             std::u16string& value)
{
    // No subject is passed on, so a statement about any subject can answer; the first one stored
    // in the given language wins.
    const char* localName = property == LocalizedProperty::Title ? "title" : "rights";
    return lookup(store, std::nullopt, propertyUri(metadata::dublinCoreNamespace, localName), language, textCapacity,
                  value);
}

LookupResult lookupMovie(const StatementStore* store, MovieProperty property, std::u16string& value)
{
    return lookup(store, std::nullopt, movieUri(property), defaultLanguage, textCapacity, value);
}

LookupResult lookupTrack(const StatementStore* store, TrackProperty property, std::u16string_view track,
                         std::u16string& value)
{
    const char* localName = property == TrackProperty::CodecName ? "codecName" : "codecVersion";
    return lookup(store, trackSubject(track), propertyUri(metadata::vendorTrackNamespace, localName), defaultLanguage,
                  textCapacity, value);
}

LookupResult lookupCodecSettings(const StatementStore* store, std::u16string_view track, unsigned index,
                                 std::u16string& value)
{
    // Track "00dc" with index 3 gives the subject "#track/00dc/3".
    std::u16string subject = trackSubject(track);
    subject += u'/';
    for (const char digit : std::to_string(index)) {
        subject += static_cast<char16_t>(digit);
    }
    return lookup(store, subject, propertyUri(metadata::vendorTrackNamespace, "codecSettings"), defaultLanguage,
                  textCapacity, value);
}

LookupResult lookupResolution(const StatementStore* store, std::u16string_view track, NumberPair& size)
{
    const LookupResult result = lookupPair(store, track, "resolution", size);
    // Keeps the low 16 bits instead of limiting the number: a width of 70000 comes out as 4464.
    for (std::optional<std::uint32_t>* number : {&size.first, &size.second}) {
        if (*number) {
            **number &= 0xFFFFu;
        }
    }
    return result;
}

LookupResult lookupFramePeriod(const StatementStore* store, std::u16string_view track, NumberPair& period)
{
    // The numbers are passed on as read, so a divisor of 0 is possible and has to be checked
    // before dividing.
    return lookupPair(store, track, "framePeriod", period);
}

LookupResult lookupRuntime(const StatementStore* store, std::u16string_view track, std::uint32_t& seconds)
{
    std::u16string text;
    const LookupResult result =
        lookup(store, trackSubject(track), propertyUri(metadata::vendorTrackNamespace, "runtime"), defaultLanguage,
               numberCapacity, text);
    if (result == LookupResult::Found) {
        // A text that does not start with a number gives 0 seconds and still Found, which callers
        // can tell from a missing runtime.
        seconds = parseUnsigned(text);
    }
    return result;
}

LookupResult lookupCast(const StatementStore* store, std::u16string_view role, std::size_t maxCount,
                        std::vector<std::u16string>& names)
{
    if (store == nullptr) {
        return LookupResult::NoStore;
    }
    const std::u16string rolePredicate = propertyUri(metadata::vendorCastNamespace, "role");
    const std::u16string namePredicate = propertyUri(metadata::vendorCastNamespace, "name");
    std::size_t collected = 0;
    // The members in stored order.
    const std::span<const std::uint32_t> candidates = store->withPredicate(rolePredicate);
    // The index orders by predicate first, and several predicates can begin with the role URI, so
    // the positions are copied and sorted to get back to blob order.
    std::vector<std::uint32_t> roles(candidates.begin(), candidates.end());
    std::sort(roles.begin(), roles.end());
    for (const std::uint32_t position : roles) {
        const Statement& statement = store->statements()[position];
        if (collected >= maxCount) {
            break;
        }
        // The role's language tag is not looked at, unlike in lookup(). A subject is required
        // because it is the key to the name, and an empty role accepts every member.
        const bool isRole = (statement.subjectKind == 1 || statement.subjectKind == 2) && statement.subject &&
                            std::u16string_view(statement.predicate).starts_with(rolePredicate) &&
                            std::u16string_view(statement.objectValue).starts_with(role);
        if (!isRole) {
            continue;
        }
        std::u16string name;
        // Names are not compared with those already collected: a subject with two matching role
        // statements is listed twice.
        if (lookup(store, *statement.subject, namePredicate, defaultLanguage, castNameCapacity, name) ==
            LookupResult::Found) {
            names.push_back(std::move(name));
            ++collected;
        }
    }
    // Judged by this call's own count, as names may already have held entries.
    return collected > 0 ? LookupResult::Found : LookupResult::NotFound;
}

} // namespace quor::videoinfo
