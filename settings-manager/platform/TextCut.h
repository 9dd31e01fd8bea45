#pragma once

#include <cstddef>
#include <string_view>

// Where a text that has to fit a length is cut: never inside a character.
// Each answers the length to keep, at most the one asked for, shorter only by
// the start of a character that the cut would split. Malformed text (a lone
// surrogate, a stray continuation byte) is cut where it is asked to be.
namespace quor::platform {

// UTF-16: `maxUnits` code units, one fewer when the last of them is the high
// half of a surrogate pair whose low half would be cut off.
constexpr std::size_t utf16CutLength(std::u16string_view text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits) {
        return text.size();
    }
    const bool splitsPair = maxUnits > 0 && text[maxUnits - 1] >= 0xD800 && text[maxUnits - 1] <= 0xDBFF &&
                            text[maxUnits] >= 0xDC00 && text[maxUnits] <= 0xDFFF;
    return splitsPair ? maxUnits - 1 : maxUnits;
}

// UTF-8: `maxBytes` bytes, fewer when they end inside a sequence of two to
// four bytes whose lead byte is among them: the cut then comes before that
// lead byte.
constexpr std::size_t utf8CutLength(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return text.size();
    }
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const auto continues = [&byte](std::size_t at) { return (byte(at) & 0xC0) == 0x80; };
    if (!continues(maxBytes)) {
        return maxBytes;
    }
    // The lead byte of the sequence that the first byte left out continues.
    std::size_t lead = maxBytes;
    while (lead > 0 && maxBytes - lead < 3 && continues(lead)) {
        --lead;
    }
    const unsigned char first = byte(lead);
    const std::size_t length = (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    return length > maxBytes - lead ? lead : maxBytes;
}

} // namespace quor::platform
