/*
 * Records a type library in the registry and takes such a record out again, in the key layout COM
 * uses. Registering finds the file, reads it, checks that it describes the settings manager and
 * only then writes. Removing works from the inside out: first the locale, then the version once no
 * locale is left, then the library key once it is empty. Both directions build version and locale
 * names with the same two helpers, so that one finds the keys the other wrote. No state is kept
 * between calls except in the registry.
 */
#include "platform/com/TypeLibrary.h"

#include "platform/Paths.h"
#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/detail/TypeLibraryReader.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace quor::com {
namespace {

using platform::Access;
using platform::Hive;
using platform::Registry;
using platform::RegistryKey;
using platform::RegStatus;

const QString libraryDescription = QStringLiteral("Quor Settings Manager Type Library");
// The marshaller of interfaces that a type library describes.
const QString typeLibraryMarshaller = QStringLiteral("{00020424-0000-0000-C000-000000000046}");

// Both parts are written in hexadecimal, so major 1 and minor 10 give "1.a", while 1 and 16 give
// "1.10".
QString versionText(std::uint16_t major, std::uint16_t minor)
{
    return QString::number(major, 16) + u'.' + QString::number(minor, 16);
}

// Hexadecimal without prefix or padding: the locale 1033 becomes "409", and 0 becomes "0".
QString localeText(std::uint32_t lcid)
{
    return QString::number(lcid, 16);
}

// The existing file that `fileName` names: as it is when absolute, otherwise
// in the executable's directory or else in the system directory.
QString locate(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return {};
    }
    QStringList candidates;
    if (QDir::isAbsolutePath(fileName)) {
        candidates << fileName;
    } else {
        const QString executable = QString::fromStdString(platform::executablePath());
        const QString system = QString::fromStdString(platform::systemDirectory());
        // The order of the list is the order of the search. An unknown directory stays empty and
        // is skipped, since joining the name to an empty directory would look it up in the working
        // directory.
        for (const QString& directory : {executable.isEmpty() ? QString() : QFileInfo(executable).path(), system}) {
            if (!directory.isEmpty()) {
                candidates << QDir(directory).filePath(fileName);
            }
        }
    }
    for (const QString& candidate : std::as_const(candidates)) {
        const QFileInfo file(candidate);
        // A directory of the same name does not count. The answer is made absolute because
        // registration stores it, and a stored path must not depend on the working directory.
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

bool describesSettingsManager(const detail::TypeLibraryDescription& library)
{
    for (const detail::InterfaceDescription& described : library.interfaces) {
        // Name and identifier must match in the same entry; an interface with the right name but
        // another identifier is passed over.
        if (described.name == settingsManagerInterface && sameGuid(described.iid, IID_IQuorSettingsManager)) {
            return true;
        }
    }
    return false;
}

// "com.kestrune.Quor.IQuorSettingsManager" is known to the registry as "IQuorSettingsManager".
QString registryName(const QString& interfaceName)
{
    // Section -1 is the part after the last dot; a name without a dot comes back whole.
    return interfaceName.section(u'.', -1);
}

// Creates or opens `path` under HKEY_CLASSES_ROOT and sets its value `name` to `text`.
bool writeText(Registry& registry, const QString& path, const char* name, const QString& text)
{
    // The value is set only when the key could be opened or created. An empty `name` addresses the
    // key's default value.
    RegistryKey key;
    return registry.createKey(Hive::ClassesRoot, path.toStdString(), "", key) == RegStatus::Ok &&
           registry.setValue(key, name, platform::ValueType::String, platform::stringBytes(text.toStdString())) ==
               RegStatus::Ok;
}

QString readText(Registry& registry, const RegistryKey& key, const char* name)
{
    // A missing value, one over the limit of 1024 and one that is not valid string data all read
    // as empty text, so callers cannot tell these cases apart.
    const platform::QueryResult result = registry.queryValue(key, name, 1024);
    std::string text;
    if (result.status != RegStatus::Ok || !platform::stringFromBytes(result.data, text)) {
        return {};
    }
    return QString::fromStdString(text);
}

bool isEmpty(Registry& registry, const RegistryKey& key)
{
    std::vector<std::string> subKeys;
    std::vector<platform::NamedValue> values;
    // A failed enumeration counts as not empty, so that unregisterTypeLibrary keeps a library key
    // whose contents it could not list.
    return registry.subKeys(key, subKeys) == RegStatus::Ok && subKeys.empty() &&
           registry.values(key, values) == RegStatus::Ok && values.empty();
}

// Whether the version key still has a locale sub-key (a number; FLAGS and
// HELPDIR are not).
bool hasLocales(Registry& registry, const RegistryKey& versionKey)
{
    std::vector<std::string> subKeys;
    registry.subKeys(versionKey, subKeys);
    for (const std::string& name : subKeys) {
        bool number = false;
        // The flag decides and not the parsed value, because the locale "0" is a number too. "409"
        // parses as a whole, while "FLAGS" fails at its L and "HELPDIR" at its H.
        QString::fromStdString(name).toUInt(&number, 16);
        if (number) {
            return true;
        }
    }
    return false;
}

// Removes TypeLib and ProxyStubClsid32 of the interfaces recorded as parts of
// the library `libid` in `version`.
bool removeInterfaceEntries(Registry& registry, const QString& libid, const QString& version)
{
    RegistryKey interfaces;
    std::vector<std::string> iids;
    if (registry.openKey(Hive::ClassesRoot, "Interface", Access::Read, interfaces) != RegStatus::Ok) {
        return true; // no interfaces at all
    }
    registry.subKeys(interfaces, iids);
    bool removed = true;
    for (const std::string& iid : iids) {
        RegistryKey typeLib;
        // Both the library and the version must match, so that interfaces recorded for another
        // version of the same library keep their entries. An interface without a TypeLib key is
        // skipped as well.
        if (registry.openKey(Hive::ClassesRoot, "Interface\\" + iid + "\\TypeLib", Access::Read, typeLib) !=
                RegStatus::Ok ||
            !sameGuid(readText(registry, typeLib, ""), libid) || readText(registry, typeLib, "Version") != version) {
            continue;
        }
        // The handle is given up before the key it refers to is deleted through its parent.
        typeLib.close();
        RegistryKey entry;
        const bool opened =
            registry.openKey(Hive::ClassesRoot, "Interface\\" + iid, Access::ReadWrite, entry) == RegStatus::Ok;
        // Both deletions are tried before the results are combined, so a failure in one does not
        // keep the other, or the interfaces that follow, from being handled.
        const RegStatus typeLibRemoved = opened ? registry.deleteTree(entry, "TypeLib") : RegStatus::Failed;
        const RegStatus proxyStubRemoved = opened ? registry.deleteTree(entry, "ProxyStubClsid32") : RegStatus::Failed;
        // TypeLib was read a moment ago and has to go, but an interface may have had no
        // ProxyStubClsid32, so NotFound is accepted there.
        removed = removed && typeLibRemoved == RegStatus::Ok &&
                  (proxyStubRemoved == RegStatus::Ok || proxyStubRemoved == RegStatus::NotFound);
    }
    return removed;
}

} // namespace

HRESULT registerTypeLibrary(const QString& fileName, Registry& registry)
{
    const QString path = locate(fileName);
    const std::optional<detail::TypeLibraryDescription> library =
        path.isEmpty() ? std::nullopt : detail::readTypeLibrary(path);
    // This check comes before the first write, so a file that is refused leaves the registry as it
    // was.
    if (!library || !describesSettingsManager(*library)) {
        return TYPE_E_CANTLOADLIBRARY;
    }
    const QString version = versionText(library->major, library->minor);
    // The file's path ends up under TypeLib, LIBID, version, locale and platform; for version 1.0
    // and locale 1033 the last three levels are "1.0", "409" and the platform name.
    const QString versionKey = QStringLiteral("TypeLib\\") + library->libid + u'\\' + version;
    const QString fileKey = versionKey + u'\\' + localeText(library->lcid) + u'\\' + library->platform;
    // The chain stops at the first write that fails, and the loop below then writes nothing more,
    // since `written` stands first in its condition.
    bool written = writeText(registry, versionKey, "", libraryDescription) && writeText(registry, fileKey, "", path) &&
                   writeText(registry, versionKey + QStringLiteral("\\FLAGS"), "", QStringLiteral("0")) &&
                   writeText(registry, versionKey + QStringLiteral("\\HELPDIR"), "", QFileInfo(path).path());
    for (const detail::InterfaceDescription& described : library->interfaces) {
        const QString interfaceKey = QStringLiteral("Interface\\") + described.iid;
        written = written && writeText(registry, interfaceKey, "", registryName(described.name)) &&
                  writeText(registry, interfaceKey + QStringLiteral("\\ProxyStubClsid32"), "", typeLibraryMarshaller) &&
                  writeText(registry, interfaceKey + QStringLiteral("\\TypeLib"), "", library->libid) &&
                  writeText(registry, interfaceKey + QStringLiteral("\\TypeLib"), "Version", version);
    }
    return written ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT unregisterTypeLibrary(const QString& libid, std::uint16_t major, std::uint16_t minor, std::uint32_t lcid,
                              Registry& registry)
{
    // The identifier becomes part of key paths that are deleted below, so anything that is not a
    // GUID is turned away before the registry is touched.
    if (!isGuid(libid)) {
        return E_INVALIDARG;
    }
    const std::string libraryKey = "TypeLib\\" + libid.toStdString();
    const QString version = versionText(major, minor);
    RegistryKey versionKey;
    // Only the requested locale is deleted here. A version that is not registered and a locale
    // that is not there end in the same answer.
    if (registry.openKey(Hive::ClassesRoot, libraryKey + '\\' + version.toStdString(), Access::ReadWrite, versionKey) !=
            RegStatus::Ok ||
        registry.deleteTree(versionKey, localeText(lcid).toStdString()) != RegStatus::Ok) {
        return TYPE_E_REGISTRYACCESS;
    }
    if (hasLocales(registry, versionKey)) {
        return S_OK; // the version stays registered for its other locales
    }
    // The version key is about to be deleted through the library key, so its own handle is closed
    // first.
    versionKey.close();
    RegistryKey library;
    RegistryKey typeLibs;
    // Each step runs only when the one before it succeeded. The interface entries go first, then
    // the version, and the library key goes only if no other version or value is left in it; a
    // library key that stays is a success as well.
    const bool removed =
        removeInterfaceEntries(registry, libid, version) &&
        registry.openKey(Hive::ClassesRoot, libraryKey, Access::ReadWrite, library) == RegStatus::Ok &&
        registry.deleteTree(library, version.toStdString()) == RegStatus::Ok &&
        (!isEmpty(registry, library) ||
         (registry.openKey(Hive::ClassesRoot, "TypeLib", Access::ReadWrite, typeLibs) == RegStatus::Ok &&
          registry.deleteTree(typeLibs, libid.toStdString()) == RegStatus::Ok));
    return removed ? S_OK : TYPE_E_REGISTRYACCESS;
}

} // namespace quor::com
