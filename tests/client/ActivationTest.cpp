// Activation of the settings manager and calls through the proxy, on a
// private session bus against fake_settings_server.

#include "ClientTestBus.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManagerProxy.h"

#include <QFile>

using namespace quor;
using namespace quor::client;
using namespace quor::client::test;

// Cases set up the LocalServer32 registration in a scratch registry, ask ClassActivator for the
// settings manager and check the HRESULT. Where activation succeeds, most go on to call the server
// through a SettingsManagerProxy built on the ActivatedObject. FakeServerControl gives the
// server's side of the story, its recorded calls and reference count, to compare with what the
// proxy reports. Registry and server last for one case or data row: init makes a fresh registry,
// and cleanup kills the server before dropping it.
class ActivationTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScratchRegistry> registry_;

    com::HRESULT activate(ActivatedObject* object, std::chrono::milliseconds timeout = ClassActivator::defaultTimeout)
    {
        ClassActivator activator;
        activator.setTimeout(timeout);
        return activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, object);
    }

private slots:
    void init()
    {
        registry_ = std::make_unique<ScratchRegistry>();
        QVERIFY(registry_->isValid());
    }

    void cleanup()
    {
        // Has to succeed with no server running too: the refused activations never start one, and
        // deadServerAnswersAnError has already killed its own.
        QVERIFY(killServer());
        registry_.reset();
    }

    void unregisteredClassIsRefused_data()
    {
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<bool>("withValue");
        // An empty subKey skips registration altogether, so withValue has no effect in this row.
        QTest::newRow("no CLSID key") << QString() << false;
        // Registers a program that does work, but under the wrong key, so the refusal can only
        // come from the key's name.
        QTest::newRow("only an in-process server") << QStringLiteral("InprocServer32") << true;
        QTest::newRow("LocalServer32 without default value") << QStringLiteral("LocalServer32") << false;
    }

    void unregisteredClassIsRefused()
    {
        QFETCH(QString, subKey);
        QFETCH(bool, withValue);
        if (!subKey.isEmpty()) {
            QVERIFY(registry_->registerServer(withValue ? QStringLiteral(FAKE_SETTINGS_SERVER) : QString(),
                                              subKey.toUtf8().constData()));
        }
        ActivatedObject object;
        QCOMPARE(activate(&object), com::REGDB_E_CLASSNOTREG);
        QVERIFY(!serverIsRunning());
    }

    void valueThatIsNotTextIsNotARegistration()
    {
        // The null string creates the key without a default value; the DWORD written below then
        // becomes that value, the empty name standing for the default.
        QVERIFY(registry_->registerServer(QString()));
        platform::RegistryKey key;
        const std::string path = "CLSID\\" + com::CLSID_QuorSettingsManager.toStdString() + "\\LocalServer32";
        QCOMPARE(registry_->registry().openKey(platform::Hive::ClassesRoot, path, platform::Access::ReadWrite, key),
                 platform::RegStatus::Ok);
        QCOMPARE(registry_->registry().setValue(key, "", platform::ValueType::Dword, platform::dwordBytes(1)),
                 platform::RegStatus::Ok);
        ActivatedObject object;
        QCOMPARE(activate(&object), com::REGDB_E_CLASSNOTREG);
    }

    void serverThatDoesNotStartFails_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing program") << QStringLiteral("/nonexistent/quorsm");
        // Empty but not null: the default value exists and holds no text, unlike the QString()
        // used above for a missing value. The expected error differs accordingly.
        QTest::newRow("empty path") << QString(QLatin1String(""));
        QTest::newRow("not executable") << QStringLiteral("<scratch>/quorsm");
        // This program starts and exits at once without claiming a bus name, so a successful
        // launch alone must not count as activation.
        QTest::newRow("never takes its name") << QStringLiteral("/bin/true");
    }

    void serverThatDoesNotStartFails()
    {
        QFETCH(QString, program);
        // Qt Test runs the _data function before init, when this row's registry does not exist
        // yet, so the row carries a placeholder that is resolved here.
        if (program == QLatin1String("<scratch>/quorsm")) {
            program = registry_->filePath(QStringLiteral("quorsm"));
            // The file is created without execute permission, and leaving this block closes it
            // before the activation tries to run it.
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a program\n");
        }
        QVERIFY(registry_->registerServer(program));
        ActivatedObject object;
        QCOMPARE(activate(&object, std::chrono::milliseconds(1000)), com::CO_E_SERVER_EXEC_FAILURE);
    }

    void activationStartsTheServer()
    {
        QVERIFY(registry_->registerServer(QStringLiteral(FAKE_SETTINGS_SERVER)));
        QVERIFY(!serverIsRunning());
        ActivatedObject object;
        QCOMPARE(activate(&object), com::S_OK);
        QVERIFY(object.server.startsWith(QLatin1Char(':'))); // bound to that process, not to the name
        QCOMPARE(object.path, com::settingsManagerPath);

        SettingsManagerProxy proxy(object);
        QString eventName;
        QCOMPARE(proxy.RegisterDecoder(&eventName, 4321), com::S_OK);
        QCOMPARE(eventName, QStringLiteral("QUOR_DECODER"));
        com::DecoderSettingsValues values{};
        bool filled = false;
        QCOMPARE(proxy.GetDecoderSettings(values, &filled), com::S_OK);
        QVERIFY(filled);
        // Checking both ends of the array would show values that were shifted or cut short on the
        // way.
        QCOMPARE(values.front(), 1);
        QCOMPARE(values.back(), 17);
        // The exact list shows that 4321 reached the server, and that neither activation nor
        // building the proxy is recorded as a call.
        QCOMPARE(FakeServerControl().calls(),
                 (QStringList{QStringLiteral("RegisterDecoder 4321"), QStringLiteral("GetDecoderSettings")}));
    }

    void runningServerIsUsed()
    {
        QVERIFY(registry_->registerServer(QStringLiteral(FAKE_SETTINGS_SERVER)));
        ActivatedObject first;
        QCOMPARE(activate(&first), com::S_OK);
        SettingsManagerProxy firstProxy(first);

        // Starting a program now would fail: the running server must be used.
        QVERIFY(registry_->registerServer(QStringLiteral("/nonexistent/quorsm")));
        ActivatedObject second;
        QCOMPARE(activate(&second), com::S_OK);
        // A unique bus name belongs to one connection, so equal names mean the same running server
        // answered both activations.
        QCOMPARE(second.server, first.server);
        SettingsManagerProxy secondProxy(second);
        // One reference per activation, 1 + 1 = 2; wrapping the objects in proxies adds none.
        QCOMPARE(FakeServerControl().references(), 2);
    }

    void factoryErrorIsItsResult()
    {
        QVERIFY(registry_->registerServer(QStringLiteral(FAKE_SETTINGS_SERVER)));
        ClassActivator activator;
        ActivatedObject object;
        const QString unknownIid = QStringLiteral("{12345678-1234-1234-1234-123456789ABC}");
        // The server does start here, so its own error must come through instead of being turned
        // into CO_E_SERVER_EXEC_FAILURE.
        QCOMPARE(activator.createInstance(com::CLSID_QuorSettingsManager, unknownIid, &object), com::E_NOINTERFACE);
    }

    void deadServerAnswersAnError()
    {
        QVERIFY(registry_->registerServer(QStringLiteral(FAKE_SETTINGS_SERVER)));
        ActivatedObject object;
        QCOMPARE(activate(&object), com::S_OK);
        SettingsManagerProxy proxy(object);
        // A call that works first ties the later failure to the server's death.
        QCOMPARE(proxy.SetDuration(60), com::S_OK);

        QVERIFY(killServer());
        // The class is still registered, yet the proxy reports the loss rather than starting
        // another server.
        QCOMPARE(proxy.SetDuration(60), com::RPC_S_SERVER_UNAVAILABLE);
        QString command;
        // A marker value: the failed call must leave the output argument untouched.
        std::int32_t argument = 7;
        QCOMPARE(proxy.GetCommand(&command, &argument), com::RPC_S_SERVER_UNAVAILABLE);
        QCOMPARE(argument, 7);
    }

    void proxyReleasesItsReferencesWhenDestroyed()
    {
        QVERIFY(registry_->registerServer(QStringLiteral(FAKE_SETTINGS_SERVER)));
        ActivatedObject object;
        QCOMPARE(activate(&object), com::S_OK);
        // Set up before the proxy goes away, since the name could otherwise vanish before anyone
        // listens for it.
        QDBusServiceWatcher watcher(object.server, QDBusConnection::sessionBus(),
                                    QDBusServiceWatcher::WatchForUnregistration);
        QSignalSpy gone(&watcher, &QDBusServiceWatcher::serviceUnregistered);
        {
            SettingsManagerProxy proxy(object);
            std::int32_t count = 0;
            QCOMPARE(proxy.AddRef(&count), com::S_OK);
            QCOMPARE(count, 2);
            // Starts as a failure so that the S_OK checked below must have been written by the
            // call.
            com::HRESULT answer = com::E_FAIL;
            QCOMPARE(proxy.QueryInterface(com::IID_IUnknown, &answer), com::S_OK);
            QCOMPARE(answer, com::S_OK);
            // Activation holds 1, AddRef makes it 2 and QueryInterface 3. The proxy's own tally
            // has to match the server's, because its destructor must give back all three for the
            // count to reach zero.
            QCOMPARE(proxy.references(), 3);
            QCOMPARE(FakeServerControl().references(), 3);
        }
        // The fake server quits when its count reaches zero.
        QVERIFY(gone.wait(kWaitMs));
    }
};

QTEST_GUILESS_MAIN(ActivationTest)
#include "ActivationTest.moc"
