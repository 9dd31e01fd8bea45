/*
 * Decides from the command line how the program starts, and writes or removes the registry entries
 * through which COM finds and launches it. The program id leads to the class id, the class key
 * leads to the executable, and a separate key names the interface. Writing ignores the results of
 * writeEntry(), so one failure does not stop the rest; removal takes the same three keys with
 * everything below them.
 */
#include "model/ServerRegistration.h"

#include "platform/com/IQuorSettingsManager.h"
#include "platform/registry/Registry.h"

#include <QStringList>

namespace quor::model {
namespace {

using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;

// Creates or opens HKEY_CLASSES_ROOT\keyPath[\subKey] and, for a non-empty
// text, sets its default value.
bool writeEntry(platform::Registry& registry, const QString& keyPath, const QString& subKey, const QString& text)
{
    const QString path = subKey.isEmpty() ? keyPath : keyPath + QLatin1Char('\\') + subKey;
    RegistryKey key;
    if (registry.createKey(Hive::ClassesRoot, path.toStdString(), "", key) != RegStatus::Ok) {
        return false;
    }
    // An empty text leaves an existing default value alone; it does not clear it.
    if (text.isEmpty()) {
        return true;
    }
    return registry.setValue(key, "", platform::ValueType::String, platform::stringBytes(text.toStdString())) ==
           RegStatus::Ok;
}

QString classKey()
{
    return QStringLiteral("CLSID\\") + com::CLSID_QuorSettingsManager;
}

QString interfaceKey()
{
    return QStringLiteral("Interface\\") + com::IID_IQuorSettingsManager;
}

} // namespace

StartMode startModeFor(const QString& commandLine)
{
    // This search cannot catch "/unregister", where a "u" follows the slash, so the order of the
    // two tests matters only when both are given.
    if (commandLine.contains(QLatin1String("/register"))) {
        return StartMode::Register;
    }
    if (commandLine.contains(QLatin1String("/unregister"))) {
        return StartMode::Unregister;
    }
    // From here on whole words count: "--helpful" is not "--help". Among several words the order
    // of the tests decides, so "--version --help" gives Help.
    const QStringList words = commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.contains(QLatin1String("--help"))) {
        return StartMode::Help;
    }
    if (words.contains(QLatin1String("--version"))) {
        return StartMode::Version;
    }
    if (words.contains(QLatin1String("--preferences"))) {
        return StartMode::Preferences;
    }
    return StartMode::Serve;
}

void writeClassEntries(platform::Registry& registry, const QString& executablePath)
{
    writeEntry(registry, QString::fromLatin1(programId), {}, QString::fromLatin1(friendlyName));
    writeEntry(registry, QString::fromLatin1(programId), QStringLiteral("CLSID"), com::CLSID_QuorSettingsManager);
    writeEntry(registry, classKey(), {}, QString::fromLatin1(friendlyName));
    writeEntry(registry, classKey(), QStringLiteral("LocalServer32"), executablePath);
    writeEntry(registry, interfaceKey(), {}, QStringLiteral("IQuorSettingsManager"));
}

void removeClassEntries(platform::Registry& registry)
{
    RegistryKey root;
    if (registry.openKey(Hive::ClassesRoot, "", platform::Access::ReadWrite, root) != RegStatus::Ok) {
        return;
    }
    // A user's own registration goes first; then, for a writer that may change
    // the machine's registry (root), the machine's one that it uncovers.
    for (const QString& path : {QString::fromLatin1(programId), classKey(), interfaceKey()}) {
        // Each success tries the same path again; the first other status, such as for a key no
        // longer found, ends the loop and the next path gets its turn.
        while (registry.deleteTree(root, path.toStdString()) == RegStatus::Ok) {
        }
    }
}

} // namespace quor::model
