/*
 * Turns arbitrary bytes into valid UTF-8 in one forward pass. Both public functions share a loop
 * that asks sequenceLength() about the current position, then copies the whole sequence or writes
 * a replacement. They differ only in how many code points they allow.
 */
#include "bridge/Utf8Text.h"

#include <algorithm>
#include <cstdint>

namespace quor::bridge {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid sequence at `at`, 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, lowest = 0x80, point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, lowest = 0x800, point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, lowest = 0x10000, point = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop below, which would otherwise read continuation bytes past the end
    // of `text`.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // `lowest` refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    return point < lowest || point > 0x10FFFF || surrogate ? 0 : length;
}

// validUtf8(text) up to its first `maxCharacters` code points. A dropped NUL
// is no code point, so it costs none of them.
std::string validPrefix(std::string_view text, std::size_t maxCharacters)
{
    std::string result;
    result.reserve(std::min(text.size(), 4 * maxCharacters));
    std::size_t at = 0;
    for (std::size_t count = 0; count < maxCharacters && at < text.size();) {
        if (text[at] == '\0') {
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            result += kReplacement;
            // Skips one byte only, so what follows a broken lead is kept: E2 41 gives U+FFFD and
            // "A".
            ++at;
        } else {
            result.append(text.substr(at, length));
            at += length;
        }
        ++count;
    }
    return result;
}

} // namespace

std::string validUtf8(std::string_view text)
{
    // Each code point uses up at least one byte, so this limit never cuts the text.
    return validPrefix(text, text.size());
}

std::string boundedUtf8(std::string_view text, std::size_t maxCharacters)
{
    return validPrefix(text, maxCharacters);
}

} // namespace quor::bridge
