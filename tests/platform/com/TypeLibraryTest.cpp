// The type library file and what registering it records in the registry.

#include "platform/com/TypeLibrary.h"
#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/IQuorSettingsManager2.h"
#include "platform/registry/Registry.h"
#include "support/FaultyRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quor;
using namespace quor::com;
using platform::Access;
using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;

namespace {

// Registers the built type library in a new SQLite registry for each test and reads back the keys
// this leaves under HKEY_CLASSES_ROOT. init() opens that registry in a temporary directory and
// points QUOR_SYSTEM_DIR into it, so the search for the library's file stays under the tests'
// control; cleanup() empties the directory again. The tests cover the entries written, where the
// file is looked for, files and registries that must be refused, and how much unregistering takes
// away. The helpers text(), exists() and setText() work on the registry directly, so results are
// not judged by the code under test.
const QString libraryKey = QStringLiteral("TypeLib\\") + LIBID_QuorSettingsManager;
const QString versionKey = libraryKey + QStringLiteral("\\1.0");
const QString interfaceKey = QStringLiteral("Interface\\") + IID_IQuorSettingsManager;
const QString interface2Key = QStringLiteral("Interface\\") + IID_IQuorSettingsManager2;
// Differs from the empty string, so a value that is absent and one that is present but empty give
// different results.
const QString missing = QStringLiteral("<missing>");

// Empty when the file can't be opened; init() checks for that, since an empty array would
// otherwise look like content.
QByteArray builtTypeLibrary()
{
    QFile file(QStringLiteral(QUOR_TYPE_LIBRARY));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the directories above the file first, since the system directory does not exist at the
// start of a test. The file is closed on return, so its content is complete before the library is
// looked up.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TypeLibraryTest : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole run, as Qt Test uses a single instance of this class;
    // cleanup() therefore empties it between tests.
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;

    QString systemDirectory() const { return dir_.filePath(QStringLiteral("share/quor")); }

    // The text of a REG_SZ value under HKEY_CLASSES_ROOT, or "<missing>".
    QString text(const QString& keyPath, const char* name = "")
    {
        RegistryKey key;
        if (registry_->openKey(Hive::ClassesRoot, keyPath.toStdString(), Access::Read, key) != RegStatus::Ok) {
            return missing;
        }
        const platform::QueryResult result = registry_->queryValue(key, name, 4096);
        std::string value;
        // A value of another type or with undecodable bytes counts as missing too, so comparing
        // the text also checks that it was stored as a string.
        if (result.status != RegStatus::Ok || result.type != platform::ValueType::String ||
            !platform::stringFromBytes(result.data, value)) {
            return missing;
        }
        return QString::fromStdString(value);
    }
    // False for every failure to open the key, not just for a key that isn't there.
    bool exists(const QString& keyPath)
    {
        RegistryKey key;
        return registry_->openKey(Hive::ClassesRoot, keyPath.toStdString(), Access::Read, key) == RegStatus::Ok;
    }
    // A failed QCOMPARE in here returns from this helper only: the test is marked as failed but
    // its remaining steps still run.
    void setText(const QString& keyPath, const char* name, const QString& value)
    {
        RegistryKey key;
        QCOMPARE(registry_->createKey(Hive::ClassesRoot, keyPath.toStdString(), "", key), RegStatus::Ok);
        QCOMPARE(
            registry_->setValue(key, name, platform::ValueType::String, platform::stringBytes(value.toStdString())),
            RegStatus::Ok);
    }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        registry_ = platform::openSqliteRegistry(dir_.filePath(QStringLiteral("registry.sqlite3")).toStdString());
        qputenv("QUOR_SYSTEM_DIR", systemDirectory().toUtf8());
        QVERIFY(!builtTypeLibrary().isEmpty());
    }
    // The registry is closed before its file is deleted. The directory is then made anew, because
    // the next init() opens its database there.
    void cleanup()
    {
        registry_.reset();
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        qunsetenv("QUOR_SYSTEM_DIR");
    }

