// The real quorsm on a private session bus and a private registry: how it is
// registered, activated and ended, and a movie driven by plain D-Bus clients.

#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/IQuorSettingsManager2.h"
#include "platform/registry/Registry.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManager2Proxy.h"
#include "quorclient/SettingsManagerProxy.h"
#include "support/RunProgram.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <unistd.h>

#include <memory>

using namespace quor;

namespace {

// The server takes this bus name while it runs, so the name serves here for asking whether it is
// up, finding its pid and addressing raw calls to it.
const QString serverName = com::busNameForClass(com::CLSID_QuorSettingsManager);

// Asks the bus daemon and not the server, so the question itself does not start a server. A server
// that is ending counts as running until the bus has dropped its name, which is why the tests poll
// this for false after a last release.
bool serverRunning()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serverName).value();
}

} // namespace

// Tests share one temporary directory and one bus, but not a registry or a server. The registries
// are passed through environment variables that the started programs inherit, so a test must set
// them before it runs quorsm or activates the class; init() puts them back for the next test.
class ServerTest : public QObject {
    Q_OBJECT

private:
    // Holds the registry files of the whole run. They go when the test object is destroyed.
    QTemporaryDir dir_;
    // The value of QUOR_MACHINE_REGISTRY from before the first test. Some tests point the variable
    // at a file of their own, and init() restores it from here.
    QByteArray machineRegistry_;

    // Runs the program to its end and returns its exit status, which the tests compare with 0 or
    // 1. It suits the switches and a server that gives up at once; a server that is to stay is
    // started through activate().
    static int runQuorsm(const QStringList& arguments, const QString& program = QStringLiteral(QUORSM_PATH),
                         QByteArray* errors = nullptr)
    {
        return quor::test::runProgram(program, arguments, errors);
    }

    // Reads the variable on each call, so a test that changes QUOR_REGISTRY halfway sees the new
    // file from then on. This is the user's registry alone: entries made in the machine's registry
    // do not show up through it.
    std::unique_ptr<platform::Registry> registry() const
    {
        return platform::openSqliteRegistry(qgetenv("QUOR_REGISTRY").toStdString());
    }

    // Returns the default value of a key as text. The two failures give different marker strings
    // in place of an error code, so a failing QCOMPARE shows whether the key or its value was
    // absent, and a test can compare with "<no key>" to prove that an entry is gone.
    QString defaultText(platform::Hive hive, const QString& path)
    {
        auto reg = registry();
        platform::RegistryKey key; // closed before its registry
        if (reg->openKey(hive, path.toStdString(), platform::Access::Read, key) != platform::RegStatus::Ok) {
            return QStringLiteral("<no key>");
        }
        // The empty name selects the key's default value.
        const platform::QueryResult answer = reg->queryValue(key, "", 4096);
        std::string text;
        if (answer.status != platform::RegStatus::Ok || !platform::stringFromBytes(answer.data, text)) {
            return QStringLiteral("<no value>");
        }
        return QString::fromStdString(text);
    }

    // Creates the object as a player would, through the class entries in the registry, which
    // starts the server if none runs. Returns null on failure, so callers either test the pointer
    // or pass a result to learn the reason. The proxy does not release its reference for the
    // caller here: tests that want the server to end call Release() themselves.
    std::unique_ptr<client::SettingsManagerProxy> activate(com::HRESULT* result = nullptr)
    {
        client::ClassActivator activator;
        client::ActivatedObject object;
        const com::HRESULT hr =
            activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object);
        if (result != nullptr) {
            *result = hr;
        }
        return com::succeeded(hr) ? std::make_unique<client::SettingsManagerProxy>(object) : nullptr;
    }

    // The files a process holds open.
    static QStringList openFiles(uint pid)
    {
        QStringList files;
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
        // Entries in this directory are symbolic links. Those for sockets and pipes point to names
        // that are not files, and QDir lists such links only with the System filter. Their odd
        // targets do no harm, as the callers just look for the paths of registry files.
        for (const QString& descriptor :
             descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            files << QFile::symLinkTarget(descriptors.filePath(descriptor));
        }
        return files;
    }

    // Calls the server from a separate process that knows nothing of the proxies. Each call is a
    // bus client of its own that is gone when this returns. Standard output and error are joined,
    // so a refused call can be recognised by the error name in the text.
    static QString gdbusCall(const QString& method, const QStringList& arguments = {})
    {
        QProcess gdbus;
        // gdbus reads each argument after the method as a value in GVariant text form, hence
        // strings such as "[byte 1, 2, 3]" in the tests.
        gdbus.start(QStringLiteral("gdbus"),
                    QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                                serverName, QStringLiteral("--object-path"), com::settingsManagerPath,
                                QStringLiteral("--method"), com::settingsManagerInterface + QLatin1Char('.') + method} +
                        arguments);
        gdbus.waitForFinished(10000);
        return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed() +
               QString::fromUtf8(gdbus.readAllStandardError()).trimmed();
    }

