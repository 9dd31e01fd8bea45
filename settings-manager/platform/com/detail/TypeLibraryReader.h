#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace quor::com::detail {

struct InterfaceDescription {
    QString name; // the D-Bus interface name, "com.kestrune.Quor.IQuorSettingsManager"
    QString iid;
};

// What a type library file says about itself. The identifiers are annotations
// of the interfaces in the file:
//   com.kestrune.Quor.IID                   the interface's IID
//   com.kestrune.Quor.TypeLibrary.LIBID     the library's LIBID
//   com.kestrune.Quor.TypeLibrary.Version   "major.minor"
//   com.kestrune.Quor.TypeLibrary.Locale    the locale id, decimal (0 when absent)
//   com.kestrune.Quor.TypeLibrary.Platform  SYS_WIN16, SYS_WIN32 (when absent) or SYS_WIN64
struct TypeLibraryDescription {
    QString libid;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t lcid = 0;
    QString platform; // the registry's name of it: "win32", ...
    QList<InterfaceDescription> interfaces;
};

// Reads the file at `path`: D-Bus introspection XML whose interfaces with an
// IID all name one library. Nothing when the file cannot be read, is not such
// XML, has no such interface, or its identifiers are malformed or disagree.
std::optional<TypeLibraryDescription> readTypeLibrary(const QString& path);

} // namespace quor::com::detail
