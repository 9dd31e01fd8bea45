/*
 * Turns UTF-8 into UTF-16 in one forward pass: each round reads a lead byte, gathers its
 * continuation bytes and emits a code point or one replacement character. Each round consumes at
 * least one byte, so the loop ends on any input.
 */
#include "video-info/Utf8Decoder.h"

#include <cstdint>

namespace quor::videoinfo {

namespace {

constexpr char16_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts and the payload bits it carries;
// 0 for a byte that cannot start a sequence.
std::size_t sequenceLength(unsigned char lead, std::uint32_t& payload)
{
    if (lead < 0x80) {
        payload = lead;
        return 1;
    }
    if (lead >= 0xC0 && lead <= 0xDF) {
        payload = lead & 0x1Fu;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        payload = lead & 0x0Fu;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF7) {
        payload = lead & 0x07u;
        return 4;
    }
    return 0;
}

void appendCodePoint(std::u16string& out, std::uint32_t codePoint)
{
    if (codePoint <= 0xFFFF) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    const std::uint32_t offset = codePoint - 0x10000;
    // U+1F600 has offset 0xF600 and becomes 0xD83D, 0xDE00. The low half can come from codePoint
    // itself, since subtracting 0x10000 leaves the lowest ten bits unchanged.
    out.push_back(static_cast<char16_t>((offset >> 10) | 0xD800));
    out.push_back(static_cast<char16_t>((codePoint & 0x3FF) | 0xDC00));
}

} // namespace

std::u16string decodeUtf8(const unsigned char* bytes, std::size_t length)
{
    std::u16string out;
    if (length == 0) {
        return out;
    }
    // Enough for any input: four bytes yield at most two units.
    out.reserve(length);
    std::size_t pos = 0;
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        pos = 3;
    }
    while (pos < length) {
        std::uint32_t codePoint = 0;
        const std::size_t needed = sequenceLength(bytes[pos], codePoint);
        if (needed == 0) {
            out.push_back(replacementCharacter);
            ++pos;
            continue;
        }
        std::size_t taken = 1;
        // The byte that breaks a sequence is not consumed, so it is read next as a lead: E2 82 41
        // gives U+FFFD, then "A".
        while (taken < needed && pos + taken < length && isContinuation(bytes[pos + taken])) {
            codePoint = (codePoint << 6) | (bytes[pos + taken] & 0x3Fu);
            ++taken;
        }
        pos += taken;
        if (taken < needed || codePoint > 0x10FFFF) {
            out.push_back(replacementCharacter);
        } else {
            appendCodePoint(out, codePoint);
        }
    }
    return out;
}

} // namespace quor::videoinfo
