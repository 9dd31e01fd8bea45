#pragma once

// Names inside the SQLite registry: splitting key paths and the case-folded
// form under which keys and values are matched.

#include <string>
#include <string_view>
#include <vector>

namespace quor::platform::keynames {

// Splits "a\b\c" into its components. An empty path gives no component.
// False for an empty component ("a\\b", a leading or trailing '\'), one
// longer than maxKeyNameLength, one that is not UTF-8, and for more than
// maxKeyDepth components.
bool split(std::string_view path, std::vector<std::string>& components);

// At most maxValueNameLength UTF-16 code units of UTF-8 text.
bool validValueName(std::string_view name);

// Upper-cases each UTF-16 code unit, as the registry compares names.
std::string fold(std::string_view name);

} // namespace quor::platform::keynames
