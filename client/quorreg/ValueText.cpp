/*
 * Converts registry values between their stored bytes and the text a user types or reads. On the
 * way in, parseTypeName finds the type in a constant table and dataFromArgument builds the bytes
 * for it. On the way out, dataForDisplay picks a reading by type and falls back to plain hex
 * digits when the bytes do not have the form that type needs. No state is kept between calls. The
 * converters to bytes report bad input by returning false, and their output may then be partly
 * filled, so callers must not use it.
 */
#include "quorreg/ValueText.h"

#include "quorreg/KeyPath.h"

#include <array>
#include <cstdio>

namespace quor::quorreg {

using platform::ValueType;

namespace {

struct TypeEntry {
    std::uint32_t number;
    std::string_view name;
    bool writable; // accepted by "add /t"
};

// typeName searches all rows, parseTypeName only the writable ones, so REG_LINK can be shown but
// not entered. A type number without a row is displayed by its number.
constexpr std::array<TypeEntry, 12> typeTable{{
    {0, "REG_NONE", true},
    {1, "REG_SZ", true},
    {2, "REG_EXPAND_SZ", true},
    {3, "REG_BINARY", true},
    {4, "REG_DWORD", true},
    {5, "REG_DWORD_BIG_ENDIAN", false},
    {6, "REG_LINK", false},
    {7, "REG_MULTI_SZ", true},
    {8, "REG_RESOURCE_LIST", false},
    {9, "REG_FULL_RESOURCE_DESCRIPTOR", false},
    {10, "REG_RESOURCE_REQUIREMENTS_LIST", false},
    {11, "REG_QWORD", true},
}};

// Reads digits left to right and refuses a value above `maximum`. Signs, spaces and empty text are
// refused too, and `result` is written only on success.
bool parseUnsigned(std::string_view text, std::uint64_t maximum, std::uint64_t& result)
{
    unsigned base = 10;
    // The prefix counts only when something follows it: "0x" alone stays decimal and fails at the
    // 'x'. A plain leading zero does not mean octal, so "010" is ten.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return false;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        // Tested before multiplying, so the arithmetic cannot wrap. With the maximum 4294967295
        // and value 429496729, a next digit 5 gives the limit 429496729 and passes; a 6 gives
        // 429496728 and is refused.
        if (value > (maximum - digit) / base) {
            return false;
        }
        value = value * base + digit;
    }
    result = value;
    return true;
}

// Takes the digits in pairs, high half first: "1aF0" becomes 1A F0. Empty text succeeds with empty
// data.
bool bytesFromHexDigits(std::string_view text, std::vector<std::uint8_t>& data)
{
    if (text.size() % 2 != 0) {
        return false;
    }
    data.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigitValue(text[i]);
        const int low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        data.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

// Appends the text as UTF-16, low byte first, plus a two-byte terminator. It does not clear
// `data`, because multiStringBytes calls it once per string to build up the list.
void appendUtf16(std::string_view utf8, std::vector<std::uint8_t>& data)
{
    for (char16_t unit : platform::utf8ToUtf16(utf8)) {
        data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
}

// Writes the strings one after another, with a zero unit after each and one more to close the
// list: a\0b becomes 61 00 00 00 62 00 00 00 00 00.
bool multiStringBytes(std::string_view text, std::vector<std::uint8_t>& data, std::string& error)
{
    data.clear();
    constexpr std::string_view separator = "\\0";
    // One trailing separator is optional, so a\0 equals a. Only one is removed: a\0\0 still has an
    // empty item and is refused, as is a lone \0. Text that is empty from the start is the empty
    // list, stored as a single zero unit.
    if (text.ends_with(separator)) {
        text.remove_suffix(separator.size());
    } else if (text.empty()) {
        data = {0, 0};
        return true;
    }
    for (;;) {
        const std::size_t end = text.find(separator);
        const std::string_view item = text.substr(0, end);
        if (item.empty()) {
            // An empty string would end the list early.
            error = "REG_MULTI_SZ data cannot contain an empty string";
            return false;
        }
        appendUtf16(item, data);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + separator.size());
    }
    // The terminator of the list itself, after that of the last string.
    data.push_back(0);
    data.push_back(0);
    return true;
}

std::string upperHex(const std::vector<std::uint8_t>& data)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

std::string numberText(std::uint64_t value)
{
    // Large enough for the longest result: "0x", 16 digits and the terminator.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Goes from the last byte to the first, so the last one ends up most significant: 10 27 00 00
// gives 0x2710. The callers check the size; more than eight bytes would push the top ones out.
std::uint64_t littleEndian(const std::vector<std::uint8_t>& data)
{
    std::uint64_t value = 0;
    for (std::size_t i = data.size(); i-- > 0;) {
        value = (value << 8) | data[i];
    }
    return value;
}

// The strings of REG_MULTI_SZ data joined by "\0"; false when not UTF-16.
bool multiStringText(const std::vector<std::uint8_t>& data, std::string& text)
{
    if (data.size() % 2 != 0) {
        return false;
    }
    std::u16string units;
    for (std::size_t i = 0; i < data.size(); i += 2) {
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    // Drops the terminators of the last string and of the list, however many there are, so that
    // they do not show as empty strings at the end.
    while (!units.empty() && units.back() == 0) {
        units.pop_back();
    }
    text.clear();
    std::size_t start = 0;
    // Zeros left inside the text separate strings, and an empty string between two others stays
    // visible as two separators in a row. After the last item `start` lies beyond the size, which
    // ends the loop.
    while (start <= units.size()) {
        std::size_t end = units.find(char16_t{0}, start);
        if (end == std::u16string::npos) {
            end = units.size();
        }
        std::string item;
        if (!platform::utf16ToUtf8(std::u16string_view(units).substr(start, end - start), item)) {
            return false;
        }
        if (start != 0) {
            text += "\\0";
        }
        text += item;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string typeName(ValueType type)
{
    const auto number = static_cast<std::uint32_t>(type);
    for (const TypeEntry& entry : typeTable) {
        if (entry.number == number) {
            return std::string(entry.name);
        }
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "(type 0x%x)", number);
    return buffer;
}

// Leaves `type` unchanged when the name is unknown or belongs to a type that is not writable.
bool parseTypeName(std::string_view name, ValueType& type)
{
    for (const TypeEntry& entry : typeTable) {
        if (entry.writable && sameName(name, entry.name)) {
            type = static_cast<ValueType>(entry.number);
            return true;
        }
    }
    return false;
}

bool dataFromArgument(ValueType type, const std::optional<std::string>& argument, std::vector<std::uint8_t>& data,
                      std::string& error)
{
    const std::string_view text = argument ? std::string_view(*argument) : std::string_view{};
    if (!isUtf8(text)) {
        error = "the data is not UTF-8 text";
        return false;
    }
    switch (type) {
    case ValueType::String:
    case ValueType::ExpandString:
        data = platform::stringBytes(text);
        return true;
    case ValueType::MultiString:
        return multiStringBytes(text, data, error);
    case ValueType::Dword:
    case ValueType::Qword: {
        const bool dword = type == ValueType::Dword;
        std::uint64_t number = 0;
        // Only a missing argument leaves the number at 0. An argument that is present but empty
        // goes to parseUnsigned and is refused.
        if (argument && !parseUnsigned(text, dword ? 0xFFFFFFFFull : ~0ull, number)) {
            error = "'" + *argument + "' is not a " + (dword ? "REG_DWORD" : "REG_QWORD") +
                    " number (decimal or 0x hex, " + (dword ? "32" : "64") + " bits)";
            return false;
        }
        data.clear();
        // Stores the number low byte first, the order littleEndian reads back: 258 as a REG_DWORD
        // is 02 01 00 00.
        for (int i = 0; i < (dword ? 4 : 8); ++i) {
            data.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
        }
        return true;
    }
    // REG_BINARY and REG_NONE arrive here, as does any other type without a case above. No
    // argument reads as empty text and gives empty data.
    default:
        if (!bytesFromHexDigits(text, data)) {
            error = "'" + std::string(text) + "' is not an even count of hex digits";
            return false;
        }
        return true;
    }
}

// The stored type is only a claim about the data, so each reading first checks the bytes. A failed
// check leaves the switch and ends at the hex digits: a REG_DWORD of three bytes 01 02 03 shows as
// 010203.
std::string dataForDisplay(const platform::Value& value)
{
    std::string text;
    switch (value.type) {
    case ValueType::String:
    case ValueType::ExpandString:
        if (cleanStringBytes(value.data, text)) {
            return text;
        }
        break;
    case ValueType::MultiString:
        if (multiStringText(value.data, text)) {
            return text;
        }
        break;
    case ValueType::Dword:
        if (value.data.size() == 4) {
            return numberText(littleEndian(value.data));
        }
        break;
    case ValueType::DwordBigEndian:
        if (value.data.size() == 4) {
            // Reversing the bytes lets the same reader serve: 00 00 01 00 becomes 00 01 00 00 and
            // shows as 0x100.
            return numberText(littleEndian({value.data.rbegin(), value.data.rend()}));
        }
        break;
    case ValueType::Qword:
        if (value.data.size() == 8) {
            return numberText(littleEndian(value.data));
        }
        break;
    default:
        break;
    }
    return upperHex(value.data);
}

std::string printable(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F are the UTF-8 sequences C2 80 to C2 9F.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        // Steps to the second byte of the pair, so that C2 85 comes out as the one escape \x85 and
        // the C2 is not written on its own.
        if (c1) {
            byte = static_cast<unsigned char>(text[++i]);
        }
        // Bytes from 0x80 up outside such a pair pass through unchanged, which keeps other UTF-8
        // characters whole.
        if (c1 || byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// 41 00 00 00 passes as "A" and 00 00 as the empty string. Empty data, an odd size, a missing
// terminator or a zero unit before the end fails, and dataForDisplay then shows hex, so no stored
// byte goes unnoticed.
bool cleanStringBytes(const std::vector<std::uint8_t>& bytes, std::string& utf8)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const bool terminator = bytes[i] == 0 && bytes[i + 1] == 0;
        // A unit must be zero exactly when it is the last one; this one comparison catches both an
        // early and a missing terminator.
        if (terminator != (i + 2 == bytes.size())) {
            return false;
        }
    }
    return platform::stringFromBytes(bytes, utf8);
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace quor::quorreg
