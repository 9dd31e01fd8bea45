#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor::platform {

class Registry;

// The program registered for the class `clsid` ("{...}") in `registry`: the
// default value of HKEY_CLASSES_ROOT\CLSID\{clsid}\LocalServer32, a program
// path (possibly empty). Nothing when the key or the value is missing or is
// not text.
std::optional<std::string> registeredLocalServer(Registry& registry, std::string_view clsid);

} // namespace quor::platform