private slots:
    void initTestCase()
    {
        // Must be read before any test runs, since tests overwrite the variable.
        machineRegistry_ = qgetenv("QUOR_MACHINE_REGISTRY");
        QVERIFY(dir_.isValid());
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        // Meant for the programs started from here: the server has a tray icon and dialogs, and
        // inherits this setting so that it needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void init()
    {
        // A registry of its own for each test; the server inherits it. The
        // machine's registry is the one the test run gives (none) unless a
        // test names its own.
        const QString file = dir_.filePath(QStringLiteral("%1.sqlite3").arg(QTest::currentTestFunction()));
        // The file is named after the test, for example registrationDecidesActivation.sqlite3, so
        // that entries of one test cannot decide the outcome of another.
        qputenv("QUOR_REGISTRY", file.toLocal8Bit());
        qputenv("QUOR_MACHINE_REGISTRY", machineRegistry_);
        // A server left from before would have the environment of an earlier test and would answer
        // from that test's registry.
        QVERIFY(!serverRunning());
    }

    // Runs after failed tests as well, where a QCOMPARE has returned before the test could release
    // its references.
    void cleanup()
    {
        // A server left by a failed test; a pid of 0 (it ended meanwhile) would
        // name our whole process group.
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
        // The kill returns before the bus has noticed the death. Without this wait the check in
        // init() could fail for the next test.
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    // Follows the class through its whole life: entries written, object activated and released,
    // entries removed, activation refused.
    void registrationDecidesActivation()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        QCOMPARE(defaultText(platform::Hive::ClassesRoot, QStringLiteral("quorsm")),
                 QStringLiteral("Quor Settings Manager"));
        QCOMPARE(defaultText(platform::Hive::ClassesRoot, QStringLiteral("quorsm\\CLSID")),
                 com::CLSID_QuorSettingsManager);
        QCOMPARE(defaultText(platform::Hive::ClassesRoot, QStringLiteral("CLSID\\") + com::CLSID_QuorSettingsManager +
                                                              QStringLiteral("\\LocalServer32")),
                 QStringLiteral(QUORSM_PATH));
        QCOMPARE(
            defaultText(platform::Hive::ClassesRoot, QStringLiteral("Interface\\") + com::IID_IQuorSettingsManager),
            QStringLiteral("IQuorSettingsManager"));
        // Only the end of the path is compared, because the directory depends on where the type
        // library was found.
        QVERIFY(defaultText(platform::Hive::ClassesRoot, QStringLiteral("TypeLib\\") + com::LIBID_QuorSettingsManager +
                                                             QStringLiteral("\\1.0\\0\\win32"))
                    .endsWith(QStringLiteral("quorsm.tlb")));

        // Registering twice leaves the same entries.
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);

        // Starts as a failure, so that S_OK can only have come from the activation.
        com::HRESULT result = com::E_FAIL;
        auto proxy = activate(&result);
        QCOMPARE(result, com::S_OK);
        // Both outputs start with values the server would not give. An empty command and 0
        // afterwards show that the call wrote them, and that this is the answer when no command
        // waits.
        QString command = QStringLiteral("unchanged");
        std::int32_t argument = -1;
        QCOMPARE(proxy->GetCommand(&command, &argument), com::S_OK);
        QCOMPARE(command, QString());
        QCOMPARE(argument, 0);

        // The last release ends the server.
        QCOMPARE(proxy->Release(), com::S_OK);
        // The reply to the release arrives before the process has left the bus, so the end is
        // polled for.
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);

        QCOMPARE(runQuorsm({QStringLiteral("/unregister")}), 0);
        QCOMPARE(defaultText(platform::Hive::ClassesRoot, QStringLiteral("quorsm")), QStringLiteral("<no key>"));
        // The proxy is null here and is dropped; just the result matters. The check after it makes
        // sure that the refused activation started no server either.
        activate(&result);
        QCOMPARE(result, com::REGDB_E_CLASSNOTREG);
        QVERIFY(!serverRunning());
    }

    // `quorsm /register` by a writer of the machine's registry (root, as the
    // package's scripts run it) serves a user whose own registry is empty;
    // its /unregister takes the class away from him again.
    void machineRegistrationServesEveryUser()
    {
        // Two users are played by switching QUOR_REGISTRY: the installer, who runs quorsm, and the
        // user, who only activates. They share nothing but the machine's registry.
        const QByteArray installer = dir_.filePath(QStringLiteral("installer.sqlite3")).toLocal8Bit();
        const QByteArray user = dir_.filePath(QStringLiteral("user.sqlite3")).toLocal8Bit();
        // The directory "machine" does not exist at this point and the test does not create it, so
        // the registration has to.
        qputenv("QUOR_MACHINE_REGISTRY", dir_.filePath(QStringLiteral("machine/registry.sqlite3")).toLocal8Bit());
        qputenv("QUOR_REGISTRY", installer);
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        // The installer's own registry stays without the class, so the activation below cannot be
        // served from entries of a single user.
        QCOMPARE(defaultText(platform::Hive::ClassesRoot, QStringLiteral("quorsm")), QStringLiteral("<no key>"));

        qputenv("QUOR_REGISTRY", user);
        com::HRESULT result = com::E_FAIL;
        auto proxy = activate(&result);
        QCOMPARE(result, com::S_OK);
        QCOMPARE(proxy->Release(), com::S_OK);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);

        // Back to the installer for /unregister, then to the user again, whose registry was empty
        // all along: his activation can fail only because the machine's entry is gone.
        qputenv("QUOR_REGISTRY", installer);
        QCOMPARE(runQuorsm({QStringLiteral("/unregister")}), 0);
        qputenv("QUOR_REGISTRY", user);
        activate(&result);
        QCOMPARE(result, com::REGDB_E_CLASSNOTREG);
        QVERIFY(!serverRunning());
    }

    // The server takes its bus name before it opens either registry: a
    // client's first calls are answered without them. The settings and the
    // installed language (in the C locale) are read when the registration of
    // the first client shows the tray icon.
    void registriesAreOpenedWhenFirstNeeded()
    {
        // Kept as a path because openFiles() is searched for exactly this string.
        const QString user = QString::fromLocal8Bit(qgetenv("QUOR_REGISTRY"));
        const QString machine = dir_.filePath(QStringLiteral("opened-machine.sqlite3"));
        qputenv("QUOR_MACHINE_REGISTRY", machine.toLocal8Bit());
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        auto proxy = activate();
        QVERIFY(proxy != nullptr);
        QString command;
        std::int32_t argument = -1;
        QCOMPARE(proxy->GetCommand(&command, &argument), com::S_OK);
        // The activation above opens registries in this process too, so the check must look at the
        // server's own descriptors, found by its pid.
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(serverName).value();
        QVERIFY(pid > 0);
        QVERIFY2(!openFiles(pid).contains(user), qPrintable(openFiles(pid).join(' ')));
        QVERIFY2(!openFiles(pid).contains(machine), qPrintable(openFiles(pid).join(' ')));

        QString event;
        QCOMPARE(proxy->RegisterDemux(&event, static_cast<std::int32_t>(getpid())), com::S_OK);
        // Polled, as the tray icon may be shown after the call has been answered. Both files must
        // be open at the same moment for the condition to hold.
        QTRY_VERIFY_WITH_TIMEOUT(openFiles(pid).contains(user) && openFiles(pid).contains(machine), 10000);
        QCOMPARE(proxy->UnregisterDemux(), com::S_OK);
    }

    // With both switches in one run the class key exists afterwards, so /register took effect
    // although /unregister was named first.
    void switchesAreCaseSensitiveAndRegisterWins()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/unregister"), QStringLiteral("/register")}), 0);
        QVERIFY(defaultText(platform::Hive::ClassesRoot, QStringLiteral("quorsm")) != QStringLiteral("<no key>"));
    }

    void secondServerEndsWithStatusOne()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        auto proxy = activate();
        QVERIFY(proxy != nullptr);
        // The running server, which has read its preferences for the client,
        // writes them when it ends; the second one, which never served,
        // writes nothing.
        QString language;
        // Asked for its effect: it makes the running server read its preferences. The language
        // itself is not checked.
        QCOMPARE(proxy->GetDefaultAudioLanguage(&language), com::S_OK);
        {
            // The block closes key and registry before the next program runs. With the preferences
            // deleted, whatever stands under the key later must have been written after this
            // point.
            auto reg = registry();
            platform::RegistryKey key;
            QCOMPARE(reg->openKey(platform::Hive::CurrentUser, "Software\\Kestrune", platform::Access::ReadWrite, key),
                     platform::RegStatus::Ok);
            QCOMPARE(reg->deleteTree(key, "QuorToolbar"), platform::RegStatus::Ok);
        }
        // Without switches quorsm tries to serve. The bus name is taken, so it ends with status 1,
        // and the first server must go on answering.
        QCOMPARE(runQuorsm({}), 1);
        QVERIFY(serverRunning());
        QCOMPARE(proxy->SetDuration(5), com::S_OK);
        auto reg = registry();
        platform::RegistryKey key;
        std::vector<platform::NamedValue> values;
        // The key may be absent altogether, which is as good as an empty one: the list then stays
        // empty and the comparison below holds.
        if (reg->openKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", platform::Access::Read, key) ==
            platform::RegStatus::Ok) {
            QCOMPARE(reg->values(key, values), platform::RegStatus::Ok);
        }
        QCOMPARE(values.size(), std::size_t{0});
    }

    void anotherPeersLockDoesNotEndAServedPlayer()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        auto proxy = activate();
        QVERIFY(proxy != nullptr);
        {
            // A connection of its own makes the locker a different peer on the bus from the test's
            // proxy, so its departure can be told apart from the player's.
            QDBusConnection locker =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("locker"));
            // Locks and unlocks once. The unlock brings the locks back to none while the player
            // still holds its reference, which must not be taken as the moment to end.
            for (const bool lock : {true, false}) {
                const QDBusMessage reply =
                    locker.call(QDBusMessage::createMethodCall(serverName, com::classFactoryPath,
                                                               com::classFactoryInterface, QStringLiteral("LockServer"))
                                << lock);
                QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            }
            // A lock holder that leaves the bus has its lock released for it.
            QCOMPARE(locker
                         .call(QDBusMessage::createMethodCall(serverName, com::classFactoryPath,
                                                              com::classFactoryInterface, QStringLiteral("LockServer"))
                               << true)
                         .type(),
                     QDBusMessage::ReplyMessage);
        }
        // Has to come after the block: Qt closes a named connection only when the last
        // QDBusConnection object for it is gone, and until then the locker would still be on the
        // bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("locker"));
        // The player's reference keeps the server: its calls are still answered.
        for (int i = 0; i < 20; ++i) {
            // Twenty calls with 50 ms between them cover about a second, time enough for a late
            // reaction to the lost lock to show as a failed call.
            QCOMPARE(proxy->SetDuration(i), com::S_OK);
            QTest::qWait(50);
        }
        QVERIFY(serverRunning());
        QCOMPARE(proxy->Release(), com::S_OK);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    void missingTypeLibraryFailsRegistration()
    {
        // A copy of the program with no type library beside it or in its system directory.
        QTemporaryDir install;
        const QString program = install.filePath(QStringLiteral("quorsm"));
        QVERIFY(QFile::copy(QStringLiteral(QUORSM_PATH), program));
        // Names a directory that does not exist inside the temporary one, so the search beyond the
        // program's own directory finds no type library either.
        qputenv("QUOR_SYSTEM_DIR", install.filePath(QStringLiteral("share")).toLocal8Bit());
        QByteArray errors;
        const int status = runQuorsm({QStringLiteral("/register")}, program, &errors);
        // Done before the checks: a failing QCOMPARE leaves the function at once, and the variable
        // would then spoil the registrations of the later tests.
        qunsetenv("QUOR_SYSTEM_DIR");
        QCOMPARE(status, 1);
        QVERIFY2(errors.contains("ERROR: Failed to register type library!"), errors.constData());
    }

    // Plays the part of a player with gdbus alone, which proves the method names, argument types
    // and reply formats on the bus without help from the proxies.
    void plainDBusClientDrivesAMovie()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        auto reg = registry();
        platform::RegistryKey key; // closed before its registry
        QCOMPARE(reg->createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG", key),
                 platform::RegStatus::Ok);
        // Written before the activation, so the values are in place whenever the server first
        // reads its preferences. The id 21 comes back further down as the language 'DE'.
        reg->setValue(key, "UseAudioDefaults", platform::ValueType::Dword, platform::dwordBytes(1));
        reg->setValue(key, "AudioDefaultId", platform::ValueType::Dword, platform::dwordBytes(21));

        // This process registers too, so the server outlives the short gdbus processes.
        auto proxy = activate();
        QVERIFY(proxy != nullptr);
        QString eventName;
        QCOMPARE(proxy->RegisterDecoder(&eventName, static_cast<std::int32_t>(getpid())), com::S_OK);

        QCOMPARE(gdbusCall(QStringLiteral("RegisterDemux"), {QStringLiteral("0")}), QStringLiteral("('QUOR_DEMUX',)"));
        QCOMPARE(gdbusCall(QStringLiteral("SetTitle"), {QStringLiteral("The Long Voyage")}), QStringLiteral("()"));
        QCOMPARE(gdbusCall(QStringLiteral("AddAudioTrack"),
                           {QStringLiteral("1"), QStringLiteral("English"), QStringLiteral("en")}),
                 QStringLiteral("()"));
        QCOMPARE(gdbusCall(QStringLiteral("AddChapter"), {QStringLiteral("1"), QStringLiteral("Departure")}),
                 QStringLiteral("()"));
        QCOMPARE(gdbusCall(QStringLiteral("SetDuration"), {QStringLiteral("6942")}), QStringLiteral("()"));
        // The type in front fixes the value as a signed 32-bit number, here the lowest one, and
        // keeps the argument from starting with a minus sign, which gdbus would take for an
        // option.
        QCOMPARE(gdbusCall(QStringLiteral("SetFileSize"), {QStringLiteral("1"), QStringLiteral("int32 -2147483648")}),
                 QStringLiteral("()"));
        QCOMPARE(gdbusCall(QStringLiteral("SetMetadata"), {QStringLiteral("[byte 1, 2, 3]"), QStringLiteral("3")}),
                 QStringLiteral("()"));
        // The count must fit the bytes sent. Three bytes with a count of 3 pass above; one byte
        // with a count of 2 is refused with a D-Bus error instead of an empty reply.
        QVERIFY(gdbusCall(QStringLiteral("SetMetadata"), {QStringLiteral("[byte 1]"), QStringLiteral("2")})
                    .contains(QStringLiteral("InvalidArgs")));
        QCOMPARE(gdbusCall(QStringLiteral("ContentsComplete")), QStringLiteral("()"));
        QCOMPARE(gdbusCall(QStringLiteral("GetDefaultAudioLanguage")), QStringLiteral("('DE',)"));
        // The reply is a flag and 17 values. Aspect ratio X and Y and the brightness come first
        // and are 0 here, since nobody has changed a setting.
        QCOMPARE(gdbusCall(QStringLiteral("GetDecoderSettings")),
                 QStringLiteral("(true, [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 4, 0, 1, 0])"));
        // Defaults are switched on, yet no command waits: the preferred language is 'DE' and the
        // only track added is English.
        QCOMPARE(gdbusCall(QStringLiteral("GetCommand")), QStringLiteral("('', 0)"));
        QCOMPARE(gdbusCall(QStringLiteral("UnregisterDemux")), QStringLiteral("()"));
        QCOMPARE(gdbusCall(QStringLiteral("UnregisterDecoder")), QStringLiteral("()"));
        QVERIFY(serverRunning());
    }

    // Calls on the two interfaces are mixed on purpose: tracks are added through the first and
    // flagged through the second, which works only if both reach the same state.
    void secondInterfaceIsTheSameObject()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        QCOMPARE(defaultText(platform::Hive::ClassesRoot, QStringLiteral("Interface\\") + com::IID_IQuorSettingsManager2),
                 QStringLiteral("IQuorSettingsManager2"));
        // An old client, which knows only the first interface, plays a movie
        // while a new one talks to the second interface of the same object.
        auto first = activate();
        QVERIFY(first != nullptr);
        client::ClassActivator activator;
        client::ActivatedObject object;
        QCOMPARE(activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager2, &object),
                 com::S_OK);
        // The same path as for the first interface, so the second activation has led to the
        // existing object.
        QCOMPARE(object.path, com::settingsManagerPath);
        client::SettingsManager2Proxy second(object);
        com::HRESULT answered = com::E_FAIL;
        // Two results are checked: the returned one says that the call went through, the other is
        // the object's answer about the interface.
        QCOMPARE(first->QueryInterface(com::IID_IQuorSettingsManager2, &answered), com::S_OK);
        QCOMPARE(answered, com::S_OK);

        QString eventName;
        QCOMPARE(first->RegisterDemux(&eventName, 0), com::S_OK);
        QCOMPARE(first->AddAudioTrack(1, QStringLiteral("English"), QStringLiteral("en")), com::S_OK);
        QCOMPARE(first->AddAudioTrack(2, QStringLiteral("Commentary"), QStringLiteral("en")), com::S_OK);
        QCOMPARE(second.SetTrackFlags(0, 1, 1), com::S_OK);
        QCOMPARE(second.SetTrackFlags(0, 2, 16), com::S_OK);
        QCOMPARE(second.SetTrackFlags(1, 77, 2), com::S_OK); // no such track: ignored
        QCOMPARE(second.SetMediaIdentity(QStringLiteral("movie key"), QString()), com::S_OK);
        QCOMPARE(second.SetFileName(QStringLiteral("voyage.mkv")), com::S_OK);
        QCOMPARE(first->ContentsComplete(), com::S_OK);
        // Filled anew on each turn of the poll below. The comma expression there makes the call
        // first and then compares, and its extra parentheses keep the macro from seeing two
        // arguments.
        QString reason;
        // UseAudioDefaults is off: nothing was asked of the player.
        QTRY_VERIFY((second.GetSelectionReason(0, &reason), reason == QStringLiteral("Chosen in the player")));
        // Type 0 is answered above; 2 is out of range and is refused, unlike the unknown track
        // number, which was accepted and ignored.
        QCOMPARE(second.GetSelectionReason(2, &reason), com::E_INVALIDARG);
        QString code;
        QCOMPARE(first->GetDefaultAudioLanguage(&code), com::S_OK);
        QCOMPARE(first->UnregisterDemux(), com::S_OK);
        QVERIFY(serverRunning());
    }

    void endsWhenTheLastClientProcessDies()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        // The test's own reference does not keep the server: the watch ends it.
        auto proxy = activate();
        QVERIFY(proxy != nullptr);

        QProcess player;
        player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(MOVIE_PATH)});
        QByteArray output;
        // Each read empties the pipe, so the output is collected: "ready" could otherwise be
        // missed when it arrives in two pieces.
        QTRY_VERIFY2_WITH_TIMEOUT((output += player.readAllStandardOutput()).contains("ready"),
                                  player.readAllStandardError().constData(), 10000);
        // A killed player has no chance to unregister or release anything. The server has to
        // notice the death itself, and ends although this test's proxy was not released.
        player.kill();
        player.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    void bothPreferredTracksReachThePlayer()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        {
            auto reg = registry();
            platform::RegistryKey key; // closed before its registry
            // Creates the key because no server has run yet with this registry. The preferences
            // have to be there before the player starts the server.
            QCOMPARE(reg->createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG", key),
                     platform::RegStatus::Ok);
            // Japanese audio (52) with English subtitles (24); the movie has both.
            reg->setValue(key, "AudioDefaultId", platform::ValueType::Dword, platform::dwordBytes(52));
            reg->setValue(key, "SubtitleDefaultId", platform::ValueType::Dword, platform::dwordBytes(24));
            reg->setValue(key, "UseAudioDefaults", platform::ValueType::Dword, platform::dwordBytes(1));
        }

        QProcess player;
        player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(MOVIE_PATH)});
        QByteArray output;
        // The player fetches once per wake-up; the server wakes it again while commands wait.
        const QByteArray expected("command SET_AUDIO_TRACK 3\ncommand SET_SUBTITLE_TRACK 1\n");
        // The replacement changes the collected output itself, so idle answers are gone for good
        // and the two commands become neighbours even if others came between them. A line that has
        // arrived only in part makes endsWith() fail until the next turn completes it.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (output += player.readAllStandardOutput()).replace("command none\n", "").endsWith(expected),
            (output + player.readAllStandardError()).constData(), 30000);
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
        // On SIGTERM, unlike a kill, the player can leave in an orderly way, and it reports that
        // with status 0.
        QVERIFY(player.waitForFinished());
        QCOMPARE(player.exitCode(), 0);
    }

    void quorctlReportsFlagsAndPrintsTheReasons()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        {
            auto reg = registry();
            platform::RegistryKey key; // closed before its registry
            QCOMPARE(reg->createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG", key),
                     platform::RegStatus::Ok);
            // Only the switch is set; the languages are left to their defaults.
            reg->setValue(key, "UseAudioDefaults", platform::ValueType::Dword, platform::dwordBytes(1));
        }
        // English is preferred (the default): the flags put the default track
        // before the commentary and the full subtitles before the forced and
        // the SDH ones; without them the last English tracks would play.
        QProcess player;
        player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(EPISODE_PATH)});
        QByteArray output;
        // Two lines that must follow each other directly. They are looked for anywhere in the
        // output, but only after it has ended with the commands, so the reasons must have been
        // printed before them.
        const QByteArray reasons("reason audio Your first audio language (English American)\n"
                                 "reason subtitle Your first subtitle language (English American)\n");
        const QByteArray expected("command SET_AUDIO_TRACK 1\ncommand SET_SUBTITLE_TRACK 2\n");
        QTRY_VERIFY2_WITH_TIMEOUT(
            (output += player.readAllStandardOutput()).replace("command none\n", "").endsWith(expected),
            output.constData(), 30000);
        QVERIFY2(output.contains(reasons), output.constData());
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
        QVERIFY(player.waitForFinished());
        QCOMPARE(player.exitCode(), 0);
    }

    void vanishedClientReleasesItsReferences()
    {
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        auto proxy = activate();
        QVERIFY(proxy != nullptr);
        // gdbus takes a reference and leaves the bus at once: its reference
        // goes with it, so the test's release is the last one.
        QCOMPARE(gdbusCall(QStringLiteral("AddRef")), QStringLiteral("(2,)"));
        // The count was 2 with the reference of gdbus. Once that is taken back, this release
        // brings it from 1 to 0 and the server ends; if it were kept, one would remain and the
        // wait below would run out.
        QCOMPARE(proxy->Release(), com::S_OK);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }
};

// No windows are opened in this process, so a core application is enough. Its event loop is still
// needed for the bus connection and for the polling waits.
QTEST_GUILESS_MAIN(ServerTest)
#include "ServerTest.moc"
