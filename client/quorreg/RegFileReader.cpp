/*
 * Turns REGEDIT4 text into an ordered list of keys with their classes and values, without touching
 * the registry. read() joins folded physical lines into logical ones and hands those after the
 * header to readLine(), which picks a reader by the first characters. A key line appends an entry
 * to keys_, and class and value lines fill the last entry, so the order of lines matters. Refusals
 * go through fail(), whose false travels back up and stops the reading. After a failure keys_
 * still holds what was read before the bad line, so keys() is complete only when read() returned
 * true.
 */
#include "quorreg/RegFileReader.h"

#include "quorreg/ValueText.h"

#include "platform/TextCut.h"

#include <optional>

namespace quor::quorreg {

using platform::ValueType;

namespace {

constexpr std::string_view header = "REGEDIT4";
constexpr std::string_view classPrefix = ";@class=";

// The result is a view into the same text, not a copy. Only spaces and tabs go; a carriage return
// is left for read() to remove.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Blank text has to leave here, because substr() throws when it is given npos as the start.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

// 1 to `maxDigits` hex digits.
std::optional<std::uint32_t> hexNumber(std::string_view text, std::size_t maxDigits)
{
    // The length limit also prevents overflow: 8 digits of 4 bits just fill the 32 bits of the
    // result.
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // For "2a" the value goes from 0 to 2 and then to 2 * 16 + 10 = 42.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Reads a quoted string at the start of `text` and removes it from `text`.
// The only escapes are \\ and \".
bool takeQuoted(std::string_view& text, std::string& result, std::string& error)
{
    result.clear();
    // Starts at 1 because the callers have already seen the opening quote at position 0.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            // Checked on the whole string, since one character may span several bytes. Those bytes
            // are all 0x80 or above, so the loop cannot mistake one for a quote or a backslash.
            if (!isUtf8(result)) {
                error = "the string is not UTF-8 text";
                return false;
            }
            return true;
        }
        if (c == '\\') {
            // The test for the end comes first, so that text[i + 1] is not read past the line.
            if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
                error = "unknown escape in a string (only \\\\ and \\\" are allowed)";
                return false;
            }
            // Steps onto the escaped character, which is then appended without being tested as a
            // closing quote: a\"b gives a"b.
            ++i;
        }
        result += text[i];
    }
    error = "the string has no closing quote";
    return false;
}

} // namespace

bool RegFileReader::read(std::string_view text)
{
    // Clears what an earlier call left, so one reader can read several texts.
    keys_.clear();
    error_ = {};
    lineNumber_ = 0;
    classAllowed_ = false;
    // A UTF-8 byte order mark would make the comparison with the header fail.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::size_t next = 1; // number of the next physical line
    std::string logical;
    while (!text.empty()) {
        lineNumber_ = next;
        logical.clear();
        // Joins the folded lines of a value; the line number is the first one's.
        for (;;) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++next;
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            if (!logical.empty()) {
                line = trimmed(line);
            }
            const std::string_view content = trimmed(line);
            // A comment ending in a backslash does not swallow the line after it. A backslash at
            // the very end of the text has nothing to join, so it stays and the line's reader has
            // to judge it.
            const bool folded = !content.starts_with(';') && content.ends_with('\\') && !text.empty();
            logical += folded ? content.substr(0, content.size() - 1) : line;
            if (!folded) {
                break;
            }
        }
        if (lineNumber_ == 1) {
            if (trimmed(logical) != header) {
                return fail("not a REGEDIT4 file: the first line must be REGEDIT4");
            }
            continue;
        }
        if (!readLine(logical)) {
            return false;
        }
    }
    // Still 0 means that the loop did not run: the text was empty or held just the byte order
    // mark. Error lines count from 1.
    if (lineNumber_ == 0) {
        lineNumber_ = 1;
        return fail("the file is empty: the first line must be REGEDIT4");
    }
    return true;
}

bool RegFileReader::readLine(std::string_view line)
{
    line = trimmed(line);
    if (line.empty()) {
        return true;
    }
    // Must come before the test for comments, which would skip the class line because it starts
    // with ';' too.
    if (line.starts_with(classPrefix)) {
        return readClassLine(line.substr(classPrefix.size()));
    }
    if (line.starts_with(';')) {
        return true;
    }
    if (line.starts_with('[')) {
        return readKeyLine(line);
    }
    if (line.starts_with('"') || line.starts_with('@')) {
        return readValueLine(line);
    }
    return fail("expected [key], \"name\"=data, @=data or a ; comment");
}

