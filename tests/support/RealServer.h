#pragma once

// What the tests that let a player start the real quorsm share: the class's
// bus name and its registration; the preferred languages are in
// PreferredLanguages.h.

#include "support/PreferredLanguages.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QString>

namespace quor::test {

inline QString serverBusName()
{
    return QStringLiteral("com.kestrune.Quor.CLSID_A0717E52_8AC8_4dd9_8682_0B76775125E6");
}

inline bool serverRunning()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serverBusName()).value();
}

// `quorsm /register` into the registry of the environment (QUOR_REGISTRY).
inline bool registerServer(const QString& quorsm)
{
    QProcess process;
    process.start(quorsm, {QStringLiteral("/register")});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace quor::test
