#pragma once

#include <string>
#include <string_view>

namespace quor::bridge {

// `text` as valid UTF-8 for the bus: each byte that does not start a valid
// sequence (a stray continuation byte, an overlong form, a surrogate, a code
// point above U+10FFFF, a truncated sequence) becomes U+FFFD, and NUL is
// dropped. Valid text comes back unchanged.
std::string validUtf8(std::string_view text);

// The first `maxCharacters` code points of validUtf8(text), cut between
// whole sequences. Reads `text` only as far as those code points go (with the
// NULs dropped among them, which count for none), so a huge text costs no
// more than a short one.
std::string boundedUtf8(std::string_view text, std::size_t maxCharacters);

} // namespace quor::bridge
