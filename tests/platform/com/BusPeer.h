#pragma once

// A client of the settings manager's class object with a connection of its
// own to the session bus, so that it is a peer of its own (its own unique
// name) even though it lives in the test process. Calls wait for their answer
// while the test's event loop runs, so the server in the same process can
// handle them.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>
#include <QVariantList>

namespace quor::com::testing {

class BusPeer {
public:
    explicit BusPeer(const QString& connectionName);
    ~BusPeer();
    BusPeer(const BusPeer&) = delete;
    BusPeer& operator=(const BusPeer&) = delete;

    QDBusConnection& connection() { return connection_; }
    QString uniqueName() const { return connection_.baseService(); }

    QDBusPendingCall callAsync(const QString& path, const QString& interface, const QString& method,
                               const QVariantList& arguments = {});
    // Waits for the answer (at most 30 seconds); an error message when none came.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});

    QDBusMessage createInstance(const QString& iid);
    QDBusMessage lockServer(bool lock);
    QDBusMessage callManager(const QString& method, const QVariantList& arguments = {});

    // Closes the connection: the bus tells the server that this peer is gone.
    void leave();

private:
    QString name_;
    QDBusConnection connection_;
};

// Waits, with the event loop running, for the answer to `call` (at most 30 s).
QDBusMessage waitForAnswer(const QDBusPendingCall& call);

// The error name of an answer ("" for a reply).
QString errorNameOf(const QDBusMessage& answer);

} // namespace quor::com::testing
