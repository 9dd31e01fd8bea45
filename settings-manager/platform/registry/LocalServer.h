#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor::platform {

// The program registered for the class `clsid` ("{...}"): the default value
// of HKEY_CLASSES_ROOT\CLSID\{clsid}\LocalServer32, a program path (possibly
// empty). Nothing when the key or the value is missing or is not text.
//
// It answers what the merged HKEY_CLASSES_ROOT of the user's file over the
// machine's (openMachineAndUserRegistry) answers, at the cost of one file
// where one is enough: the user's file is read first, and the machine's only
// when the user's holds no such value, since the user's value hides the
// machine's. A file that does not exist is not made, and each file is read
// in one consistent state.
std::optional<std::string> registeredLocalServer(const std::string& userPath, const std::string& machinePath,
                                                 std::string_view clsid);

// The same in the desktop's registry files (see openDefaultRegistry).
std::optional<std::string> registeredLocalServer(std::string_view clsid);

} // namespace quor::platform
