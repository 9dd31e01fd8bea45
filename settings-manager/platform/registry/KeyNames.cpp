/*
 * Checks and takes apart registry key paths, and folds names so that spellings differing in case
 * alone compare equal. Lengths are counted in UTF-16 code units after conversion, while the
 * results stay UTF-8. Folding passes each unit through upper(), whose locale is independent of the
 * one the process runs under.
 */
#include "platform/registry/KeyNames.h"

#include "platform/registry/Registry.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace quor::platform::keynames {
namespace {

locale_t unicodeLocale()
{
    // Never freed: one object for the life of the process.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char16_t upper(char16_t unit)
{
    if (unit < 0x80) {
        return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return unit; // surrogate halves compare as they are
    }
    const locale_t locale = unicodeLocale();
    // Without the locale, folding is limited to ASCII: "É" and "é" then stay different names.
    if (locale == static_cast<locale_t>(nullptr)) {
        return unit;
    }
    const auto mapped = towupper_l(static_cast<wint_t>(unit), locale);
    return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : unit;
}

} // namespace

bool split(std::string_view path, std::vector<std::string>& components)
{
    components.clear();
    if (path.empty()) {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        // The depth is tested before the part is added, so exactly maxKeyDepth components are
        // still accepted.
        if (part.empty() || !isUtf8(part) || utf8ToUtf16(part).size() > maxKeyNameLength ||
            components.size() == maxKeyDepth) {
            return false;
        }
        components.emplace_back(part);
        if (end == std::string_view::npos) {
            return true;
        }
        // After a trailing separator, as in "a\", start is 2, the length of the path; the next
        // part is then empty and the path is refused.
        start = end + 1;
    }
}

bool validValueName(std::string_view name)
{
    return isUtf8(name) && utf8ToUtf16(name).size() <= maxValueNameLength;
}

std::string fold(std::string_view name)
{
    std::u16string text = utf8ToUtf16(name);
    for (char16_t& unit : text) {
        unit = upper(unit);
    }
    std::string folded;
    if (!utf16ToUtf8(text, folded)) {
        // Unpaired surrogates cannot be written as UTF-8; keep the bytes as given.
        return std::string(name);
    }
    return folded;
}

} // namespace quor::platform::keynames
