#pragma once

// Names inside the SQLite registry: splitting key paths and the case-folded
// form under which keys and values are matched.

#include <string>
#include <string_view>
#include <vector>

namespace quor::platform::keynames {

// Limits of the Windows registry, counted in UTF-16 code units.
inline constexpr std::size_t maxKeyNameLength = 255;
inline constexpr std::size_t maxValueNameLength = 16383;

// Splits "a\b\c" into its components. An empty path gives no component.
// False for an empty component ("a\\b", a leading or trailing '\') or one
// longer than maxKeyNameLength.
bool split(std::string_view path, std::vector<std::string>& components);

bool validValueName(std::string_view name);

// Upper-cases each UTF-16 code unit, as the registry compares names.
std::string fold(std::string_view name);

} // namespace quor::platform::keynames
