/*
 * Looks up a class's server program in the default registry; a null registry and a missing entry
 * both end as REGDB_E_CLASSNOTREG, and the program is written only on success.
 */
#include "quorclient/LocalServerRegistration.h"

#include "platform/registry/LocalServer.h"
#include "platform/registry/Registry.h"

#include <optional>
#include <string>

namespace quor::client {

com::HRESULT findLocalServer(const QString& clsid, QString* program)
{
    const std::unique_ptr<platform::Registry> registry = platform::openDefaultRegistry();
    const std::optional<std::string> text =
        registry ? platform::registeredLocalServer(*registry, clsid.toStdString()) : std::nullopt;
    if (!text) {
        return com::REGDB_E_CLASSNOTREG;
    }
    *program = QString::fromStdString(*text);
    return com::S_OK;
}

} // namespace quor::client
