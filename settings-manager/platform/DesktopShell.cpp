#include "platform/Shell.h"

#include <QProcess>

namespace quor::platform {

bool DesktopShell::open(const QString& target)
{
    return start(QStringLiteral("xdg-open"), {target});
}

bool DesktopShell::start(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace quor::platform
