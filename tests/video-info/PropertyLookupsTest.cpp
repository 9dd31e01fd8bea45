// The general lookup and the property, numeric and cast lookups on stores
// parsed from built blobs.

#include "video-info/PropertyLookups.h"
#include "BlobFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quor::videoinfo;
using namespace quor::videoinfo::test;
using quor::metablob::literal;
using quor::metablob::MetadataBlobBuilder;
using quor::metablob::NodeKind;

// A marker text that appears in none of the stores here, so a test can tell an output string that
// was left alone from one that was cleared or overwritten.
const std::u16string untouched = u"(untouched)";

// A null store has its own answer, NoStore, separate from the NotFound of a store without a match.
// Callers may pass null to each lookup called here, and the outputs checked afterwards must keep
// what they held before the call.
TEST(Lookup, WithoutStoreAnswersNoStoreAndLeavesOutputs)
{
    std::u16string value = untouched;
    EXPECT_EQ(lookup(nullptr, std::nullopt, u"urn:x", u"x-default", textCapacity, value), LookupResult::NoStore);
    EXPECT_EQ(lookupLocalized(nullptr, LocalizedProperty::Title, u"en", value), LookupResult::NoStore);
    EXPECT_EQ(lookupMovie(nullptr, MovieProperty::Type, value), LookupResult::NoStore);
    EXPECT_EQ(lookupTrack(nullptr, TrackProperty::CodecName, u"00dc", value), LookupResult::NoStore);
    EXPECT_EQ(lookupCodecSettings(nullptr, u"00dc", 0, value), LookupResult::NoStore);
    EXPECT_EQ(value, untouched);
    NumberPair pair;
    EXPECT_EQ(lookupResolution(nullptr, u"00dc", pair), LookupResult::NoStore);
    EXPECT_EQ(lookupFramePeriod(nullptr, u"00dc", pair), LookupResult::NoStore);
    // Both halves are optionals, so this tests whether a number is present, not whether it is
    // nonzero. A lookup that wrote 0 into either half would fail here too.
    EXPECT_FALSE(pair.first || pair.second);
    // Starts at a nonzero value so that a lookup resetting its output to 0 would be noticed.
    std::uint32_t seconds = 7;
    EXPECT_EQ(lookupRuntime(nullptr, u"00dc", seconds), LookupResult::NoStore);
    EXPECT_EQ(seconds, 7u);
    std::vector<std::u16string> names;
    EXPECT_EQ(lookupCast(nullptr, u"actor", 128, names), LookupResult::NoStore);
    EXPECT_TRUE(names.empty());
}

// A blob built with no statements still parses into a store that can be queried. The answer is
// then NotFound rather than NoStore, and the text output stays untouched in this case as well.
TEST(Lookup, EmptyStoreFindsNothing)
{
    const StatementStore store = parse(MetadataBlobBuilder().build());
    std::u16string value = untouched;
    EXPECT_EQ(lookupLocalized(&store, LocalizedProperty::Title, u"en", value), LookupResult::NotFound);
    for (const MovieProperty property :
         {MovieProperty::Publisher, MovieProperty::Type, MovieProperty::Genre, MovieProperty::EncoderPersonName,
          MovieProperty::EncoderPersonUri, MovieProperty::CreatorToolName, MovieProperty::CertificationLevel}) {
        EXPECT_EQ(lookupMovie(&store, property, value), LookupResult::NotFound);
    }
    EXPECT_EQ(lookupTrack(&store, TrackProperty::CodecVersion, u"00dc", value), LookupResult::NotFound);
    EXPECT_EQ(value, untouched);
    NumberPair pair;
    EXPECT_EQ(lookupResolution(&store, u"00dc", pair), LookupResult::NotFound);
    std::uint32_t seconds = 7;
    EXPECT_EQ(lookupRuntime(&store, u"00dc", seconds), LookupResult::NotFound);
    std::vector<std::u16string> names;
    EXPECT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::NotFound);
}

