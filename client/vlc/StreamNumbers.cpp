/*
 * Parses VLC's translated category names against their format and maps each track id to its stream
 * number, the id being the stream number unless an original id line replaces it.
 */
#include "vlc/StreamNumbers.h"

#include <charconv>

namespace quor::vlc {

namespace {

// A whole decimal number, else false.
bool wholeNumber(std::string_view text, int* value)
{
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // Requiring the parse to reach the end rejects text such as "12a".
    return error == std::errc() && end == text.data() + text.size();
}

// The stream number of a category named after `format` ("Stream %d"), else
// false.
bool streamNumber(std::string_view name, std::string_view format, int* number)
{
    const std::size_t mark = format.find("%d");
    if (mark == std::string_view::npos) {
        return false;
    }
    const std::string_view prefix = format.substr(0, mark);
    const std::string_view suffix = format.substr(mark + 2);
    // The length test keeps prefix and suffix from overlapping in a short name, which would make
    // the length below wrap around.
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return false;
    }
    return wholeNumber(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), number) &&
           *number >= 0;
}

} // namespace

std::map<int, int> streamNumbers(const std::vector<InfoCategory>& categories, const StreamInfoNames& names)
{
    std::map<int, int> numbers;
    for (const InfoCategory& category : categories) {
        int stream = 0;
        if (!streamNumber(category.name, names.streamFormat, &stream)) {
            continue;
        }
        int id = stream;
        for (const auto& [line, value] : category.lines) {
            // "Stream 2" with original id "48512" gives 48512 -> 2; an unreadable id becomes -1
            // and drops the category below, as does a negative one.
            if (line == names.originalId && !wholeNumber(value, &id)) {
                id = -1;
            }
        }
        if (id >= 0) {
            // emplace keeps the first stream when two share an id.
            numbers.emplace(id, stream);
        }
    }
    return numbers;
}

} // namespace quor::vlc
