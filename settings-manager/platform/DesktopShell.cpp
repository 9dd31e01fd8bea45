#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

namespace quor::platform {

QUrl DesktopShell::urlOf(const QString& target)
{
    // A path is a file's name as it stands: '#', '?' and '%' in it are
    // characters of the name, not parts of an address.
    if (QDir::isAbsolutePath(target)) {
        return QUrl::fromLocalFile(target);
    }
    const QUrl url(target, QUrl::StrictMode);
    return url.isValid() && !url.isRelative() ? url : QUrl();
}

bool DesktopShell::open(const QString& target)
{
    // Qt hands the address to the desktop's opener (xdg-open, or the desktop
    // portal in a sandbox) as one argument, never through a command interpreter.
    const QUrl url = urlOf(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopShell::start(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace quor::platform
