// The Video Information dialog's tables and formats, and how the encoder's
// website is opened: the registered browser, the desktop's default, and
// addresses that are refused.

#include "platform/registry/Registry.h"
#include "support/RecordingShell.h"
#include "video-info/InfoFormatting.h"
#include "video-info/MovieCodes.h"
#include "video-info/UrlOpener.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quor;
using namespace quor::videoinfo;

// Each function with a _data partner runs once per row of that partner's table. QFETCH finds a
// column by its name and type, so a column and its QFETCH line must be changed together.
class VideoInfoTablesTest : public QObject {
    Q_OBJECT

private slots:
    void codeNames_data()
    {
        // Picks the function under test: true asks genreName(), false typeName(). An empty name in
        // the last column means that no name is found.
        QTest::addColumn<bool>("genre");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("type MO") << false << "MO"
                                 << "en"
                                 << "Movie";
        // Letters after a known type code do not matter, so VCX is still a Video Clip. A
        // certification code is stricter: there HTX matches nothing.
        QTest::newRow("type, longer code") << false << "VCX"
                                           << "en"
                                           << "Video Clip";
        // The language matches without regard to case, and a region after it is accepted.
        QTest::newRow("type, language EN-us") << false << "TS"
                                              << "EN-us"
                                              << "Television Show";
        QTest::newRow("type, other language") << false << "MO"
                                              << "de"
                                              << "";
        QTest::newRow("type, lower case code") << false << "mo"
                                               << "en"
                                               << "";
        QTest::newRow("genre TH is Thriller") << true << "TH"
                                              << "en"
                                              << "Thriller";
        QTest::newRow("genre MU") << true << "MU"
                                  << "en"
                                  << "Music & Musical";
        QTest::newRow("genre unknown") << true << "ZZ"
                                       << "en"
                                       << "";
        // A code that is too short must not match as the beginning of a longer one, such as TH.
        QTest::newRow("genre one letter") << true << "T"
                                          << "en"
                                          << "";
    }

    void codeNames()
    {
        QFETCH(bool, genre);
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QCOMPARE(genre ? genreName(code, language) : typeName(code, language), name);
    }

    void nameLists()
    {
        // The counts are the sizes of the tables, so adding a type or a genre means changing them
        // here too.
        QCOMPARE(typeNames(QStringLiteral("en")).size(), 7);
        const QStringList genres = genreNames(QStringLiteral("en"));
        QCOMPARE(genres.size(), 27);
        // The list is not sorted by name: "Other" comes first, though "Music & Musical" would
        // precede it in the alphabet.
        QCOMPARE(genres.first(), QStringLiteral("Other"));
        QVERIFY(genres.contains(QStringLiteral("Travel")));
        QVERIFY(genreNames(QStringLiteral("ja")).isEmpty());
    }

