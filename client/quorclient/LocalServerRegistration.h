#pragma once

#include "platform/com/ComTypes.h"

#include <QString>

namespace quor::client {

// The program registered for `clsid` ("{...}") in the default registry:
// the default value of HKEY_CLASSES_ROOT\CLSID\{clsid}\LocalServer32, a program
// path. S_OK with the path, or REGDB_E_CLASSNOTREG when the key or the value is
// missing or is not text.
com::HRESULT findLocalServer(const QString& clsid, QString* program);

} // namespace quor::client
