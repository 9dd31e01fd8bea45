// Registration of a class object on the bus, CreateInstance, and the
// references and locks that each peer holds.

#include "BusPeer.h"
#include "FakeComObjects.h"

#include "platform/com/ClassObjectRegistration.h"
#include "platform/com/detail/ClassObjectServer.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

using namespace quor::com;
using namespace quor::com::testing;

namespace {

QString pathOf(const QDBusMessage& answer)
{
    // value(0) falls back to an invalid variant when there are no arguments, so such an answer
    // gives an empty path and a comparison fails cleanly instead of reading past the list.
    return answer.arguments().value(0).value<QDBusObjectPath>().path();
}

// Also used for the result of QueryInterface, which comes back as a number in the same position.
int countOf(const QDBusMessage& answer)
{
    return answer.arguments().value(0).toInt();
}

// What stands in the way of the second registration in registrationFails, which prepares a
// different situation for each value.
enum class Obstacle { NameOwnedElsewhere, AlreadyServedHere, ServedByOtherConnection, NoBus, MalformedClassId };

} // namespace

// Lets the enum be stored in a QVariant, which the test data table needs for its columns. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Obstacle)

class ClassObjectTest : public QObject {
    Q_OBJECT

private:
    // Handed to the registration as a plain pointer, so it must live longer than registration_.
    std::unique_ptr<FakeClassFactory> factory_;
    std::unique_ptr<ClassObjectRegistration> registration_;
    std::vector<std::unique_ptr<BusPeer>> peers_;

