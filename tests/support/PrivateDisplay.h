#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

namespace quor::test {

// Starts an X server of the test's own in `display` (Xvfb, 1024x768, no TCP)
// and answers its name, ":N", or an empty name when it does not come up.
// Xvfb takes the first free display number and writes it when it is ready.
// `options` go to Xvfb as well: "-noreset" for a test whose programs come and
// go while no other client holds the display (an X server resets when its last
// client leaves, and one that connects meanwhile is refused: "cannot open
// display").
inline QByteArray startPrivateDisplay(QProcess& display, const QStringList& options = {})
{
    display.start(QStringLiteral("Xvfb"),
                  QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")} +
                      options);
    if (!display.waitForStarted(10000)) {
        return {};
    }
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    while (!number.endsWith('\n') && !deadline.hasExpired() && display.state() == QProcess::Running) {
        display.waitForReadyRead(int(deadline.remainingTime()));
        number += display.readAllStandardOutput();
    }
    return number.endsWith('\n') ? ':' + number.trimmed() : QByteArray();
}

} // namespace quor::test
