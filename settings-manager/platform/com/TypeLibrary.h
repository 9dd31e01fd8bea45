#pragma once

// The type library: the description of IQuorSettingsManager that clients use
// to call it, kept in a file (the interface's D-Bus introspection XML,
// installed as "quorsm.tlb") and recorded in the registry by registration.

#include "platform/com/ComTypes.h"

#include <QString>

#include <cstdint>

namespace quor::platform {
class Registry;
}

namespace quor::com {

// Loads the type library `fileName` and records it and its interfaces under
// HKEY_CLASSES_ROOT (TypeLib\{LIBID} and Interface\{IID}). A name without a
// directory is looked for in the executable's directory, then in the system
// directory. Answers TYPE_E_CANTLOADLIBRARY when the file is missing or does
// not describe IQuorSettingsManager with its identifiers, TYPE_E_REGISTRYACCESS
// when the registry cannot be written.
HRESULT registerTypeLibrary(const QString& fileName, platform::Registry& registry);

// Removes the registration of the library `libid` in version major.minor for
// the locale `lcid`, and with the version's last locale the version itself
// and the TypeLib and ProxyStubClsid32 keys of the interfaces recorded for it.
// Answers TYPE_E_REGISTRYACCESS when that registration is not there or cannot
// be removed.
HRESULT unregisterTypeLibrary(const QString& libid, std::uint16_t major, std::uint16_t minor, std::uint32_t lcid,
                              platform::Registry& registry);

} // namespace quor::com
