// What start-up reads before it serves: the mode from the command line and
// the interface language from the installer's entry.

#include "model/InstalledLanguage.h"
#include "model/ServerRegistration.h"
#include "platform/registry/Registry.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quor;
using model::StartMode;

// Both types appear as test columns, so the meta-type system has to know them.
Q_DECLARE_METATYPE(StartMode)
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // The registration switches are searched for as text anywhere in the command line, with exact
    // case, and come before the switches with two dashes, which count only as whole words. Within
    // a group a fixed order decides, not the place in the line. Whatever matches nothing means
    // Serve.
    void modeFromCommandLine_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<StartMode>("mode");
        QTest::newRow("nothing") << "" << StartMode::Serve;
        QTest::newRow("register") << "/register" << StartMode::Register;
        // The slash is part of the text searched for, so /unregister does not contain /register
        // and is not mistaken for it.
        QTest::newRow("unregister") << "/unregister" << StartMode::Unregister;
        QTest::newRow("both: register is looked for first") << "/unregister /register" << StartMode::Register;
        QTest::newRow("inside other text") << "-x/registerme" << StartMode::Register;
        QTest::newRow("capitals are not a switch") << "/REGISTER" << StartMode::Serve;
        // COM adds this argument when it starts a local server, so it has to lead to serving.
        QTest::newRow("Embedding") << "-Embedding" << StartMode::Serve;
        QTest::newRow("--help") << "--help" << StartMode::Help;
        QTest::newRow("--version") << "--version" << StartMode::Version;
        QTest::newRow("--help before --version") << "--version --help" << StartMode::Help;
        QTest::newRow("--preferences, as the menu entry starts it") << "--preferences" << StartMode::Preferences;
        // Help comes first in the line, but the registration switch still wins.
        QTest::newRow("a registration switch first") << "--help /unregister" << StartMode::Unregister;
        QTest::newRow("only a whole word") << "--helpme --versions" << StartMode::Serve;
        QTest::newRow("an unknown switch serves") << "--frobnicate" << StartMode::Serve;
    }
    void modeFromCommandLine()
    {
        QFETCH(QString, commandLine);
        QFETCH(StartMode, mode);
        QCOMPARE(model::startModeFor(commandLine), mode);
    }

    void interfaceLanguage_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("type");
        QTest::addColumn<std::vector<std::uint8_t>>("data");
        QTest::addColumn<QByteArray>("language");
        using platform::ValueType;
        // Here the whole key is missing, not just its value; the answer is English all the same.
        QTest::newRow("no value") << false << 0 << std::vector<std::uint8_t>{} << QByteArray("en");
        QTest::newRow("German") << true << int(ValueType::String) << platform::stringBytes("de") << QByteArray("de");
        QTest::newRow("with region") << true << int(ValueType::String) << platform::stringBytes("pt_BR")
                                     << QByteArray("pt_BR");
        // The type is not checked. The bytes are taken as text up to the first zero, so the x
        // after it is dropped and ja remains.
        QTest::newRow("8-bit bytes of another type")
            << true << int(ValueType::Binary) << std::vector<std::uint8_t>{'j', 'a', 0, 'x'} << QByteArray("ja");
        QTest::newRow("empty") << true << int(ValueType::String) << platform::stringBytes("") << QByteArray("en");
        // The language names a file: nothing that leaves the directory.
        QTest::newRow("path") << true << int(ValueType::String) << platform::stringBytes("../../etc/x")
                              << QByteArray("en");
        // An overlong value is refused as a whole; it is not cut to a shorter name made of the
        // same letters.
        QTest::newRow("too long for its buffer")
            << true << int(ValueType::String) << platform::stringBytes(std::string(260, 'a')) << QByteArray("en");
    }
    void interfaceLanguage()
    {
        QFETCH(bool, present);
        QFETCH(int, type);
        QFETCH(std::vector<std::uint8_t>, data);
        QFETCH(QByteArray, language);
        // Each row gets its own registry. The directory is declared first and so destroyed last,
        // after the database in it has been closed.
        QTemporaryDir dir;
        auto registry = platform::openSqliteRegistry(dir.filePath(QStringLiteral("r.sqlite3")).toStdString());
        if (present) {
            platform::RegistryKey key;
            // The installer's entry belongs to the machine and not to a user, hence LocalMachine.
            QCOMPARE(registry->createKey(platform::Hive::LocalMachine, model::uninstallKey, "", key),
                     platform::RegStatus::Ok);
            QCOMPARE(registry->setValue(key, "Locale", static_cast<platform::ValueType>(type), data),
                     platform::RegStatus::Ok);
        }
        QCOMPARE(model::installedInterfaceLanguage(*registry), language);
        // The language goes into the file name unchanged, so pt_BR gives qsm_pt_BR.qm. This is why
        // a value like a path must already have been replaced by en.
        QCOMPARE(model::translationFileName(language), QStringLiteral("qsm_%1.qm").arg(QString::fromLatin1(language)));
    }
};

QTEST_GUILESS_MAIN(StartUpTest)
#include "StartUpTest.moc"
