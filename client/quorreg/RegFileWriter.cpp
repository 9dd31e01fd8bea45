/*
 * Builds the text of a .reg file key by key in text_, which starts with the header and a blank
 * line. addKey() collects the key line, the class comment and the values; appendValue() chooses
 * between the quoted, dword and hex forms by type and content, and appendHex() writes and folds
 * the bytes of the last. RegFileReader reads the result back.
 */
#include "quorreg/RegFileWriter.h"

#include "quorreg/ValueText.h"

#include <cstdio>

namespace quor::quorreg {

using platform::ValueType;

namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr std::size_t lineWidth = 80; // folded hex lines stay within this, "\" included

bool fitsOnALine(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// "text" with \ and " escaped, in quotes.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

} // namespace

RegFileWriter::RegFileWriter()
{
    text_ = "REGEDIT4";
    text_ += lineEnd;
    text_ += lineEnd;
}

bool RegFileWriter::addKey(const KeyPath& key, std::string_view className,
                           const std::vector<platform::NamedValue>& values, std::string& error)
{
    const std::string keyName = fullKeyName(key);
    if (!fitsOnALine(keyName) || !fitsOnALine(className)) {
        error = "the name or class of key " + keyName + " holds a line break, which a .reg file cannot carry";
        return false;
    }
    // Appended to text_ only once the whole key has succeeded, so a bad value name leaves no
    // half-written key.
    std::string block = "[" + keyName + "]";
    block += lineEnd;
    if (!className.empty()) {
        block += ";@class=" + quoted(className);
        block += lineEnd;
    }
    for (const platform::NamedValue& value : values) {
        if (!fitsOnALine(value.name)) {
            error = "the name of a value of " + keyName + " holds a line break, which a .reg file cannot carry";
            return false;
        }
        appendValue(block, value);
        block += lineEnd;
    }
    block += lineEnd;
    text_ += block;
    return true;
}

void RegFileWriter::appendValue(std::string& out, const platform::NamedValue& value)
{
    // The column is counted from here, as out already holds the earlier lines of the block.
    const std::size_t lineStart = out.size();
    out += value.name.empty() ? std::string("@") : quoted(value.name);
    out += '=';
    const std::vector<std::uint8_t>& data = value.value.data;
    std::string text;
    // A string that is not clean or holds a line break falls through to hex(N) instead of failing
    // the key.
    if (value.value.type == ValueType::String && cleanStringBytes(data, text) && fitsOnALine(text)) {
        out += quoted(text);
        return;
    }
    if (value.value.type == ValueType::Dword && data.size() == 4) {
        char digits[16];
        // The bytes are stored lowest first and written highest first: 2a 00 00 00 gives
        // dword:0000002a.
        std::snprintf(digits, sizeof digits, "dword:%02x%02x%02x%02x", data[3], data[2], data[1], data[0]);
        out += digits;
        return;
    }
    if (value.value.type == ValueType::Binary) {
        out += "hex:";
    } else {
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.value.type));
        out += prefix;
    }
    appendHex(out, out.size() - lineStart, data);
}

void RegFileWriter::appendHex(std::string& out, std::size_t column, const std::vector<std::uint8_t>& data)
{
    static constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < data.size(); ++i) {
        const bool last = i + 1 == data.size();
        // "xx," and room for the "\" that may end the line.
        const std::size_t width = last ? 2 : 4;
        // After "Blob"=hex: the column is 11; 22 bytes bring it to 77, and as 77 + 4 > 80 the next
        // goes on a new line, unless it is the last: 77 + 2 fits. The first byte stays beside the
        // name however long that is.
        if (i > 0 && column + width > lineWidth) {
            out += '\\';
            out += lineEnd;
            out += "  ";
            column = 2;
        }
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
        column += 2;
        if (!last) {
            out += ',';
            ++column;
        }
    }
}

} // namespace quor::quorreg