    // The name comes from the number of peers so far: "peer0", "peer1" and so on. It must be new
    // each time, because connectToBus returns the existing connection for a name already in use.
    // The peers are held by pointer, so a reference returned here stays valid when the vector
    // grows.
    BusPeer& newPeer()
    {
        peers_.push_back(std::make_unique<BusPeer>(QStringLiteral("peer%1").arg(peers_.size())));
        return *peers_.back();
    }
    const QString busName = busNameForClass(CLSID_QuorSettingsManager);

private slots:
    // Runs before every test and every data row, so each starts with an unused factory and one
    // live registration on the session bus.
    void init()
    {
        factory_ = std::make_unique<FakeClassFactory>();
        QCOMPARE(registerClassObject(CLSID_QuorSettingsManager, factory_.get(), registration_), S_OK);
        QVERIFY(registration_);
    }
    // The order matters: the peers leave first, then the registration gives back its reference to
    // the factory, and only then may the factory go.
    void cleanup()
    {
        peers_.clear();
        registration_.reset();
        factory_.reset();
        // A peer's connection closes asynchronously: the bus gives up the
        // names it owned only when it has seen the close. The next case
        // registers the same name, so wait for that.
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(busName).value());
    }

    // Qt Test calls this before registrationFails and then runs that once for each row.
    void registrationFails_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<HRESULT>("result");
        QTest::newRow("name owned by another connection") << Obstacle::NameOwnedElsewhere << CO_E_OBJISREG;
        QTest::newRow("second registration on this connection") << Obstacle::AlreadyServedHere << CO_E_OBJISREG;
        QTest::newRow("second registration on another connection")
            << Obstacle::ServedByOtherConnection << CO_E_OBJISREG;
        QTest::newRow("no bus") << Obstacle::NoBus << RPC_S_SERVER_UNAVAILABLE;
        QTest::newRow("malformed class id") << Obstacle::MalformedClassId << E_INVALIDARG;
    }
    // Tries to register a second class object while init()'s registration is in place, after
    // setting up the obstacle. Besides the error code, it checks that the failed attempt leaves
    // nothing behind and does not disturb the first registration.
    void registrationFails()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(HRESULT, result);
        BusPeer& other = newPeer();
        QDBusConnection connection = QDBusConnection::sessionBus();
        QString clsid = CLSID_QuorSettingsManager;
        switch (obstacle) {
        case Obstacle::NameOwnedElsewhere:
            // The fixture's registration has to give up the name before another connection can own
            // it.
            registration_.reset();
            QCOMPARE(other.connection().interface()->registerService(busName).value(),
                     QDBusConnectionInterface::ServiceRegistered);
            break;
        case Obstacle::ServedByOtherConnection:
            connection = other.connection();
            break;
        case Obstacle::NoBus:
            connection = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/quor-test-bus"),
                                                       QStringLiteral("nobus"));
            QVERIFY(!connection.isConnected());
            break;
        case Obstacle::MalformedClassId:
            clsid = QStringLiteral("quorsm");
            break;
        // Nothing to prepare: init() has already registered on the session bus connection that is
        // used here.
        case Obstacle::AlreadyServedHere:
            break;
        }
        FakeClassFactory secondFactory;
        std::unique_ptr<ClassObjectRegistration> second;
        QCOMPARE(detail::registerClassObject(connection, clsid, &secondFactory, second), result);
        QVERIFY(!second);
        // The second factory lives on the stack, so a reference kept by a failed registration
        // would point to a dead object.
        QCOMPARE(secondFactory.references, 0);
        if (obstacle == Obstacle::NameOwnedElsewhere) {
            // What was exported before the name was refused is gone again.
            QVERIFY(!connection.objectRegisteredAt(classFactoryPath));
            QVERIFY(!connection.objectRegisteredAt(settingsManagerPath));
        } else if (registration_) {
            // The first registration goes on serving.
            QCOMPARE(pathOf(newPeer().createInstance(IID_IQuorSettingsManager)), settingsManagerPath);
            QCOMPARE(factory_->created(), 1);
        }
    }

    void revokingGivesUpNameAndObjects()
    {
        // The registration's lifetime is what keeps the class object on the bus: destroying it
        // must drop the factory reference, the exported object and the bus name together.
        QCOMPARE(factory_->references, 1); // held by the registration
        registration_.reset();
        QCOMPARE(factory_->references, 0);
        QVERIFY(!QDBusConnection::sessionBus().objectRegisteredAt(classFactoryPath));
        BusPeer& peer = newPeer();
        // This error comes from the bus itself and means that nobody owns the name. An object
        // missing from a server still there would give a different one.
        QCOMPARE(errorNameOf(peer.createInstance(IID_IQuorSettingsManager)),
                 QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
        // The name is free for the next server.
        std::unique_ptr<ClassObjectRegistration> next;
        // `next` is destroyed when the function ends, before cleanup() closes the peer's
        // connection that it was registered on.
        QCOMPARE(detail::registerClassObject(peer.connection(), CLSID_QuorSettingsManager, factory_.get(), next), S_OK);
    }

    // factoryResult is what the fake factory is told to answer, result is what the client must
    // see. IClassFactory is refused because it is the interface of the class object and not of the
    // objects it creates.
    void createInstance_data()
    {
        QTest::addColumn<QString>("iid");
        QTest::addColumn<HRESULT>("factoryResult");
        QTest::addColumn<HRESULT>("result");
        QTest::newRow("IQuorSettingsManager") << IID_IQuorSettingsManager << S_OK << S_OK;
        QTest::newRow("IUnknown") << IID_IUnknown << S_OK << S_OK;
        QTest::newRow("IID in lower case") << IID_IQuorSettingsManager.toLower() << S_OK << S_OK;
        QTest::newRow("unknown interface")
            << QStringLiteral("{12345678-1234-1234-1234-123456789ABC}") << S_OK << E_NOINTERFACE;
        QTest::newRow("IClassFactory") << IID_IClassFactory << S_OK << E_NOINTERFACE;
        QTest::newRow("factory fails") << IID_IQuorSettingsManager << E_OUTOFMEMORY << E_OUTOFMEMORY;
    }
    void createInstance()
    {
        QFETCH(QString, iid);
        QFETCH(HRESULT, factoryResult);
        QFETCH(HRESULT, result);
        factory_->createResult = factoryResult;
        const QDBusMessage answer = newPeer().createInstance(iid);
        if (failed(result)) {
            QCOMPARE(errorNameOf(answer), errorNameFor(result));
            // Either the factory was never asked to create an object, or the one it made has been
            // released again. A failed call must not leave a reference that no peer knows about.
            QVERIFY(factory_->created() == 0 || factory_->current().references == 0);
            return;
        }
        QCOMPARE(errorNameOf(answer), QString());
        QCOMPARE(pathOf(answer), settingsManagerPath);
        QCOMPARE(factory_->current().references, 1); // the one CreateInstance made, no more
    }

    // The second CreateInstance gets the object that already exists. The count spans all peers:
    // one reference from each CreateInstance makes 2, and the first peer's AddRef answers 3.
    void peersShareOneObject()
    {
        BusPeer& first = newPeer();
        BusPeer& second = newPeer();
        QCOMPARE(pathOf(first.createInstance(IID_IQuorSettingsManager)), settingsManagerPath);
        QCOMPARE(pathOf(second.createInstance(IID_IUnknown)), settingsManagerPath);
        QCOMPARE(factory_->created(), 1);
        QCOMPARE(factory_->current().references, 2);
        QCOMPARE(countOf(first.callManager(QStringLiteral("AddRef"))), 3);
    }

    void leavingPeerGivesBackItsReferencesAndLocks_data()
    {
        QTest::addColumn<bool>("killedProcess");
        QTest::newRow("process killed") << true;
        QTest::newRow("connection closed") << false;
    }
    // One peer keeps a reference while another takes two and a lock and then disappears without
    // giving them back. The server has to return exactly what the lost peer held and leave the
    // keeper's reference alone. Both ways of disappearing go through the same checks.
    void leavingPeerGivesBackItsReferencesAndLocks()
    {
        QFETCH(bool, killedProcess);
        BusPeer& keeper = newPeer();
        QCOMPARE(pathOf(keeper.createInstance(IID_IQuorSettingsManager)), settingsManagerPath);

        QProcess process;
        QByteArray output;
        BusPeer& leaver = newPeer();
        if (killedProcess) {
            connect(&process, &QProcess::readyReadStandardOutput, this,
                    [&] { output += process.readAllStandardOutput(); });
            process.start(QStringLiteral(QUOR_COM_PEER),
                          {QStringLiteral("create:") + IID_IQuorSettingsManager, QStringLiteral("addref"),
                           QStringLiteral("lock"), QStringLiteral("hold")});
            // Also stops waiting when the process has ended, so a peer that fails early shows up
            // in the comparison below and not as a 30 second timeout.
            QTRY_VERIFY_WITH_TIMEOUT(output.contains("holding\n") || process.state() == QProcess::NotRunning, 30000);
            // The count is 3 because the keeper already holds one reference and the process adds
            // two, by create and addref.
            QCOMPARE(output, QByteArray("object /SettingsManager\ncount 3\nholding\n"));
        } else {
            QCOMPARE(pathOf(leaver.createInstance(IID_IQuorSettingsManager)), settingsManagerPath);
            QCOMPARE(countOf(leaver.callManager(QStringLiteral("AddRef"))), 3);
            QCOMPARE(errorNameOf(leaver.lockServer(true)), QString());
        }
        FakeSettingsManager& object = factory_->current();
        QCOMPARE(object.references, 3);
        QCOMPARE(factory_->locks, 1);
        // CreateInstance causes Release calls of its own, so only the difference from here on
        // belongs to the peer's departure.
        const int releasesBefore = object.releaseCalls;

        if (killedProcess) {
            process.kill();
            QVERIFY(process.waitForFinished(30000));
        } else {
            leaver.leave();
        }
        // The server learns of the departure from the bus some time later, so these values are
        // polled and not compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(factory_->locks, 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(object.references, 1, 30000);
        QCOMPARE(object.releaseCalls - releasesBefore, 2); // one Release per reference held
        QVERIFY(!object.destroyed);
        // The keeper's reference is still its own to give back.
        QCOMPARE(countOf(keeper.callManager(QStringLiteral("Release"))), 0);
        QVERIFY(object.destroyed);
    }

    void objectGoneAfterLastRelease_data()
    {
        QTest::addColumn<bool>("byLeaving");
        QTest::newRow("released over the bus") << false;
        QTest::newRow("holder left the bus") << true;
    }
    // The holder has two references and ends them either by two Release calls or by leaving the
    // bus. Either way the object must be destroyed, later calls must fail, and the next
    // CreateInstance must bring a new object.
    void objectGoneAfterLastRelease()
    {
        QFETCH(bool, byLeaving);
        BusPeer& holder = newPeer();
        BusPeer& other = newPeer();
        QCOMPARE(pathOf(holder.createInstance(IID_IQuorSettingsManager)), settingsManagerPath);
        QCOMPARE(countOf(holder.callManager(QStringLiteral("AddRef"))), 2);
        FakeSettingsManager& first = factory_->current();
        if (byLeaving) {
            holder.leave();
        } else {
            QCOMPARE(countOf(holder.callManager(QStringLiteral("Release"))), 1);
            QCOMPARE(countOf(holder.callManager(QStringLiteral("Release"))), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(first.destroyed, 30000);
        QCOMPARE(first.releaseCalls, 3); // two references and the extra one of CreateInstance's QueryInterface

        QCOMPARE(errorNameOf(other.callManager(QStringLiteral("SetTitle"), {QStringLiteral("late")})),
                 errorNameFor(RPC_E_DISCONNECTED));
        // The refused SetTitle did not reach the old object.
        QVERIFY(first.calls.isEmpty());

        // The factory's next object is served in its place.
        QCOMPARE(pathOf(other.createInstance(IID_IQuorSettingsManager)), settingsManagerPath);
        QCOMPARE(factory_->created(), 2);
        QCOMPARE(errorNameOf(other.callManager(QStringLiteral("SetTitle"), {QStringLiteral("next")})), QString());
        QCOMPARE(factory_->current().calls, QStringList{QStringLiteral("SetTitle(next)")});
    }

    // No test row calls CreateInstance first, so the manager's path is on the bus without an
    // object behind it.
    void callsWithoutObjectAnswerDisconnected_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("AddRef") << QStringLiteral("AddRef") << QVariantList{};
        QTest::newRow("Release") << QStringLiteral("Release") << QVariantList{};
        QTest::newRow("QueryInterface") << QStringLiteral("QueryInterface") << QVariantList{IID_IUnknown};
        QTest::newRow("GetCommand") << QStringLiteral("GetCommand") << QVariantList{};
    }
    void callsWithoutObjectAnswerDisconnected()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QCOMPARE(errorNameOf(newPeer().callManager(method, arguments)), errorNameFor(RPC_E_DISCONNECTED));
        // The calls are refused without creating an object on demand; only CreateInstance does
        // that.
        QCOMPARE(factory_->created(), 0);
    }

    void releaseFromPeerWithoutReferencesChangesNothing()
    {
        BusPeer& holder = newPeer();
        BusPeer& stranger = newPeer();
        QCOMPARE(pathOf(holder.createInstance(IID_IQuorSettingsManager)), settingsManagerPath);
        // Release answers with the current count and takes nothing away, because the stranger
        // holds no reference. It is sent twice to show that repeating it does not wear down the
        // holder's reference.
        QCOMPARE(countOf(stranger.callManager(QStringLiteral("Release"))), 1);
        QCOMPARE(countOf(stranger.callManager(QStringLiteral("Release"))), 1);
        QCOMPARE(factory_->current().references, 1);
        QVERIFY(!factory_->current().destroyed);
        QCOMPARE(countOf(holder.callManager(QStringLiteral("Release"))), 0);
    }

    // Locks are counted per peer. The stranger's unlock is answered without an error, yet the
    // count stays 1 until the peer that locked also unlocks.
    void unlockFromPeerWithoutLockChangesNothing()
    {
        BusPeer& holder = newPeer();
        BusPeer& stranger = newPeer();
        QCOMPARE(errorNameOf(holder.lockServer(true)), QString());
        QCOMPARE(errorNameOf(stranger.lockServer(false)), QString());
        QCOMPARE(factory_->locks, 1);
        QCOMPARE(errorNameOf(holder.lockServer(false)), QString());
        QCOMPARE(factory_->locks, 0);
    }

    void queryInterfaceCountsForTheCaller_data()
    {
        QTest::addColumn<QString>("iid");
        QTest::addColumn<HRESULT>("result");
        QTest::newRow("IQuorSettingsManager") << IID_IQuorSettingsManager << S_OK;
        QTest::newRow("IUnknown") << IID_IUnknown << S_OK;
        QTest::newRow("unknown interface") << QStringLiteral("{12345678-1234-1234-1234-123456789ABC}") << E_NOINTERFACE;
    }
    // The asker never called CreateInstance. A successful QueryInterface must still be booked to
    // it and not to the holder, which its own Release then shows.
    void queryInterfaceCountsForTheCaller()
    {
        QFETCH(QString, iid);
        QFETCH(HRESULT, result);
        BusPeer& holder = newPeer();
        BusPeer& asker = newPeer();
        QCOMPARE(pathOf(holder.createInstance(IID_IQuorSettingsManager)), settingsManagerPath);
        const QDBusMessage answer = asker.callManager(QStringLiteral("QueryInterface"), {iid});
        QCOMPARE(errorNameOf(answer), QString()); // the result travels as a value
        QCOMPARE(countOf(answer), result);
        FakeSettingsManager& object = factory_->current();
        // One reference is the holder's. The second exists only if the asker's query succeeded.
        QCOMPARE(object.references, succeeded(result) ? 2 : 1);
        // A reference the query gave is the asker's to give back; without
        // one, the asker's Release leaves the holder's alone.
        QCOMPARE(countOf(asker.callManager(QStringLiteral("Release"))), 1);
        QCOMPARE(object.references, 1);
    }
};

// Runs the tests with a QCoreApplication, which provides the event loop that D-Bus needs and gets
// by without a display.
QTEST_GUILESS_MAIN(ClassObjectTest)
#include "ClassObjectTest.moc"