// The language tag must match exactly. The untagged title is stored first, so a lookup that
// ignored tags, or took an untagged text as good enough, would return "untagged" instead of the
// German or English title.
TEST(Lookup, TitleInTheRequestedLanguageOnly)
{
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .addLiteral({}, dc("title"), {}, "untagged")
                                           .addLiteral({}, dc("title"), "en", "The Voyage")
                                           .addLiteral({}, dc("title"), "de", "Die Reise")
                                           .addLiteral({}, dc("rights"), "de", "(c) 2004")
                                           .build());
    std::u16string value;
    EXPECT_EQ(lookupLocalized(&store, LocalizedProperty::Title, u"de", value), LookupResult::Found);
    EXPECT_EQ(value, u"Die Reise");
    EXPECT_EQ(lookupLocalized(&store, LocalizedProperty::Title, u"en", value), LookupResult::Found);
    EXPECT_EQ(value, u"The Voyage");
    EXPECT_EQ(lookupLocalized(&store, LocalizedProperty::Rights, u"de", value), LookupResult::Found);
    EXPECT_EQ(value, u"(c) 2004");
    // Each entry rules out one kind of leniency: falling back to some other language, ignoring
    // case ("EN"), shortening a regional tag ("en-GB" to "en"), and falling back to the default.
    // The empty string shows that asking for no language doesn't reach the untagged title.
    for (const char* other : {"fr", "EN", "en-GB", "x-default", ""}) {
        // Widens the characters one by one from the pointer range, which is correct here because
        // the tags are plain ASCII.
        const std::u16string language(other, other + std::char_traits<char>::length(other));
        EXPECT_EQ(lookupLocalized(&store, LocalizedProperty::Title, language, value), LookupResult::NotFound)
            << "in '" << other << "'";
    }
}

// Every movie property is read in "x-default" and nothing else.
struct MovieCase {
    MovieProperty property;
    // The full predicate the blob is written with. It has to be the one that lookupMovie derives
    // from the property, otherwise the row fails with NotFound.
    QString uri;
};

// GoogleTest prints a parameter through this operator when a test fails, so the failing property
// shows up by its URI. It must stay in the same namespace as the type to be found.
std::ostream& operator<<(std::ostream& out, const MovieCase& c)
{
    return out << c.uri.toStdString();
}

class MovieLookup : public testing::TestWithParam<MovieCase> {};

TEST_P(MovieLookup, ReadsTheDefaultLanguageOnly)
{
    const QString uri = GetParam().uri;
    const StatementStore onlyEnglish = parse(MetadataBlobBuilder().addLiteral({}, uri, "en", "english").build());
    std::u16string value;
    EXPECT_EQ(lookupMovie(&onlyEnglish, GetParam().property, value), LookupResult::NotFound);

    // The order of the statements matters. The English text and the upper-case tag come first and
    // must both be passed over, which shows that the tag comparison respects case. Of the two
    // equal matches that follow, the earlier one wins, so the result is "default" and not
    // "second".
    const StatementStore both = parse(MetadataBlobBuilder()
                                          .addLiteral({}, uri, "en", "english")
                                          .addLiteral({}, uri, "X-DEFAULT", "upper case")
                                          .addLiteral({}, uri, xDefault, "default")
                                          .addLiteral({}, uri, xDefault, "second")
                                          .build());
    EXPECT_EQ(lookupMovie(&both, GetParam().property, value), LookupResult::Found);
    EXPECT_EQ(value, u"default");
}

// No name generator is given, so GoogleTest numbers these cases by position, and adding a row in
// the middle renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Lookup, MovieLookup,
                         testing::Values(MovieCase{MovieProperty::Publisher, dc("publisher")},
                                         MovieCase{MovieProperty::Type, meta("type")},
                                         MovieCase{MovieProperty::Genre, meta("genre")},
                                         MovieCase{MovieProperty::EncoderPersonName, meta("encoderPersonName")},
                                         MovieCase{MovieProperty::EncoderPersonUri, meta("encoderPersonURI")},
                                         MovieCase{MovieProperty::CreatorToolName, meta("creatorToolName")},
                                         MovieCase{MovieProperty::CertificationLevel, meta("certificationLevel")}));

// Which statements the codecName lookup of track 00dc takes.
struct MatchCase {
    // Also used as the name of the test case, so it must be unique, not empty, and made of
    // letters, digits and underscores only.
    const char* label;
    quor::metablob::Statement statement;
    bool found;
};

std::ostream& operator<<(std::ostream& out, const MatchCase& c)
{
    return out << c.label;
}

// Works on its own copy, so the shared statement passed in by several rows keeps its kind.
quor::metablob::Statement withSubjectKind(quor::metablob::Statement statement, NodeKind kind)
{
    statement.subjectKind = kind;
    return statement;
}

