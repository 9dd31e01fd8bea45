#pragma once

#include <string_view>

namespace quor::bridge::wire {

// One method of an interface as its XML file declares it: the D-Bus
// signatures of its in and its out arguments. The constants are generated at
// build time (bridge/SettingsManagerWire.h).
struct Method {
    const char* interface;
    const char* member;
    const char* in;
    const char* out;
};

// True when `signature` is the concatenation of `parts`, the signatures of a
// call's C++ arguments in order.
template <typename... Parts> constexpr bool spells(std::string_view signature, Parts... parts)
{
    bool matches = true;
    ((matches = matches && signature.starts_with(parts), signature.remove_prefix(matches ? std::string_view(parts).size() : 0)), ...);
    return matches && signature.empty();
}

} // namespace quor::bridge::wire
