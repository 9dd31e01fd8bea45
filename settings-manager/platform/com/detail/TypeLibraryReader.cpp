/*
 * Streams once through D-Bus introspection XML and builds a single library description from the
 * annotations of its interfaces. Annotations are collected while an interface is open and judged
 * at its end tag, when all of them are known. The first interface with an IID settles the library;
 * later ones must agree with it and only add themselves to its list. One malformed or disagreeing
 * interface discards the whole result.
 */
#include "platform/com/detail/TypeLibraryReader.h"

#include "platform/com/ComTypes.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

namespace quor::com::detail {
namespace {

const QString annotationPrefix = QStringLiteral("com.kestrune.Quor.");

bool parseVersion(const QString& text, TypeLibraryDescription& library)
{
    // Exactly two parts are accepted: "2.5" gives 2 and 5, while "2" or "2.5.1" leaves both flags
    // false and is refused.
    const QStringList parts = text.split(u'.');
    bool majorOk = false;
    bool minorOk = false;
    const uint major = parts.size() == 2 ? parts[0].toUInt(&majorOk) : 0;
    const uint minor = parts.size() == 2 ? parts[1].toUInt(&minorOk) : 0;
    // The range is checked before narrowing, since 65536 would otherwise be stored as 0.
    if (!majorOk || !minorOk || major > 0xFFFF || minor > 0xFFFF) {
        return false;
    }
    library.major = static_cast<std::uint16_t>(major);
    library.minor = static_cast<std::uint16_t>(minor);
    return true;
}

// An absent annotation arrives here as an empty string and counts as 32-bit. An unknown name gives
// an empty key, which describeLibrary treats as malformed.
QString platformKey(const QString& platform)
{
    if (platform.isEmpty() || platform == u"SYS_WIN32") {
        return QStringLiteral("win32");
    }
    if (platform == u"SYS_WIN64") {
        return QStringLiteral("win64");
    }
    if (platform == u"SYS_WIN16") {
        return QStringLiteral("win16");
    }
    return {};
}

// The library as one interface's annotations describe it; false when they
// are malformed.
bool describeLibrary(const QHash<QString, QString>& annotations, TypeLibraryDescription& library)
{
    library.libid = annotations.value(QStringLiteral("TypeLibrary.LIBID"));
    library.platform = platformKey(annotations.value(QStringLiteral("TypeLibrary.Platform")));
    bool localeOk = true;
    // The default covers only an absent annotation; one present with an empty value fails the
    // conversion.
    const QString locale = annotations.value(QStringLiteral("TypeLibrary.Locale"), QStringLiteral("0"));
    library.lcid = locale.toUInt(&localeOk);
    return isGuid(library.libid) && parseVersion(annotations.value(QStringLiteral("TypeLibrary.Version")), library) &&
           localeOk && !library.platform.isEmpty();
}

bool sameLibrary(const TypeLibraryDescription& a, const TypeLibraryDescription& b)
{
    return sameGuid(a.libid, b.libid) && a.major == b.major && a.minor == b.minor && a.lcid == b.lcid &&
           a.platform == b.platform;
}

} // namespace

std::optional<TypeLibraryDescription> readTypeLibrary(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    std::optional<TypeLibraryDescription> library;
    QStringList open; // names of the enclosing elements
    QString interfaceName;
    QHash<QString, QString> annotations; // of the current interface, without the prefix
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString element = xml.name().toString();
            const QXmlStreamAttributes attributes = xml.attributes();
            // The element is not yet on the stack here, so this matches only interfaces directly
            // under the root node; those of nested nodes are passed over.
            if (element == u"interface" && open == QStringList{QStringLiteral("node")}) {
                interfaceName = attributes.value(QLatin1String("name")).toString();
                annotations.clear();
            } else if (element == u"annotation" && open.size() == 2 && open.back() == u"interface") {
                const QString name = attributes.value(QLatin1String("name")).toString();
                if (name.startsWith(annotationPrefix)) {
                    // When a name is repeated within an interface, the last value wins.
                    annotations.insert(name.mid(annotationPrefix.size()),
                                       attributes.value(QLatin1String("value")).toString());
                }
            }
            open.append(element);
        } else if (token == QXmlStreamReader::EndElement) {
            // Popped before the test, so that the stack looks as it did at the matching start tag.
            open.removeLast();
            if (xml.name() != u"interface" || open != QStringList{QStringLiteral("node")} ||
                !annotations.contains(QStringLiteral("IID"))) {
                // An interface without an IID is skipped, not treated as an error.
                continue;
            }
            TypeLibraryDescription described;
            const QString iid = annotations.value(QStringLiteral("IID"));
            if (!isGuid(iid) || interfaceName.isEmpty() || !describeLibrary(annotations, described) ||
                (library && !sameLibrary(*library, described))) {
                return std::nullopt;
            }
            if (!library) {
                library = described;
            }
            library->interfaces.append({interfaceName, iid});
        }
    }
    // Truncated or ill-formed XML also ends the loop, so interfaces gathered before the error must
    // not be returned.
    if (xml.hasError()) {
        return std::nullopt;
    }
    return library;
}

} // namespace quor::com::detail
