#pragma once

#include "platform/com/ComTypes.h"

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QHash>
#include <QObject>
#include <QString>

namespace quor::com::detail {

class PeerWatcher;
class ServedObject;

// The class factory as served at /ClassFactory: CreateInstance hands out the
// served object and counts its reference for the caller; LockServer locks are
// counted per caller too, so that a peer leaving the bus can be undone.
class ClassFactoryStub : public QObject, public QDBusContext {
    Q_OBJECT

public:
    ClassFactoryStub(IClassFactory* factory, ServedObject& served, PeerWatcher& peers, QObject* parent = nullptr);

    // com.kestrune.Quor.ClassFactory, called by the generated adaptor.
    QDBusObjectPath CreateInstance(const QString& iid);
    void LockServer(bool lock);

    // Takes back every lock that `peer` still holds.
    void undoLocks(const QString& peer);

private:
    IClassFactory* factory_;
    ServedObject& served_;
    PeerWatcher& peers_;
    QHash<QString, int> locks_;
};

} // namespace quor::com::detail
