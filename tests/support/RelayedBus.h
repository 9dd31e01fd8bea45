#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quor::test {

// The address of the session bus reached through a process of its own: D-Bus's
// `unixexec` transport starts socat, which carries the connection to the bus's
// socket, so the bus reports socat's process id for it (as it would a
// player's), and the connection ends when that process does. Empty when the
// session bus is not on a local socket.
inline QString relayedSessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").section(u';', 0, 0);
    if (!address.startsWith(u"unix:")) {
        return {};
    }
    QString target;
    for (const QString& field : address.mid(5).split(u',')) {
        if (field.startsWith(u"path=")) {
            target = QStringLiteral("UNIX-CONNECT:") + field.mid(5);
        } else if (field.startsWith(u"abstract=")) {
            target = QStringLiteral("ABSTRACT-CONNECT:") + field.mid(9);
        }
    }
    if (target.isEmpty()) {
        return {};
    }
    // Address values escape everything but a few plain characters.
    const auto escaped = [](const QString& value) {
        return QString::fromLatin1(value.toUtf8().toPercentEncoding("/.*", "~"));
    };
    return QStringLiteral("unixexec:path=%1,argv1=-t0,argv2=STDIO,argv3=%2")
        .arg(escaped(QStringLiteral("/usr/bin/socat")), escaped(target));
}

} // namespace quor::test
