#include "platform/registry/LocalServer.h"

#include "platform/registry/Registry.h"

namespace quor::platform {

namespace {

// Generous: a path of MAX_PATH code units and more.
constexpr std::size_t kValueCapacity = 64 * 1024;

} // namespace

std::optional<std::string> registeredLocalServer(Registry& registry, std::string_view clsid)
{
    RegistryKey key; // closed before the caller's registry
    if (registry.openKey(Hive::ClassesRoot, "CLSID\\" + std::string(clsid) + "\\LocalServer32", Access::Read, key) !=
        RegStatus::Ok) {
        return std::nullopt;
    }
    const QueryResult value = registry.queryValue(key, "", kValueCapacity);
    std::string text;
    const bool isText = value.type == ValueType::String || value.type == ValueType::ExpandString;
    if (value.status != RegStatus::Ok || !isText || !stringFromBytes(value.data, text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace quor::platform