    // An empty "value" column names the key's default value.
    void registerRecordsEntries_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected"); // $FILE and $DIR stand for the file and its directory
        QTest::newRow("library") << versionKey << QString() << QStringLiteral("Quor Settings Manager Type Library");
        // Below the version come the locale, 0 for neutral, and the platform; the file's full path
        // is the default value of the innermost key.
        QTest::newRow("file") << versionKey + QStringLiteral("\\0\\win32") << QString() << QStringLiteral("$FILE");
        QTest::newRow("flags") << versionKey + QStringLiteral("\\FLAGS") << QString() << QStringLiteral("0");
        QTest::newRow("help directory") << versionKey + QStringLiteral("\\HELPDIR") << QString()
                                        << QStringLiteral("$DIR");
        QTest::newRow("interface name") << interfaceKey << QString() << QStringLiteral("IQuorSettingsManager");
        QTest::newRow("marshaller") << interfaceKey + QStringLiteral("\\ProxyStubClsid32") << QString()
                                    << QStringLiteral("{00020424-0000-0000-C000-000000000046}");
        QTest::newRow("interface's library")
            << interfaceKey + QStringLiteral("\\TypeLib") << QString() << LIBID_QuorSettingsManager;
        QTest::newRow("interface's library version")
            << interfaceKey + QStringLiteral("\\TypeLib") << QStringLiteral("Version") << QStringLiteral("1.0");
        QTest::newRow("second interface name")
            << interface2Key << QString() << QStringLiteral("IQuorSettingsManager2");
        QTest::newRow("second interface's marshaller") << interface2Key + QStringLiteral("\\ProxyStubClsid32")
                                                       << QString()
                                                       << QStringLiteral("{00020424-0000-0000-C000-000000000046}");
        QTest::newRow("second interface's library")
            << interface2Key + QStringLiteral("\\TypeLib") << QString() << LIBID_QuorSettingsManager;
    }
    void registerRecordsEntries()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString file = systemDirectory() + QStringLiteral("/quorsm.tlb");
        QVERIFY(writeFile(file, builtTypeLibrary()));
        // Only the bare name is passed, so the recorded path must come from the search in the
        // system directory.
        QCOMPARE(registerTypeLibrary(QStringLiteral("quorsm.tlb"), *registry_), S_OK);
        expected.replace(QStringLiteral("$FILE"), file).replace(QStringLiteral("$DIR"), systemDirectory());
        // The array from toUtf8() is a temporary that lives until the comparison's call ends, so
        // the pointer into it stays valid inside text().
        QCOMPARE(text(key, value.toUtf8().constData()), expected);
    }

    void lookup_data()
    {
        QTest::addColumn<bool>("inExecutableDirectory");
        QTest::addColumn<bool>("inSystemDirectory");
        QTest::addColumn<QString>("found"); // "executable", "system" or "" for none
        QTest::newRow("system directory") << false << true << QStringLiteral("system");
        QTest::newRow("executable's directory") << true << false << QStringLiteral("executable");
        // With a copy in both places the one beside the executable wins.
        QTest::newRow("executable's directory first") << true << true << QStringLiteral("executable");
        QTest::newRow("nowhere") << false << false << QString();
    }
    void lookup()
    {
        QFETCH(bool, inExecutableDirectory);
        QFETCH(bool, inSystemDirectory);
        QFETCH(QString, found);
        // The process id keeps runs started at the same time from the same directory from using
        // each other's copy.
        const QString name = QStringLiteral("quor-test-%1.tlb").arg(QCoreApplication::applicationPid());
        const QString executableCopy = QCoreApplication::applicationDirPath() + u'/' + name;
        const QString systemCopy = systemDirectory() + u'/' + name;
        // The copy beside the executable lies outside the temporary directory, so cleanup()
        // doesn't reach it. The guard removes it even when a check below leaves the function
        // early.
        const auto removeCopy = qScopeGuard([&] { QFile::remove(executableCopy); });
        // Writes the copy only if the row asks for it, and then requires that writing succeeded.
        QVERIFY(!inExecutableDirectory || writeFile(executableCopy, builtTypeLibrary()));
        QVERIFY(!inSystemDirectory || writeFile(systemCopy, builtTypeLibrary()));

        const HRESULT result = registerTypeLibrary(name, *registry_);
        if (found.isEmpty()) {
            QCOMPARE(result, TYPE_E_CANTLOADLIBRARY);
            QVERIFY(!exists(libraryKey));
            return;
        }
        QCOMPARE(result, S_OK);
        // Both copies have the same content, so the recorded path is what tells which one was
        // found.
        QCOMPARE(text(versionKey + QStringLiteral("\\0\\win32")), found == u"executable" ? executableCopy : systemCopy);
    }

    void unusableFileFails_data()
    {
        QTest::addColumn<QByteArray>("content"); // nothing: no file at all
        const QByteArray good = builtTypeLibrary();
        // Works on a fresh copy, so each row has one defect. If the text to replace no longer
        // occurs in the built file, the copy stays valid, registering succeeds and the row fails;
        // the patterns must follow the file's wording.
        const auto changed = [&good](const char* from, const char* to) {
            QByteArray copy = good;
            return copy.replace(from, to);
        };
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("not XML") << QByteArray("MSFT, not a description");
        // Ends before the first method, which leaves the enclosing elements unclosed.
        QTest::newRow("truncated XML") << good.left(good.indexOf("<method"));
        QTest::newRow("another interface")
            << changed("name=\"com.kestrune.Quor.IQuorSettingsManager\"", "name=\"com.kestrune.Quor.IOtherManager\"");
        // Only the last digit differs, so the IID is still well formed and it is the mismatch that
        // must be refused.
        QTest::newRow("another IID") << changed("{959F112D-EA4D-4117-803A-28AC6465FEC0}",
                                                "{959F112D-EA4D-4117-803A-28AC6465FEC1}");
        QTest::newRow("no IID") << changed("com.kestrune.Quor.IID", "com.kestrune.Quor.Comment");
        QTest::newRow("no LIBID") << changed("TypeLibrary.LIBID", "TypeLibrary.Comment");
        QTest::newRow("malformed LIBID") << changed("{957BF83F-EE5A-42EB-8CE5-6267011F0EF9}", "{957BF83F}");
        QTest::newRow("no version") << changed("TypeLibrary.Version", "TypeLibrary.Comment");
        QTest::newRow("malformed version") << changed("value=\"1.0\"", "value=\"one\"");
        QTest::newRow("unknown platform") << changed("SYS_WIN32", "SYS_MAC");
    }
    void unusableFileFails()
    {
        QFETCH(QByteArray, content);
        const QString file = systemDirectory() + QStringLiteral("/quorsm.tlb");
        QVERIFY(content.isEmpty() || writeFile(file, content));
        QCOMPARE(registerTypeLibrary(QStringLiteral("quorsm.tlb"), *registry_), TYPE_E_CANTLOADLIBRARY);
        // Even the parent keys must be absent: an unusable file is refused before anything is
        // written.
        QVERIFY(!exists(QStringLiteral("TypeLib")));
        QVERIFY(!exists(QStringLiteral("Interface")));
    }

    // The library file is good here, so the error must name the registry as the cause and not the
    // file.
    void unwritableRegistryFails()
    {
        testing::FaultyRegistry faulty(*registry_);
        faulty.failCreateKeyFrom(3);
        QCOMPARE(registerTypeLibrary(QStringLiteral(QUOR_TYPE_LIBRARY), faulty), TYPE_E_REGISTRYACCESS);
    }

    void unregisterRemovesItsEntriesOnly()
    {
        // Passes the built file's own path instead of a bare name, so no copy in the system
        // directory is needed.
        QCOMPARE(registerTypeLibrary(QStringLiteral(QUOR_TYPE_LIBRARY), *registry_), S_OK);
        // Not the library's own: another version of it with an interface of
        // its own, and another library's interface.
        setText(libraryKey + QStringLiteral("\\2.0"), "", QStringLiteral("a later version"));
        // Each of the two foreign interfaces matches the removed library in one respect only: this
        // one has its LIBID but version 2.0, the other has version 1.0 but a different LIBID. Both
        // must survive, so removal has to compare LIBID and version together.
        const QString laterInterface = QStringLiteral("Interface\\{11111111-2222-3333-4444-555555555555}\\TypeLib");
        setText(laterInterface, "", LIBID_QuorSettingsManager);
        setText(laterInterface, "Version", QStringLiteral("2.0"));
        const QString otherInterface = QStringLiteral("Interface\\{66666666-2222-3333-4444-555555555555}\\TypeLib");
        setText(otherInterface, "", QStringLiteral("{22222222-0000-0000-0000-000000000000}"));
        setText(otherInterface, "Version", QStringLiteral("1.0"));

        QCOMPARE(unregisterTypeLibrary(LIBID_QuorSettingsManager, 1, 0, 0, *registry_), S_OK);
        QVERIFY(!exists(versionKey));
        QVERIFY(!exists(interfaceKey + QStringLiteral("\\TypeLib")));
        QVERIFY(!exists(interfaceKey + QStringLiteral("\\ProxyStubClsid32")));
        QCOMPARE(text(libraryKey + QStringLiteral("\\2.0")), QStringLiteral("a later version"));
        QCOMPARE(text(laterInterface, "Version"), QStringLiteral("2.0"));
        QCOMPARE(text(otherInterface, "Version"), QStringLiteral("1.0"));

        // Version 2.0 has a key but no locale below it, so there is nothing to unregister. The
        // call must fail and leave that key alone.
        QCOMPARE(unregisterTypeLibrary(LIBID_QuorSettingsManager, 2, 0, 0, *registry_), TYPE_E_REGISTRYACCESS);
        QCOMPARE(text(libraryKey + QStringLiteral("\\2.0")), QStringLiteral("a later version"));
    }

    // The library's key goes with its last version, but the TypeLib key shared by all libraries
    // stays. Unregistering a second time finds nothing and reports an error.
    void unregisterLastVersionRemovesLibraryKey()
    {
        QCOMPARE(registerTypeLibrary(QStringLiteral(QUOR_TYPE_LIBRARY), *registry_), S_OK);
        QCOMPARE(unregisterTypeLibrary(LIBID_QuorSettingsManager, 1, 0, 0, *registry_), S_OK);
        QVERIFY(!exists(libraryKey));
        QVERIFY(exists(QStringLiteral("TypeLib")));
        QCOMPARE(unregisterTypeLibrary(LIBID_QuorSettingsManager, 1, 0, 0, *registry_), TYPE_E_REGISTRYACCESS);
    }

    void unregisterOneLocaleKeepsTheOthers()
    {
        QCOMPARE(registerTypeLibrary(QStringLiteral(QUOR_TYPE_LIBRARY), *registry_), S_OK);
        // Adds a second locale by hand beside the neutral one. Locale keys are named in
        // hexadecimal without a prefix, so 0x409 is "409".
        setText(versionKey + QStringLiteral("\\409\\win32"), "", QStringLiteral("/usr/share/quor/quorsm-en.tlb"));
        // No key "407" exists; the call must fail instead of falling back to the neutral locale.
        QCOMPARE(unregisterTypeLibrary(LIBID_QuorSettingsManager, 1, 0, 0x407, *registry_), TYPE_E_REGISTRYACCESS);
        QCOMPARE(unregisterTypeLibrary(LIBID_QuorSettingsManager, 1, 0, 0x409, *registry_), S_OK);
        QVERIFY(!exists(versionKey + QStringLiteral("\\409")));
        QCOMPARE(text(versionKey + QStringLiteral("\\0\\win32")), QStringLiteral(QUOR_TYPE_LIBRARY));
        // The interface entries belong to the version as a whole and stay as long as one of its
        // locales is left.
        QCOMPARE(text(interfaceKey + QStringLiteral("\\TypeLib")), LIBID_QuorSettingsManager);
    }
};

// Supplies the QCoreApplication that the lookup test needs for applicationDirPath(), without
// requiring a display.
QTEST_GUILESS_MAIN(TypeLibraryTest)
#include "TypeLibraryTest.moc"
