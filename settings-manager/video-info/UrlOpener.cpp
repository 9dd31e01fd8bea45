/*
 * Checks that an address is http or https, then hands it to the program named by the registered
 * command or, without one, to the shell's own open. Neither the registry nor the shell is touched
 * until that check has passed.
 */
#include "video-info/UrlOpener.h"

#include "platform/Shell.h"
#include "platform/registry/Registry.h"

#include <QUrl>

namespace quor::videoinfo {

namespace {

constexpr std::size_t commandCapacity = 4096;

} // namespace

UrlOpener::UrlOpener(platform::Registry& registry, platform::Shell& shell) : registry_(registry), shell_(shell) {}

bool UrlOpener::isWebAddress(const QByteArray& url)
{
    // StrictMode makes a malformed address invalid, where the default tolerant mode would try to
    // repair it.
    const QUrl parsed(QString::fromLatin1(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !parsed.host().isEmpty();
}

QString UrlOpener::programOf(const QString& command)
{
    const qsizetype firstQuote = command.indexOf(u'"');
    const qsizetype secondQuote = firstQuote < 0 ? -1 : command.indexOf(u'"', firstQuote + 1);
    const qsizetype firstSpace = command.indexOf(u' ');
    // A quote that comes after a space belongs to an argument: C:\b.exe "%1" has its space at 8
    // and its quote at 9, so it falls through and is cut at the space to C:\b.exe.
    if (firstQuote >= 0 && secondQuote > firstQuote && (firstSpace < 0 || firstSpace > firstQuote))
        return command.mid(firstQuote + 1, secondQuote - firstQuote - 1);
    if (command.indexOf(u'\\', 1) > 0 && command.indexOf(u' ', 1) > 0)
        return command.left(firstSpace);
    return command;
}

// A key that does not open, a failed query and a value that is not text all give the empty string,
// which openUrl takes as no registered program.
QString UrlOpener::registeredCommand() const
{
    platform::RegistryKey key;
    if (registry_.openKey(platform::Hive::ClassesRoot, "http\\shell\\open\\command", platform::Access::Read, key) !=
        platform::RegStatus::Ok)
        return {};
    const platform::QueryResult value = registry_.queryValue(key, "", commandCapacity);
    std::string text;
    if (value.status != platform::RegStatus::Ok || !platform::stringFromBytes(value.data, text))
        return {};
    return QString::fromStdString(text);
}

bool UrlOpener::openUrl(const QByteArray& url) const
{
    if (!isWebAddress(url))
        return false;
    // The 8-bit address widens byte by byte, as it was narrowed.
    const QString address = QString::fromLatin1(url);
    const QString command = registeredCommand();
    if (command.isEmpty())
        return shell_.open(address);
    return shell_.start(programOf(command), {address});
}

} // namespace quor::videoinfo