bool RegFileReader::readKeyLine(std::string_view line)
{
    if (!line.ends_with(']')) {
        return fail("the key line has no closing ]");
    }
    // The line starts with '[' and ends with ']', so it has at least two characters and the length
    // cannot wrap below zero.
    std::string_view name = line.substr(1, line.size() - 2);
    RegFileKey key;
    if (name.starts_with('-')) {
        key.remove = true;
        name.remove_prefix(1);
    }
    if (!isUtf8(name)) {
        return fail("the key name is not UTF-8 text");
    }
    if (!parseKeyPath(name, key.key)) {
        return fail("'" + std::string(name) +
                    "' is not a key: expected HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE, "
                    "then \\path");
    }
    if (key.remove && key.key.path.empty()) {
        return fail("a whole hive cannot be deleted");
    }
    // The hive itself has no parts to measure; the loop would count its empty path as one level.
    if (!key.key.path.empty()) {
        std::size_t depth = 0;
        for (std::size_t start = 0; start != std::string::npos;) {
            const std::size_t end = key.key.path.find('\\', start);
            // For the last part end is npos, and substr() cuts the oversized length down to the
            // rest of the path.
            const std::string_view part = std::string_view(key.key.path).substr(start, end - start);
            // The limit counts UTF-16 units, not the UTF-8 bytes held here.
            if (platform::utf8ToUtf16(part).size() > platform::maxKeyNameLength) {
                return fail("the key name '" + std::string(part.substr(0, platform::utf8CutLength(part, 20))) +
                            "...' is longer than " + std::to_string(platform::maxKeyNameLength) + " characters");
            }
            ++depth;
            start = end == std::string::npos ? end : end + 1;
        }
        if (depth > platform::maxKeyDepth) {
            return fail("the key is " + std::to_string(depth) + " levels deep; the registry holds " +
                        std::to_string(platform::maxKeyDepth) + " at most");
        }
    }
    // Opens the place for a class line. Blank lines and comments leave it open; a class, a value
    // or a deletion line closes it.
    classAllowed_ = !key.remove;
    // A key named twice gets two entries, in file order; nothing is merged.
    keys_.push_back(std::move(key));
    return true;
}

bool RegFileReader::readClassLine(std::string_view line)
{
    // classAllowed_ is set only together with a new entry in keys_, so back() below has an
    // element.
    if (!classAllowed_) {
        return fail("a ;@class= line must follow the line of its key, before the values");
    }
    std::string error;
    // When the opening quote is missing, takeQuoted() is not called and error stays empty, so the
    // message then has no reason added.
    if (!line.starts_with('"') || !takeQuoted(line, keys_.back().className, error)) {
        return fail("the class must be a quoted string" + (error.empty() ? "" : ": " + error));
    }
    if (!trimmed(line).empty()) {
        return fail("unexpected text after the class");
    }
    classAllowed_ = false;
    return true;
}

bool RegFileReader::readValueLine(std::string_view line)
{
    if (keys_.empty()) {
        return fail("a value before the first [key] line");
    }
    if (keys_.back().remove) {
        return fail("a value below a key deletion [-...]");
    }
    RegFileValue value;
    std::string error;
    // '@' leaves the name empty, which means the default value; a quoted empty name gives the
    // same.
    if (line.starts_with('@')) {
        line.remove_prefix(1);
    } else if (!takeQuoted(line, value.name, error)) {
        return fail("bad value name: " + error);
    } else if (platform::utf8ToUtf16(value.name).size() > platform::maxValueNameLength) {
        return fail("the value name is longer than " + std::to_string(platform::maxValueNameLength) + " characters");
    }
    line = trimmed(line);
    if (!line.starts_with('=')) {
        return fail("expected = after the value name");
    }
    if (!readData(trimmed(line.substr(1)), value)) {
        return false;
    }
    classAllowed_ = false;
    keys_.back().values.push_back(std::move(value));
    return true;
}

bool RegFileReader::readData(std::string_view text, RegFileValue& value)
{
    // Only the bare minus deletes the value; a quoted "-" is stored as a string.
    if (text == "-") {
        value.remove = true;
        return true;
    }
    if (text.starts_with('"')) {
        std::string string;
        std::string error;
        if (!takeQuoted(text, string, error)) {
            return fail(error);
        }
        if (!trimmed(text).empty()) {
            return fail("unexpected text after the string");
        }
        value.value = {ValueType::String, platform::stringBytes(string)};
        return true;
    }
    if (startsWithIgnoringCase(text, "dword:")) {
        // Skips the 6 characters of the prefix. A space after the colon is refused, as it is not a
        // hex digit.
        const auto number = hexNumber(text.substr(6), 8);
        if (!number) {
            return fail("dword: needs 1 to 8 hex digits");
        }
        value.value = {ValueType::Dword, platform::dwordBytes(*number)};
        return true;
    }
    if (startsWithIgnoringCase(text, "hex:")) {
        value.value.type = ValueType::Binary;
        text.remove_prefix(4);
    } else if (startsWithIgnoringCase(text, "hex(")) {
        const std::size_t close = text.find("):");
        // In "hex(7):" the closing bracket is at 5, so one digit is taken from position 4 and the
        // data starts at 7. The type is hex as well, so "hex(b):" means 11, and numbers without a
        // known name are accepted.
        const auto type = close == std::string_view::npos ? std::nullopt : hexNumber(text.substr(4, close - 4), 8);
        if (!type) {
            return fail("hex(N): needs the type N as 1 to 8 hex digits");
        }
        value.value.type = static_cast<ValueType>(*type);
        text.remove_prefix(close + 2);
    } else {
        return fail("unknown data: expected \"string\", dword:, hex:, hex(N): or -");
    }
    text = trimmed(text);
    // No text after the colon is valid and gives empty data.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto byte = hexNumber(trimmed(text.substr(0, comma)), 2);
        if (!byte) {
            return fail("hex data must be bytes of 1 or 2 hex digits separated by commas");
        }
        value.value.data.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
        // Without this test "01,02," would end the loop quietly and pass as two bytes, hiding data
        // that was cut off.
        if (trimmed(text).empty()) {
            return fail("hex data ends with a comma");
        }
    }
    return true;
}

// Returns false so that a caller can report and leave in one statement.
bool RegFileReader::fail(std::string message)
{
    error_ = {lineNumber_, std::move(message)};
    return false;
}

} // namespace quor::quorreg
