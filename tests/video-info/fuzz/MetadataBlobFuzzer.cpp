// The fuzz target of the metadata reader: parses the input as a metadata blob,
// runs every lookup of the Video Information dialog on the store and checks
// what the reader promises. A broken promise aborts, so libFuzzer (and the
// seed replay of the normal test run) reports it like a crash.

#include "video-info/BlobParser.h"
#include "video-info/PropertyLookups.h"
#include "video-info/StatementStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace quor::videoinfo;

// Unlike assert(), this also works in builds that define NDEBUG.
void check(bool condition, const char* promise)
{
    if (!condition) {
        std::fprintf(stderr, "metadata reader broke its promise: %s\n", promise);
        std::abort();
    }
}

// Takes each statement on its own; length is the size of the whole blob in bytes.
void checkStatements(const StatementStore& store, std::size_t length)
{
    check(store.statementCount() <= StatementStore::maxStatements, "at most 1024 statements");
    for (const Statement& s : store.statements()) {
        // The bound holds because UTF-8 never needs fewer bytes than UTF-16 needs code units: one
        // to three bytes give one unit, four bytes give two. An absent subject counts as zero.
        const std::size_t units = (s.subject ? s.subject->size() : 0) + s.predicate.size() + s.objectLanguage.size() +
                                  s.objectQualifier.size() + s.objectValue.size() + s.trailer.size();
        check(units <= length, "no more code units than the blob has bytes");
        check(!s.predicate.empty() || (s.objectKind == 0 && s.trailerKind == 0 && s.objectValue.empty()),
              "a statement without predicate has no object or trailer");
    }
}

// Every statement that can match is found by its own subject, predicate and
// language (the value may be an earlier statement's).
void checkSelfLookups(const StatementStore& store)
{
    for (const Statement& s : store.statements()) {
        std::u16string value;
        const LookupResult result = lookup(&store, s.subject, s.predicate, s.objectLanguage, textCapacity, value);
        // Lookups run for the other statements too, but there any answer is accepted; they only
        // have to return.
        const bool matchable = (s.subjectKind == 1 || s.subjectKind == 2) && s.subject && !s.predicate.empty() &&
                               !s.objectLanguage.empty();
        if (matchable) {
            check(result == LookupResult::Found, "a statement is found by its own subject, predicate and language");
            check(value.size() < textCapacity, "values fit their buffer");
        }
        // The size tests come first because back() needs a non-empty value and the index below
        // must lie inside objectValue. The case is a value ending in a high surrogate whose low
        // half comes next in the statement. Cutting a title of 200 film emoji, 400 units, after
        // 255 units would do that; cutting it after 254 would not.
        if (result == LookupResult::Found && !value.empty() && value.size() < s.objectValue.size()) {
            const bool splitsPair = value.back() >= 0xD800 && value.back() <= 0xDBFF &&
                                    s.objectValue[value.size()] >= 0xDC00 && s.objectValue[value.size()] <= 0xDFFF;
            // Only a true prefix of this statement's value counts as a cut, since the lookup may
            // have answered with an earlier statement's text.
            check(!splitsPair || value != s.objectValue.substr(0, value.size()),
                  "a value is cut between whole code points");
        }
    }
}

// Most answers are ignored, because an arbitrary blob need not hold any of these items. The track
// is 00dc throughout, the one that the sample movie describes.
void runDialogLookups(const StatementStore& store)
{
    std::u16string value;
    for (const char16_t* language : {u"en", u"de"}) {
        lookupLocalized(&store, LocalizedProperty::Title, language, value);
        lookupLocalized(&store, LocalizedProperty::Rights, language, value);
        check(value.size() < textCapacity, "texts fit their buffer");
    }
    for (const MovieProperty property :
         {MovieProperty::Publisher, MovieProperty::Type, MovieProperty::Genre, MovieProperty::EncoderPersonName,
          MovieProperty::EncoderPersonUri, MovieProperty::CreatorToolName, MovieProperty::CertificationLevel}) {
        lookupMovie(&store, property, value);
        check(value.size() < textCapacity, "texts fit their buffer");
    }
    lookupTrack(&store, TrackProperty::CodecName, u"00dc", value);
    lookupTrack(&store, TrackProperty::CodecVersion, u"00dc", value);
    for (const unsigned index : {0u, 1u, 255u}) {
        lookupCodecSettings(&store, u"00dc", index, value);
    }
    check(value.size() < textCapacity, "texts fit their buffer");

    NumberPair size;
    lookupResolution(&store, u"00dc", size);
    // A number that was not read counts as 0 and passes; one that was read must not exceed 65535.
    check(size.first.value_or(0) <= 0xFFFF && size.second.value_or(0) <= 0xFFFF, "resolution fits 16 bits");
    NumberPair period;
    lookupFramePeriod(&store, u"00dc", period);
    std::uint32_t seconds = 0;
    lookupRuntime(&store, u"00dc", seconds);

    for (const char16_t* role : {u"actor", u"director", u""}) {
        // A fresh list for each role, so that names found for one role cannot satisfy the check of
        // the next.
        std::vector<std::u16string> names;
        const LookupResult result = lookupCast(&store, role, 128, names);
        check(names.size() <= 128, "at most 128 cast names");
        // Checked both ways: Found with an empty list fails, and so do names returned with any
        // other answer.
        check((result == LookupResult::Found) == !names.empty(), "cast finds names exactly when it answers Found");
        for (const std::u16string& name : names) {
            check(name.size() < castNameCapacity, "cast names fit their buffer");
        }
    }
}

} // namespace

// The store is new for each input, so a failure can be repeated from that input alone. Whatever
// parseBlob() makes of the bytes, the checks run on the statements the store then holds, and its
// limits are checked before the lookups.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StatementStore store;
    parseBlob(store, data, size);
    checkStatements(store, size);
    checkSelfLookups(store);
    runDialogLookups(store);
    return 0;
}
