#pragma once

#include <cstddef>
#include <string>

namespace quor::videoinfo {

// Decodes one UTF-8 text of a metadata blob into UTF-16.
//
// - A byte order mark (EF BB BF) at the very start is dropped; one further in
//   is kept as U+FEFF.
// - Lead bytes C0-DF, E0-EF and F0-F7 start sequences of two, three and four
//   bytes; overlong forms and encoded surrogates are accepted as they come.
// - Code points above U+FFFF become a surrogate pair.
// - Invalid input never stops the decoding: a stray continuation byte, an
//   F8-FF lead, a continuation byte outside 80-BF, a sequence cut off by the
//   end of the text and a code point above U+10FFFF each become one U+FFFD,
//   and decoding goes on after the bytes that formed the broken sequence so
//   far. Valid text around a broken byte therefore stays readable, and a
//   broken text can never equal or begin with a valid property name.
//
// The result never has more code units than the text has bytes.
std::u16string decodeUtf8(const unsigned char* bytes, std::size_t length);

} // namespace quor::videoinfo
