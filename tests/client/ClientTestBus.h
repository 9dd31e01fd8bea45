#pragma once

// Helpers of the client tests that run on a private session bus: a scratch
// registry that activation reads (QUOR_REGISTRY), and control of the fake
// settings manager (fake_settings_server).

#include "platform/com/IQuorSettingsManager.h"
#include "platform/registry/Registry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/types.h>

namespace quor::client::test {

inline constexpr int kWaitMs = 15000;

inline QString serverBusName()
{
    return com::busNameForClass(com::CLSID_QuorSettingsManager);
}

// A registry file in a scratch directory, made the default registry of this
// process and of the processes it starts.
class ScratchRegistry {
public:
    ScratchRegistry()
    {
        path_ = dir_.filePath(QStringLiteral("registry.sqlite3"));
        qputenv("QUOR_REGISTRY", path_.toUtf8());
        registry_ = platform::openSqliteRegistry(path_.toStdString());
    }
    ~ScratchRegistry() { qunsetenv("QUOR_REGISTRY"); }

    bool isValid() const { return dir_.isValid() && registry_ != nullptr; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // HKEY_CLASSES_ROOT\CLSID\{...}\<subKey>, with a REG_SZ default value
    // unless `program` is null.
    bool registerServer(const QString& program, const char* subKey = "LocalServer32")
    {
        const std::string path = "CLSID\\" + com::CLSID_QuorSettingsManager.toStdString() + "\\" + std::string(subKey);
        platform::RegistryKey key;
        if (registry_->createKey(platform::Hive::ClassesRoot, path, "", key) != platform::RegStatus::Ok) {
            return false;
        }
        if (program.isNull()) {
            return true;
        }
        return registry_->setValue(key, "", platform::ValueType::String,
                                   platform::stringBytes(program.toStdString())) == platform::RegStatus::Ok;
    }

    platform::Registry& registry() { return *registry_; }

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<platform::Registry> registry_;
};

inline bool serverIsRunning()
{
    const QDBusReply<bool> reply = QDBusConnection::sessionBus().interface()->isServiceRegistered(serverBusName());
    return reply.isValid() && reply.value();
}

// Kills the process that owns the server's name and waits until the name is free.
inline bool killServer()
{
    QDBusServiceWatcher watcher(serverBusName(), QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForUnregistration);
    QSignalSpy gone(&watcher, &QDBusServiceWatcher::serviceUnregistered);
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(serverBusName());
    if (!pid.isValid()) {
        return !serverIsRunning();
    }
    ::kill(static_cast<pid_t>(pid.value()), SIGKILL);
    return gone.wait(kWaitMs) || !serverIsRunning();
}

// The fake server's test interface.
class FakeServerControl {
public:
    FakeServerControl()
        : interface_(serverBusName(), QStringLiteral("/Test"), QStringLiteral("com.kestrune.Quor.Test"),
                     QDBusConnection::sessionBus())
    {}
    QStringList calls()
    {
        const QDBusReply<QStringList> reply = interface_.call(QStringLiteral("Calls"));
        return reply.value();
    }
    int references()
    {
        const QDBusReply<int> reply = interface_.call(QStringLiteral("References"));
        return reply.isValid() ? reply.value() : -1;
    }
    bool postCommand(const QString& command, int argument)
    {
        return interface_.call(QStringLiteral("PostCommand"), command, argument).type() == QDBusMessage::ReplyMessage;
    }
    bool postSettings() { return interface_.call(QStringLiteral("PostSettings")).type() == QDBusMessage::ReplyMessage; }

private:
    QDBusInterface interface_;
};

} // namespace quor::client::test
