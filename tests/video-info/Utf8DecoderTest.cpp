/*
 * Runs a table of byte sequences through decodeUtf8() and compares the UTF-16 text with the
 * expected one. Each row is one parameter of the suite and becomes a test of its own, named by its
 * label. The shared body also checks that no row gives more code units than it has bytes.
 */
#include "video-info/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quor::videoinfo::decodeUtf8;

struct Utf8Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    std::vector<unsigned char> bytes;
    std::u16string expected;
};

// GoogleTest prints a failing parameter with this; without it the struct would appear as a dump of
// its bytes.
std::ostream& operator<<(std::ostream& out, const Utf8Case& c)
{
    return out << c.label;
}

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesTheCodeUnits)
{
    const Utf8Case& c = GetParam();
    // For the empty row data() may be null, with a length of 0.
    const std::u16string decoded = decodeUtf8(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(decoded, c.expected);
    EXPECT_LE(decoded.size(), c.bytes.size());
}

// U+FFFD stands for each broken sequence.
const std::u16string bad(1, u'\xFFFD');

// One U+FFFD replaces a whole broken sequence, not each of its bytes: F4 90 80 80 gives a single
// one. A byte that breaks a sequence is read again, so the A after E2 82 survives.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8Decoding,
    testing::Values(Utf8Case{"Empty", {}, u""}, Utf8Case{"Ascii", {'7', '2', '0'}, u"720"},
                    Utf8Case{"TwoBytes", {0xC3, 0xA9}, u"\u00E9"},
                    Utf8Case{"ThreeBytes", {0xE2, 0x82, 0xAC}, u"\u20AC"},
                    // U+1F3AC: (0x1F3AC - 0x10000) >> 10 | 0xD800, then 0x3AC | 0xDC00.
                    Utf8Case{"AboveFFFFBecomesAPair", {0xF0, 0x9F, 0x8E, 0xAC}, u"\xD83C\xDFAC"},
                    Utf8Case{"HighestCodePoint", {0xF4, 0x8F, 0xBF, 0xBF}, u"\xDBFF\xDFFF"},
                    Utf8Case{"ByteOrderMarkAtTheStartIsDropped", {0xEF, 0xBB, 0xBF, 'H', 'i'}, u"Hi"},
                    Utf8Case{"ByteOrderMarkAloneGivesNothing", {0xEF, 0xBB, 0xBF}, u""},
                    Utf8Case{"ByteOrderMarkFurtherInIsKept", {'H', 0xEF, 0xBB, 0xBF}, u"H\uFEFF"},
                    Utf8Case{"OverlongFormIsAccepted", {0xC1, 0x81}, u"A"},
                    Utf8Case{"EncodedSurrogateIsAccepted", {0xED, 0xA0, 0x80}, u"\xD800"},
                    Utf8Case{"StrayContinuationByte", {'a', 0x80, 'b'}, u"a" + bad + u"b"},
                    Utf8Case{"LeadByteF8", {0xF8, 'b'}, bad + u"b"}, Utf8Case{"LeadByteFF", {0xFF}, bad},
                    Utf8Case{"ContinuationOutsideRange", {0xE2, 0x82, 'A', 'B'}, bad + u"AB"},
                    Utf8Case{"SequenceCutByTheEnd", {'a', 0xE2, 0x82}, u"a" + bad},
                    Utf8Case{"FourByteLeadAtTheEnd", {0xF0}, bad},
                    Utf8Case{"AboveTenFFFF", {0xF4, 0x90, 0x80, 0x80, 'z'}, bad + u"z"},
                    Utf8Case{"AboveTenFFFFFromF7", {0xF7, 0xBF, 0xBF, 0xBF}, bad}),
    [](const testing::TestParamInfo<Utf8Case>& row) { return std::string(row.param.label); });

} // namespace