class StatementMatch : public testing::TestWithParam<MatchCase> {};

// The store holds just the one statement under test, so the answer depends on that statement
// alone. Only the result is checked, not the text.
TEST_P(StatementMatch, DecidesWhetherTheLookupFindsIt)
{
    const StatementStore store = parse(MetadataBlobBuilder().add(GetParam().statement).build());
    std::u16string value;
    const LookupResult result = lookupTrack(&store, TrackProperty::CodecName, u"00dc", value);
    EXPECT_EQ(result, GetParam().found ? LookupResult::Found : LookupResult::NotFound);
}

// The statement that matches in every respect. The rows below change one aspect of it at a time,
// so a wrong answer points to the aspect that is compared wrongly.
const quor::metablob::Statement codec = literal("#track/00dc", track("codecName"), xDefault, "QV");

// Subjects are compared whole and with case: "#track/00d" and "#track/00dc/0" both miss.
// Predicates match by prefix, in one direction: a stored "codecNameExtra" is found when
// "codecName" is asked for, but a stored "codecNam" is not. The subject may be a blank node, yet a
// literal or absent kind is refused even when its text is right, and a missing language tag does
// not count as the default one.
INSTANTIATE_TEST_SUITE_P(
    Lookup, StatementMatch,
    testing::Values(MatchCase{"Exact", codec, true},
                    MatchCase{"BlankNodeSubject", withSubjectKind(codec, NodeKind::BlankNode), true},
                    MatchCase{"LiteralSubject", withSubjectKind(codec, NodeKind::Literal), false},
                    MatchCase{"NoneSubject", withSubjectKind(codec, NodeKind::None), false},
                    MatchCase{"OtherTrack", literal("#track/01wb", track("codecName"), xDefault, "QV"), false},
                    MatchCase{"SubjectCase", literal("#track/00DC", track("codecName"), xDefault, "QV"), false},
                    MatchCase{"SubjectPrefix", literal("#track/00d", track("codecName"), xDefault, "QV"), false},
                    MatchCase{"LongerSubject", literal("#track/00dc/0", track("codecName"), xDefault, "QV"), false},
                    MatchCase{"NoSubject", literal({}, track("codecName"), xDefault, "QV"), false},
                    MatchCase{"LongerPredicate", literal("#track/00dc", track("codecNameExtra"), xDefault, "QV"), true},
                    MatchCase{"ShorterPredicate", literal("#track/00dc", track("codecNam"), xDefault, "QV"), false},
                    MatchCase{"OtherNamespace", literal("#track/00dc", meta("codecName"), xDefault, "QV"), false},
                    MatchCase{"NoLanguage", literal("#track/00dc", track("codecName"), {}, "QV"), false}),
    [](const auto& row) { return std::string(row.param.label); });

// Since predicates match by prefix, one request can match statements with different predicates.
// The order in the blob then decides, with no preference for the exact predicate. An index sorted
// by predicate would return "sorted first" here, so any faster search must still restore the
// stored order.
TEST(Lookup, TheFirstStoredMatchWinsWhateverItsPredicate)
{
    // "codecNameExtra" sorts after "codecName" but is stored before it.
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .addLiteral("#track/00dc", track("codecNameExtra"), xDefault, "stored first")
                                           .addLiteral("#track/00dc", track("codecName"), xDefault, "sorted first")
                                           .addLiteral("#track/00dc", track("codecName"), xDefault, "later")
                                           .build());
    std::u16string value;
    ASSERT_EQ(lookupTrack(&store, TrackProperty::CodecName, u"00dc", value), LookupResult::Found);
    EXPECT_EQ(value, u"stored first");
}

// Each kind of lookup has its own limit: a localized text keeps 255 code units and a cast name 31.
// A longer value is shortened and still reported as Found, so the caller gets no sign of the cut.
TEST(Lookup, LongValuesAreCutToTheBuffer)
{
    const QString longTitle(300, QLatin1Char('t'));
    const QString longName(40, QLatin1Char('n'));
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .addLiteral({}, dc("title"), "en", longTitle)
                                           .addLiteral("_:cast-1", cast("role"), xDefault, "actor")
                                           .addLiteral("_:cast-1", cast("name"), xDefault, longName)
                                           .build());
    std::u16string title;
    ASSERT_EQ(lookupLocalized(&store, LocalizedProperty::Title, u"en", title), LookupResult::Found);
    EXPECT_EQ(title, std::u16string(255, u't'));
    std::u16string full;
    // The same title read with a larger capacity comes back with all 300 characters, so the store
    // keeps the full text and the cut is made by the lookup.
    ASSERT_EQ(lookup(&store, std::nullopt, u16(dc("title")), u"en", 1000, full), LookupResult::Found);
    EXPECT_EQ(full.size(), 300u);
    std::vector<std::u16string> names;
    ASSERT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::Found);
    EXPECT_EQ(names, std::vector<std::u16string>{std::u16string(31, u'n')});
}

