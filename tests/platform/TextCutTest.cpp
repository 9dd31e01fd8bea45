// Where texts are cut to a length: between whole characters, in UTF-16 and
// in UTF-8.

#include "platform/TextCut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quor::platform::utf16CutLength;
using quor::platform::utf8CutLength;

// Runs two tables of texts through utf16CutLength and utf8CutLength and compares the length each
// returns with the expected one. A row flows from its table through GetParam() into the one test
// body of its suite, and its label becomes the test's name, so labels must stay unique within a
// suite and hold only characters valid in a test name. Limits and results count UTF-16 units or
// bytes, not characters.
struct Utf16Row {
    const char* label;
    std::u16string text;
    std::size_t maxUnits;
    std::size_t kept;
};

class Utf16Cut : public ::testing::TestWithParam<Utf16Row> {};

TEST_P(Utf16Cut, KeepsWholeCodePoints)
{
    const Utf16Row& row = GetParam();
    EXPECT_EQ(utf16CutLength(row.text, row.maxUnits), row.kept);
}

// Lies above U+FFFF, so UTF-16 stores it as a high and a low surrogate; a cut between the two
// would leave half a character.
const std::u16string film = u"\U0001F3AC"; // two units

std::u16string repeated(const std::u16string& piece, int times)
{
    std::u16string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// A limit inside a pair drops the whole pair: 200 emoji are 400 units, 255 falls inside the 128th,
// and 127 whole ones make 254. A lone surrogate has no partner to lose, so the cut stays where
// asked.
INSTANTIATE_TEST_SUITE_P(TextCut, Utf16Cut,
                         ::testing::Values(Utf16Row{"ShorterStays", u"Voyage", 10, 6},
                                           Utf16Row{"ExactStays", u"Voyage", 6, 6},
                                           Utf16Row{"BasicPlaneCutWhereAsked", u"Voyage", 3, 3},
                                           Utf16Row{"PairKeptWhole", u"a" + film + u"b", 3, 3},
                                           Utf16Row{"PairThatWouldBeSplitLeftOut", u"a" + film + u"b", 2, 1},
                                           Utf16Row{"TwoHundredEmojiAt255", repeated(film, 200), 255, 254},
                                           Utf16Row{"LoneHighSurrogateCutWhereAsked", u"ab\xD83Dz", 3, 3},
                                           Utf16Row{"LoneLowSurrogateCutWhereAsked", u"a\xDC00z", 2, 2},
                                           Utf16Row{"Nothing", u"abc", 0, 0}, Utf16Row{"Empty", u"", 5, 0}),
                         [](const auto& row) { return std::string(row.param.label); });

struct Utf8Row {
    const char* label;
    std::string text;
    std::size_t maxBytes;
    std::size_t kept;
};

class Utf8Cut : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8Cut, KeepsWholeSequences)
{
    const Utf8Row& row = GetParam();
    EXPECT_EQ(utf8CutLength(row.text, row.maxBytes), row.kept);
}

// A limit inside a sequence moves back to its lead byte: "a" plus four bytes cut at 4 keeps 1.
// Continuation bytes beyond a complete sequence belong to none, so the cut at 5 after a four-byte
// character stays at 5.
INSTANTIATE_TEST_SUITE_P(
    TextCut, Utf8Cut,
    ::testing::Values(Utf8Row{"ShorterStays", "Voyage", 10, 6}, Utf8Row{"AsciiCutWhereAsked", "Voyage", 3, 3},
                      Utf8Row{"TwoByteKeptWhole", "a\xC3\xA9z", 3, 3},
                      Utf8Row{"TwoByteThatWouldBeSplitLeftOut", "a\xC3\xA9z", 2, 1},
                      Utf8Row{"ThreeByteAfterItsLead", "a\xE6\x97\x85z", 2, 1},
                      Utf8Row{"ThreeByteBeforeItsLastByte", "a\xE6\x97\x85z", 3, 1},
                      Utf8Row{"FourByteBeforeItsLastByte", "a\xF0\x9F\x8E\xACz", 4, 1},
                      Utf8Row{"FourByteKeptWhole", "a\xF0\x9F\x8E\xACz", 5, 5},
                      Utf8Row{"FirstCharacterSplit", "\xC3\xA9", 1, 0},
                      Utf8Row{"StrayContinuationBytesCutWhereAsked", "abc\x80\x80\x80\x80", 4, 4},
                      Utf8Row{"OverlongRunOfContinuationBytesCutWhereAsked", "\xF0\x9F\x8E\xAC\xAC\xAC", 5, 5},
                      Utf8Row{"Nothing", "abc", 0, 0}),
    [](const auto& row) { return std::string(row.param.label); });

} // namespace
