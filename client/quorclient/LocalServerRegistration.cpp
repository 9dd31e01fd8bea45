#include "quorclient/LocalServerRegistration.h"

#include "platform/registry/Registry.h"

#include <string>

namespace quor::client {

namespace {

// Generous: a path of MAX_PATH code units and more.
constexpr std::size_t kValueCapacity = 64 * 1024;

} // namespace

com::HRESULT findLocalServer(const QString& clsid, QString* program)
{
    using namespace quor::platform;
    const std::unique_ptr<Registry> registry = openDefaultRegistry();
    if (!registry) {
        return com::REGDB_E_CLASSNOTREG;
    }
    const std::string path = "CLSID\\" + clsid.toStdString() + "\\LocalServer32";
    RegistryKey key;
    if (registry->openKey(Hive::ClassesRoot, path, Access::Read, key) != RegStatus::Ok) {
        return com::REGDB_E_CLASSNOTREG;
    }
    const QueryResult value = registry->queryValue(key, "", kValueCapacity);
    std::string text;
    const bool isText = value.type == ValueType::String || value.type == ValueType::ExpandString;
    if (value.status != RegStatus::Ok || !isText || !stringFromBytes(value.data, text)) {
        return com::REGDB_E_CLASSNOTREG;
    }
    *program = QString::fromStdString(text);
    return com::S_OK;
}

} // namespace quor::client
