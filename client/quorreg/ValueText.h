#pragma once

// Registry values as text: type names, the data argument of "add" and the
// data column of "query".

#include "platform/registry/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::quorreg {

// "REG_SZ", "REG_DWORD", ...; "(type 0x1c)" for a number without a name.
std::string typeName(platform::ValueType type);

// The types "add" can write: REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY,
// REG_DWORD, REG_MULTI_SZ, REG_QWORD (any case).
bool parseTypeName(std::string_view name, platform::ValueType& type);

// Converts the data argument to the bytes stored for `type`; no argument
// means empty data (0 for the numbers). Strings are UTF-8; REG_MULTI_SZ
// separates its strings by the two characters "\0"; DWORD and QWORD take
// decimal or 0x hex; REG_BINARY and REG_NONE take an even count of hex digits.
// On failure `error` says why.
bool dataFromArgument(platform::ValueType type, const std::optional<std::string>& argument,
                      std::vector<std::uint8_t>& data, std::string& error);

// The data as "query" shows it: strings as text, numbers as 0x hex, anything
// else (and strings that are not text) as upper-case hex digits.
std::string dataForDisplay(const platform::Value& value);

// `text` with its control characters (U+0000 to U+001F and U+007F to U+009F)
// written as \xHH, so that a name or a string shows as what it holds and
// cannot act on the terminal.
std::string printable(std::string_view text);

// REG_SZ bytes that are exactly UTF-16 text with one terminator at the end.
bool cleanStringBytes(const std::vector<std::uint8_t>& bytes, std::string& utf8);

using platform::isUtf8;

// 0 to 15 for a hex digit of either case, -1 for anything else.
int hexDigitValue(char c);

} // namespace quor::quorreg
