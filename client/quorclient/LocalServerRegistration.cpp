/*
 * Asks the registry for the program path and turns a missing entry into REGDB_E_CLASSNOTREG,
 * leaving the caller's string untouched in that case.
 */
#include "quorclient/LocalServerRegistration.h"

#include "platform/registry/LocalServer.h"

#include <optional>
#include <string>

namespace quor::client {

com::HRESULT findLocalServer(const QString& clsid, QString* program)
{
    const std::optional<std::string> text = platform::registeredLocalServer(clsid.toStdString());
    if (!text) {
        return com::REGDB_E_CLASSNOTREG;
    }
    *program = QString::fromStdString(*text);
    return com::S_OK;
}

} // namespace quor::client