// A cut must not leave half a surrogate pair at the end. The limits of 255 and 31 code units are
// both odd, so with two units per character they would fall inside a pair. The result is one unit
// shorter instead: 127 characters in 254 units for the title, 15 characters in 30 units for the
// name.
TEST(Lookup, LongValuesAreCutBetweenWholeCharacters)
{
    QString emoji; // 200 characters of two code units each
    for (int i = 0; i < 200; ++i) {
        emoji += QStringLiteral("\U0001F3AC");
    }
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .addLiteral({}, dc("title"), "en", emoji)
                                           .addLiteral("_:cast-1", cast("role"), xDefault, "actor")
                                           .addLiteral("_:cast-1", cast("name"), xDefault, emoji)
                                           .build());
    std::u16string title;
    ASSERT_EQ(lookupLocalized(&store, LocalizedProperty::Title, u"en", title), LookupResult::Found);
    // QString::left counts UTF-16 code units, not characters, so 254 here means 127 whole emoji.
    EXPECT_EQ(title, u16(emoji.left(254)));
    std::vector<std::u16string> names;
    ASSERT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::Found);
    EXPECT_EQ(names, std::vector<std::u16string>{u16(emoji.left(30))});
}

// The index becomes the last part of the subject, in decimal and without padding, so index 7 on
// track 00dc reads "#track/00dc/7". The padded "/07" is stored before it, and a lookup that
// compared the numbers rather than the text would return "padded".
TEST(Lookup, CodecSettingsByDecimalIndex)
{
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .addLiteral("#track/00dc/0", track("codecSettings"), xDefault, "q=5")
                                           .addLiteral("#track/00dc/07", track("codecSettings"), xDefault, "padded")
                                           .addLiteral("#track/00dc/7", track("codecSettings"), xDefault, "b=2")
                                           .addLiteral("#track/00dc/255", track("codecSettings"), xDefault, "last")
                                           .build());
    const struct {
        unsigned index;
        const char16_t* expected;
    } rows[] = {{0, u"q=5"}, {7, u"b=2"}, {255, u"last"}};
    for (const auto& row : rows) {
        std::u16string value;
        EXPECT_EQ(lookupCodecSettings(&store, u"00dc", row.index, value), LookupResult::Found) << row.index;
        EXPECT_EQ(value, row.expected);
    }
    std::u16string value;
    // An index without a statement and a track without settings both give NotFound; neither falls
    // back to a neighbouring index or another track.
    EXPECT_EQ(lookupCodecSettings(&store, u"00dc", 1, value), LookupResult::NotFound);
    EXPECT_EQ(lookupCodecSettings(&store, u"01wb", 0, value), LookupResult::NotFound);
}

// --- numeric lookups

struct NumberCase {
    const char* label;
    const char* text;
    // An empty optional means that the text has no such part, as with the height in "720". A part
    // that is there but doesn't begin with a number is expected as 0 instead.
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> second;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c)
{
    return out << c.label;
}

// Stores the text as the given property of track 00dc and reads it back through the lookup passed
// in, so both pair lookups share these steps. Found is expected for every text, even an empty one
// or one without digits: a malformed number shows in the pair, never in the result.
NumberPair lookupNumbers(const char* localName, const char* text,
                         LookupResult (*lookupPair)(const StatementStore*, std::u16string_view, NumberPair&))
{
    const StatementStore store =
        parse(MetadataBlobBuilder().addLiteral("#track/00dc", track(localName), xDefault, text).build());
    NumberPair pair;
    EXPECT_EQ(lookupPair(&store, u"00dc", pair), LookupResult::Found);
    return pair;
}

class Resolution : public testing::TestWithParam<NumberCase> {};

