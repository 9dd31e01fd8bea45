// The fuzz target of the plug-in's UTF-8 reading (client/mpv/Utf8Text.h). The
// input's first two bytes are a bound in characters, the rest a text as mpv
// could hand it over. The bounded reading has to be the unbounded one cut
// after that many code points, and the unbounded one valid UTF-8 without NUL
// that a second reading leaves as it is. A broken promise aborts, so
// libFuzzer (and the seed replay of the normal test run) reports it like a
// crash.

#include "bridge/Utf8Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* promise)
{
    if (!condition) {
        std::fprintf(stderr, "the plug-in's UTF-8 reading broke its promise: %s\n", promise);
        std::abort();
    }
}

// Strict UTF-8 as the bus takes it, decoded here without the plug-in's code:
// shortest forms, no surrogates, nothing above U+10FFFF.
bool isStrictUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || at + length > text.size()) {
            return false;
        }
        std::uint32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        const std::uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < lowest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

// The first `count` code points of valid UTF-8.
std::string firstCodePoints(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) {
            break;
        }
    }
    return text.substr(0, at);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::size_t bound = (data[0] | (std::size_t(data[1]) << 8)) % 2048;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::string whole = quor::bridge::validUtf8(text);
    check(isStrictUtf8(whole), "the text is valid UTF-8");
    check(whole.find('\0') == std::string::npos, "NUL is dropped");
    check(quor::bridge::validUtf8(whole) == whole, "valid text comes back unchanged");
    check(quor::bridge::boundedUtf8(text, bound) == firstCodePoints(whole, bound),
          "the bounded reading is the unbounded one cut after the bound");
    return 0;
}
