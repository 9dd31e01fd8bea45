#pragma once

#include "platform/com/ComTypes.h"
#include "platform/com/detail/ClassFactoryStub.h"
#include "platform/com/detail/PeerWatcher.h"
#include "platform/com/detail/ServedObject.h"
#include "platform/com/detail/SettingsManagerStub.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quor::com {
class ClassObjectRegistration;
}

namespace quor::com::detail {

// One registered class object on one bus connection: the factory at
// /ClassFactory, the object it creates at /SettingsManager, the bus name, and
// the bookkeeping of what each peer holds. Since the object paths are fixed,
// a connection serves one class object.
class ClassObjectServer : public QObject {
    Q_OBJECT

public:
    // Holds a reference to `factory` until destroyed.
    ClassObjectServer(const QDBusConnection& connection, IClassFactory* factory);
    // Revokes: releases the name and takes the objects off the bus.
    ~ClassObjectServer() override;

    // Exports the objects, then takes `busName`, so that whoever sees the
    // name can call at once. On failure nothing of this server stays on the bus.
    HRESULT start(const QString& busName);

private:
    void peerLeft(const QString& peer);
    void revoke();

    QDBusConnection connection_;
    IClassFactory* factory_;
    ServedObject served_;
    PeerWatcher peers_;
    ClassFactoryStub factoryStub_;
    SettingsManagerStub managerStub_;
    QStringList exportedPaths_;
    QString ownedName_;
};

// registerClassObject on a given connection.
HRESULT registerClassObject(const QDBusConnection& connection, const QString& clsid, IClassFactory* factory,
                            std::unique_ptr<ClassObjectRegistration>& registration);

} // namespace quor::com::detail