TEST_P(Resolution, GivesWidthAndHeight)
{
    const NumberPair size = lookupNumbers("resolution", GetParam().text, lookupResolution);
    EXPECT_EQ(size.first, GetParam().first);
    EXPECT_EQ(size.second, GetParam().second);
}

// The text is split at lower-case "x", where a run counts as one separator, leading ones are
// skipped and a third part is ignored. In each part, leading white space is skipped and digits are
// read up to the first other character. A number is first limited to 32 bits and then reduced to
// its low 16: 66256 is 65536 + 720 and gives 720, while 99999999999 becomes 4294967295 and then
// 0xFFFF.
INSTANTIATE_TEST_SUITE_P(Lookup, Resolution,
                         testing::Values(NumberCase{"WidthByHeight", "720x576", 720, 576},
                                         NumberCase{"WidthAlone", "720", 720, {}},
                                         NumberCase{"TrailingX", "720x", 720, {}},
                                         NumberCase{"RunsAndLeadingX", "xx1920xxx1080x7", 1920, 1080},
                                         NumberCase{"WhiteSpaceAndTrailingText", " 640 pt x\t480i", 640, 480},
                                         NumberCase{"UpperCaseXDoesNotSplit", "720X576", 720, {}},
                                         NumberCase{"NoDigits", "wide x tall", 0, 0},
                                         NumberCase{"SignIsNotADigit", "-5x+6", 0, 0}, NumberCase{"Empty", "", {}, {}},
                                         NumberCase{"Above65535KeepsLow16Bits", "66256x131648", 720, 576},
                                         NumberCase{"Beyond32BitsCountsAsLargest", "99999999999x1", 0xFFFF, 1}),
                         [](const auto& row) { return std::string(row.param.label); });

class FramePeriod : public testing::TestWithParam<NumberCase> {};

TEST_P(FramePeriod, GivesDividendAndDivisor)
{
    const NumberPair period = lookupNumbers("framePeriod", GetParam().text, lookupFramePeriod);
    EXPECT_EQ(period.first, GetParam().first);
    EXPECT_EQ(period.second, GetParam().second);
}

// Splitting works as for the resolution, but the numbers keep their full 32 bits: 65536 stays
// 65536, where a resolution would reduce it to 0. One above the largest value, 4294967296, is held
// at 4294967295 and doesn't wrap round to 0.
INSTANTIATE_TEST_SUITE_P(Lookup, FramePeriod,
                         testing::Values(NumberCase{"TwentyFive", "25x1", 25, 1},
                                         NumberCase{"Ntsc", "30000x1001", 30000, 1001},
                                         NumberCase{"Full32Bits", "4294967295x65536", 4294967295u, 65536},
                                         NumberCase{"Beyond32BitsCountsAsLargest", "4294967296x1", 4294967295u, 1},
                                         NumberCase{"DividendAlone", "24", 24, {}}),
                         [](const auto& row) { return std::string(row.param.label); });

// The runtime follows the same digit rules with a single output: a leading blank and a trailing
// "s" do no harm, and 360000 shows that nothing is reduced to 16 bits.
TEST(Lookup, RuntimeIsOneNumberOfSeconds)
{
    const struct {
        const char* text;
        std::uint32_t seconds;
    } rows[] = {{"5400", 5400}, {" 3725s", 3725}, {"360000", 360000}, {"abc", 0}, {"4294967296", 4294967295u}};
    for (const auto& row : rows) {
        const StatementStore store =
            parse(MetadataBlobBuilder().addLiteral("#track/00dc", track("runtime"), xDefault, row.text).build());
        // Set again for each row, so no result can carry over from the row before. For "abc" it
        // also shows that a text without digits writes 0 and does not leave the output as it was.
        std::uint32_t seconds = 7;
        EXPECT_EQ(lookupRuntime(&store, u"00dc", seconds), LookupResult::Found) << row.text;
        EXPECT_EQ(seconds, row.seconds) << row.text;
    }
}

// --- cast

MetadataBlobBuilder& addMember(MetadataBlobBuilder& builder, int number, const QString& role, const QString& name)
{
    // The role and the name of a member are separate statements, tied together only by this shared
    // subject, so each member needs a number of its own.
    const QString subject = QStringLiteral("_:cast-%1").arg(number);
    return builder.addLiteral(subject, cast("role"), xDefault, role).addLiteral(subject, cast("name"), xDefault, name);
}

