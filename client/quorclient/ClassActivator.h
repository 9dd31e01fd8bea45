#pragma once

// Activation of a COM class that a local server provides, done as the
// service control manager does it: the registry names the server program
// (HKEY_CLASSES_ROOT\CLSID\{clsid}\LocalServer32); when no process owns the
// class's bus name, the program is started and the name awaited; then the
// class factory creates the instance.

#include "platform/com/ComTypes.h"

#include <QDBusConnection>
#include <QString>

#include <chrono>

namespace quor::client {

// An instance that a server created for us, holding one reference.
struct ActivatedObject {
    QString server; // the unique bus name of the server process (":1.42")
    QString path;   // the object path the class factory answered
};

class ClassActivator {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10000};

    explicit ClassActivator(const QDBusConnection& connection = QDBusConnection::sessionBus());

    // How long a started server has to take its bus name.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // S_OK with the object; REGDB_E_CLASSNOTREG when the class has no local
    // server registered; CO_E_SERVER_EXEC_FAILURE when the program cannot be
    // started or does not take its name in time; RPC_S_SERVER_UNAVAILABLE
    // without a bus; E_INVALIDARG for a malformed class identifier; or what
    // the class factory answered (E_NOINTERFACE, ...).
    com::HRESULT createInstance(const QString& clsid, const QString& iid, ActivatedObject* object);

private:
    com::HRESULT ensureServer(const QString& clsid);

    QDBusConnection connection_;
    std::chrono::milliseconds timeout_ = defaultTimeout;
};

} // namespace quor::client
