#pragma once

#include "bridge/Wire.h"

#include <systemd/sd-bus.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quor::bridge::wire {

// The bytes of an `ay` argument.
struct Bytes {
    const void* data;
    std::size_t size;
};

// An object path read from an answer.
struct ObjectPath {
    std::string value;
};

// The D-Bus signature of a C++ argument: a value for an in argument, a
// pointer to where it is read for an out argument.
template <typename T> struct Code;
template <> struct Code<std::int32_t> { static constexpr const char* value = "i"; };
template <> struct Code<std::uint32_t> { static constexpr const char* value = "u"; };
template <> struct Code<bool> { static constexpr const char* value = "b"; };
template <> struct Code<std::string> { static constexpr const char* value = "s"; };
template <> struct Code<Bytes> { static constexpr const char* value = "ay"; };
template <> struct Code<std::int32_t*> { static constexpr const char* value = "i"; };
template <> struct Code<bool*> { static constexpr const char* value = "b"; };
template <> struct Code<std::string*> { static constexpr const char* value = "s"; };
template <> struct Code<std::vector<std::int32_t>*> { static constexpr const char* value = "ai"; };
template <> struct Code<ObjectPath*> { static constexpr const char* value = "o"; };

// Where a call goes: the server's unique name and the object's path.
struct Target {
    const std::string& destination;
    const std::string& path;
};

inline int append(sd_bus_message* message, std::int32_t value)
{
    return sd_bus_message_append_basic(message, 'i', &value);
}
inline int append(sd_bus_message* message, std::uint32_t value)
{
    return sd_bus_message_append_basic(message, 'u', &value);
}
inline int append(sd_bus_message* message, bool value)
{
    const int flag = value ? 1 : 0;
    return sd_bus_message_append_basic(message, 'b', &flag);
}
inline int append(sd_bus_message* message, const std::string& value)
{
    return sd_bus_message_append_basic(message, 's', value.c_str());
}
inline int append(sd_bus_message* message, Bytes value)
{
    return sd_bus_message_append_array(message, 'y', value.data, value.size);
}

inline int read(sd_bus_message* reply, std::int32_t* value)
{
    return sd_bus_message_read_basic(reply, 'i', value);
}
inline int read(sd_bus_message* reply, bool* value)
{
    int flag = 0;
    const int result = sd_bus_message_read_basic(reply, 'b', &flag);
    *value = flag != 0;
    return result;
}
inline int read(sd_bus_message* reply, std::string* value)
{
    const char* text = nullptr;
    const int result = sd_bus_message_read_basic(reply, 's', &text);
    *value = result > 0 && text != nullptr ? text : "";
    return result;
}
inline int read(sd_bus_message* reply, ObjectPath* path)
{
    const char* text = nullptr;
    const int result = sd_bus_message_read_basic(reply, 'o', &text);
    path->value = result > 0 && text != nullptr ? text : "";
    return result;
}
inline int read(sd_bus_message* reply, std::vector<std::int32_t>* values)
{
    const void* data = nullptr;
    std::size_t size = 0;
    const int result = sd_bus_message_read_array(reply, 'i', &data, &size);
    values->assign(result >= 0 ? size / sizeof(std::int32_t) : 0, 0);
    if (!values->empty()) {
        std::memcpy(values->data(), data, values->size() * sizeof(std::int32_t));
    }
    return result;
}

// A new call of `M` with the arguments `in`, whose types must spell the in
// signature of the method's XML: a call the interface does not have, or
// whose arguments differ from it, does not compile.
template <const Method& M, typename... In> int newCall(sd_bus* bus, Target target, sd_bus_message** message, const In&... in)
{
    static_assert(spells(M.in, Code<In>::value...), "the arguments differ from the interface's XML");
    int result = sd_bus_message_new_method_call(bus, message, target.destination.c_str(), target.path.c_str(),
                                                M.interface, M.member);
    ((result = result >= 0 ? append(*message, in) : result), ...);
    return result;
}

// Reads the answer of `M` into `out`, whose types must spell its out signature.
template <const Method& M, typename... Out> int readReply(sd_bus_message* reply, Out... out)
{
    static_assert(spells(M.out, Code<Out>::value...), "the answer differs from the interface's XML");
    int result = 0;
    ((result = result >= 0 ? read(reply, out) : result), ...);
    return result;
}

} // namespace quor::bridge::wire