TEST(Cast, NamesOfARoleInStatementOrder)
{
    MetadataBlobBuilder builder;
    addMember(builder, 1, "actor", "Tomas Berg");
    addMember(builder, 2, "director", "Ana Lind");
    addMember(builder, 3, "actor", "Mira Holm");
    const StatementStore store = parse(builder.build());

    std::vector<std::u16string> names;
    EXPECT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::Found);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Tomas Berg", u"Mira Holm"}));
    // Cleared between calls so that each check sees the names of one role only. Before the last
    // call this matters most: with "Ana Lind" still in the list, the test couldn't show that a
    // failed lookup adds nothing.
    names.clear();
    EXPECT_EQ(lookupCast(&store, u"director", 128, names), LookupResult::Found);
    EXPECT_EQ(names, std::vector<std::u16string>{u"Ana Lind"});
    names.clear();
    EXPECT_EQ(lookupCast(&store, u"producer", 128, names), LookupResult::NotFound);
    EXPECT_TRUE(names.empty());
}

TEST(Cast, OrderFollowsTheRoleStatements)
{
    // Names listed before the roles: the roles decide the order.
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .addLiteral("_:cast-2", cast("name"), xDefault, "Second")
                                           .addLiteral("_:cast-1", cast("name"), xDefault, "First")
                                           .addLiteral("_:cast-1", cast("role"), xDefault, "actor")
                                           .addLiteral("_:cast-2", cast("role"), xDefault, "actor")
                                           .build());
    std::vector<std::u16string> names;
    EXPECT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::Found);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"First", u"Second"}));
}

// Role predicates match by prefix too, so "roleExtra" counts as a role statement. It is stored
// first and its member must come first; visiting exact "role" statements before longer ones would
// put "Second" ahead.
TEST(Cast, OrderFollowsTheRoleStatementsWhateverTheirPredicate)
{
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .addLiteral("_:cast-1", cast("roleExtra"), xDefault, "actor")
                                           .addLiteral("_:cast-1", cast("name"), xDefault, "First")
                                           .addLiteral("_:cast-2", cast("role"), xDefault, "actor")
                                           .addLiteral("_:cast-2", cast("name"), xDefault, "Second")
                                           .build());
    std::vector<std::u16string> names;
    EXPECT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::Found);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"First", u"Second"}));
}

// With 130 matching members and a maximum of 128, the first 128 in stored order are kept and the
// last two dropped. The result is still Found, so a caller can tell a full list only by its size.
TEST(Cast, StopsAtTheMaximum)
{
    MetadataBlobBuilder builder;
    for (int i = 1; i <= 130; ++i) {
        addMember(builder, i, "actor", QStringLiteral("Actor %1").arg(i));
    }
    const StatementStore store = parse(builder.build());
    std::vector<std::u16string> names;
    EXPECT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::Found);
    // Must be an ASSERT: it ends the test on a wrong size, before front() and back() are called on
    // a list that might be empty.
    ASSERT_EQ(names.size(), 128u);
    EXPECT_EQ(names.front(), u"Actor 1");
    EXPECT_EQ(names.back(), u"Actor 128");
}

// A member is listed only if its role statement has a subject and that subject has a name in the
// default language. The others are passed over without ending the search, so member 3 is still
// reached and the result is Found.
TEST(Cast, MembersWithoutAUsableNameAreSkipped)
{
    MetadataBlobBuilder builder;
    builder.addLiteral("_:cast-1", cast("role"), xDefault, "actor"); // no name at all
    builder.addLiteral("_:cast-2", cast("role"), xDefault, "actor"); // name only in English
    builder.addLiteral("_:cast-2", cast("name"), "en", "English Only");
    // This role and the name after it both lack a subject, and must not be paired with each other
    // on the strength of that.
    builder.addLiteral({}, cast("role"), xDefault, "actor"); // no subject
    builder.addLiteral({}, cast("name"), xDefault, "Nobody");
    addMember(builder, 3, "actors", "Prefix Match"); // "actors" begins with "actor"
    // The role text is matched by prefix in the same direction as predicates: the stored role may
    // be longer than the requested one, but not shorter.
    addMember(builder, 4, "act", "Too Short");
    const StatementStore store = parse(builder.build());
    std::vector<std::u16string> names;
    EXPECT_EQ(lookupCast(&store, u"actor", 128, names), LookupResult::Found);
    EXPECT_EQ(names, std::vector<std::u16string>{u"Prefix Match"});
}

} // namespace