    // Codes must match whole and in their exact case; anything else, the empty code included,
    // gives None and not an error.
    void certification_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("profile");
        QTest::newRow("HH") << "HH" << int(Certification::Pellan);
        QTest::newRow("PT") << "PT" << int(Certification::Torvik);
        QTest::newRow("HT") << "HT" << int(Certification::Maradel);
        QTest::newRow("HD") << "HD" << int(Certification::Vantrel);
        QTest::newRow("ht") << "ht" << int(Certification::None);
        QTest::newRow("HTX") << "HTX" << int(Certification::None);
        QTest::newRow("empty") << "" << int(Certification::None);
    }

    void certification()
    {
        QFETCH(QString, code);
        QFETCH(int, profile);
        QCOMPARE(int(certificationFor(code)), profile);
    }

    void formats()
    {
        // 3725 s is one hour (3600) and 125 s, which is 2 minutes and 5 seconds.
        QCOMPARE(formatDuration(3725), QStringLiteral("01:02:05"));
        // Hours neither wrap at 24 nor stop at two digits: 360000 / 3600 is 100.
        QCOMPARE(formatDuration(360000), QStringLiteral("100:00:00"));
        QCOMPARE(formatDuration(0), QStringLiteral("00:00:00"));
        QCOMPARE(formatFrameRate(30000, 1001), QStringLiteral("29.97"));
        QCOMPARE(formatFrameRate(25, 1), QStringLiteral("25.00"));
        // Sizes are cut, not rounded: 1048575 bytes are 1023.999 KB and show as 1023. One byte
        // more reaches 1024 * 1024 and changes the unit to MB.
        QCOMPARE(formatFileSize(1048575), QStringLiteral("1023 KB"));
        QCOMPARE(formatFileSize(1048576), QStringLiteral("1 MB"));
        QCOMPARE(formatFileSize(500), QStringLiteral("0 KB"));
        // About 4466.88 MB, which rounding would turn into 4467. The size also needs more than 32
        // bits.
        QCOMPARE(formatFileSize(4683859968), QStringLiteral("4466 MB"));
    }

    void programOfCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        // With a quote at the very start, the program is the text between the first two quotes,
        // spaces included.
        QTest::newRow("quoted path and argument") << "\"C:\\Program Files\\Browser\\browser.exe\" -url \"%1\""
                                                  << "C:\\Program Files\\Browser\\browser.exe";
        // A quote further in does not mark the program. The whole command comes back uncut, unlike
        // the next row, where the path ends at the space.
        QTest::newRow("space before the quote") << "browser \"%1\""
                                                << "browser \"%1\"";
        QTest::newRow("path with backslash and space") << "C:\\bin\\browser.exe %1"
                                                       << "C:\\bin\\browser.exe";
        QTest::newRow("plain program") << "/usr/bin/firefox"
                                       << "/usr/bin/firefox";
        // An opening quote with no partner is kept as part of the program.
        QTest::newRow("single quote mark") << "\"/usr/bin/firefox"
                                           << "\"/usr/bin/firefox";
    }

    void programOfCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QCOMPARE(UrlOpener::programOf(command), program);
    }

    // At most one of opened and program is filled in a row: opened when the desktop gets the
    // address, program when a registered browser is started. With both empty, openUrl() must
    // return false and leave the shell untouched.
    void openUrl_data()
    {
        QTest::addColumn<QString>("command"); // empty: none registered
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("program");
        QTest::newRow("no browser: the desktop opens it")
            << "" << QByteArray("https://example.org/path?x=1") << "https://example.org/path?x=1"
            << "";
        // Only the program is taken from the command. "--new-window" and the "%1" placeholder are
        // dropped, and the address is the single argument.
        QTest::newRow("registered browser gets the address alone")
            << "\"/opt/browser/run\" --new-window \"%1\"" << QByteArray("http://example.org/?q=1&r=2") << ""
            << "/opt/browser/run";
        QTest::newRow("a local file is refused") << "" << QByteArray("file:///etc/passwd") << ""
                                                 << "";
        QTest::newRow("a script is refused") << "" << QByteArray("javascript:alert(1)") << ""
                                             << "";
        QTest::newRow("an option is refused") << "" << QByteArray("--help") << ""
                                              << "";
        QTest::newRow("no host is refused") << "" << QByteArray("http://") << ""
                                            << "";
    }

    void openUrl()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, url);
        QFETCH(QString, opened);
        QFETCH(QString, program);
        // Each row has its own registry file, so a browser registered in one row is unknown to the
        // next. The folder is declared before the registry and is therefore removed only after the
        // registry has been destroyed.
        QTemporaryDir dir;
        auto registry = platform::openSqliteRegistry(dir.filePath(QStringLiteral("r.sqlite3")).toStdString());
        // Without a command the key is not even created, so the lookup meets a registry that lacks
        // it, not an empty entry.
        if (!command.isEmpty()) {
            platform::RegistryKey key;
            QCOMPARE(registry->createKey(platform::Hive::ClassesRoot, "http\\shell\\open\\command", "", key),
                     platform::RegStatus::Ok);
            QCOMPARE(
                registry->setValue(key, "", platform::ValueType::String, platform::stringBytes(command.toStdString())),
                platform::RegStatus::Ok);
        }
        test::RecordingShell shell;
        const bool started = UrlOpener(*registry, shell).openUrl(url);
        // The expected answer follows from the two columns: true if either the desktop or a
        // browser was to get the address.
        QCOMPARE(started, !opened.isEmpty() || !program.isEmpty());
        QCOMPARE(shell.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
        if (program.isEmpty()) {
            QVERIFY(shell.started.isEmpty());
        } else {
            QCOMPARE(shell.started.size(), 1);
            QCOMPARE(shell.started.first().first, program);
            // The whole argument list is compared, so an extra argument fails the test as well as
            // a changed address.
            QCOMPARE(shell.started.first().second, QStringList{QString::fromLatin1(url)});
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it;
// without that the test would not link.
QTEST_MAIN(VideoInfoTablesTest)
#include "VideoInfoTablesTest.moc"
