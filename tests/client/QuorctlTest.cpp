// quorctl against fake_settings_server on a private session bus: refused
// movie descriptions and calls, the play loop, single calls.

#include "ClientTestBus.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManagerProxy.h"

#include <QFile>
#include <QProcess>

#include <optional>

using namespace quor;
using namespace quor::client;
using namespace quor::client::test;

namespace {

// What one run of quorctl left behind. exitCode stays -1 when the process did not start, crashed
// or outlived the wait, so a comparison with 0, 1 or 2 fails then.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// How quorctl play prints the fake server's decoder settings, the numbers 1 to 17; expected once
// at the start and again after each PostSettings.
const QString kSettingsLine = QStringLiteral("settings 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17");

} // namespace

// Each test gets a new scratch registry in init() and loses its server in cleanup(), so recorded
// calls and references do not carry over to the next.
class QuorctlTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScratchRegistry> registry_;

    // Runs quorctl to its end and collects both streams. The wait blocks without an event loop,
    // which is fine because the server is a process of its own; a quorctl still running after
    // kWaitMs is killed when `process` is destroyed.
    Finished run(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(QUORCTL_EXECUTABLE), arguments);
        Finished result;
        if (process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit) {
            result.exitCode = process.exitCode();
        }
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Writes into the scratch directory and gives the full path, or a null string on failure,
    // which callers check with isEmpty(). The file is closed on return, before quorctl opens it.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = registry_->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return QString();
        }
        return path;
    }

    // A reference of the test's own keeps the fake server running after
    // quorctl has released its own, so the record of calls can be read.
    std::optional<SettingsManagerProxy> holdServer()
    {
        ActivatedObject object;
        if (ClassActivator().createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object) !=
            com::S_OK) {
            return std::nullopt;
        }
        // Built in place from the activated object. The caller must keep the optional alive as
        // long as it asks the fake server for its record.
        return std::optional<SettingsManagerProxy>(std::in_place, object);
    }

private slots:
    // quorctl inherits QUOR_REGISTRY from this process, so its activation finds the fake server
    // registered here instead of an installed one.
    void init()
    {
        registry_ = std::make_unique<ScratchRegistry>();
        QVERIFY(registry_->isValid());
        QVERIFY(registry_->registerServer(QStringLiteral(FAKE_SETTINGS_SERVER)));
    }

    void cleanup()
    {
        // Also succeeds for tests that never started a server: with no owner of the name there is
        // no pid, and killServer() then answers true. The server goes first, while the registry
        // file it may have been started from still exists.
        QVERIFY(killServer());
        registry_.reset();
    }

    // Each row pairs a description with a part of the expected message. The messages lead to the
    // faulty element by its path, such as audioTracks[0].flags[1], with indexes counted from 0.
    void refusedMovieIsAUsageError_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{\"title\": ") << "not JSON";
        QTest::newRow("array at the top") << QByteArray("[]") << "expected a JSON object";
        QTest::newRow("unknown key") << QByteArray(R"({"titel": "x"})") << R"(unknown key "titel")";
        QTest::newRow("title not a string") << QByteArray(R"({"title": 5})") << "title: expected a string";
        QTest::newRow("fractional duration") << QByteArray(R"({"duration": 1.5})") << "duration: expected an integer";
        QTest::newRow("negative size") << QByteArray(R"({"fileSize": -1})") << "fileSize: must not be negative";
        QTest::newRow("track without id")
            << QByteArray(R"({"audioTracks": [{"name": "x"}]})") << "audioTracks[0].id: expected an integer";
        // 4294967296 is 2^32, so it fits neither a signed nor an unsigned 32-bit number and must
        // be refused rather than cut down to 0.
        QTest::newRow("id beyond 32 bits")
            << QByteArray(R"({"menus": [{"id": 4294967296, "name": "x"}]})") << "menus[0].id: out of the 32-bit range";
        // "default" is accepted at index 0, so the index 1 in the message shows that the flags are
        // checked one by one.
        QTest::newRow("unknown track flag")
            << QByteArray(R"({"audioTracks": [{"id": 1, "name": "x", "flags": ["default", "loud"]}]})")
            << R"(audioTracks[0].flags[1]: unknown flag "loud")";
        QTest::newRow("flags not a list") << QByteArray(R"({"subtitleTracks": [{"id": 1, "name": "x", "flags": 2}]})")
                                          << "subtitleTracks[0].flags: expected an array";
        QTest::newRow("movie key not text") << QByteArray(R"({"movieKey": 7})") << "movieKey: expected a string";
        QTest::newRow("chapters not a list") << QByteArray(R"({"chapters": {}})") << "chapters: expected an array";
        // There is no m.blob in the scratch directory, so the conflict has to be reported before
        // any attempt to read the file.
        QTest::newRow("metadata twice") << QByteArray(R"({"metadata": {}, "metadataFile": "m.blob"})")
                                        << "exclude each other";
        QTest::newRow("missing metadata file")
            << QByteArray(R"({"metadataFile": "missing.blob"})") << "metadataFile: cannot read";
        // Errors inside the metadata object carry the prefix "metadata: " ahead of their own path.
        QTest::newRow("unknown metadata key")
            << QByteArray(R"({"metadata": {"titel": "x"}})") << R"(metadata: unknown key "titel")";
        QTest::newRow("title language not text")
            << QByteArray(R"({"metadata": {"title": {"en": 1}}})") << "metadata: title.en: expected a string";
        QTest::newRow("cast member without role")
            << QByteArray(R"({"metadata": {"cast": [{"name": "x"}]}})") << "metadata: cast[0].role: expected a string";
        QTest::newRow("runtime as text") << QByteArray(R"({"metadata": {"tracks": {"00dc": {"runtime": "90"}}}})")
                                         << "metadata: tracks.00dc.runtime: expected an integer";
    }

    void refusedMovieIsAUsageError()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        const QString path = writeFile(QStringLiteral("movie.json"), json);
        QVERIFY(!path.isEmpty());
        const Finished result = run({QStringLiteral("play"), path});
        // Status 2 stands for input that quorctl refuses; failures of the server give 1 in the
        // tests further down.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.out, QString());
        QVERIFY(!serverIsRunning()); // refused before activation
    }

    // Rows for what is refused on the command line itself: the command, the options, the number of
    // arguments and the form of each argument.
    void refusedCommandLineIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << "a command is needed";
        QTest::newRow("unknown command") << QStringList{"frob"} << R"(unknown command "frob")";
        QTest::newRow("unknown option") << QStringList{"--frob"} << "Unknown option 'frob'";
        QTest::newRow("play without movie") << QStringList{"play"} << "play takes one movie description";
        QTest::newRow("unreadable movie") << QStringList{"play", "/nonexistent/movie.json"} << "cannot read";
        QTest::newRow("call without method") << QStringList{"call"} << "call needs a method name";
        QTest::newRow("unknown method") << QStringList{"call", "SetTitel", "x"} << R"(unknown method "SetTitel")";
        // The message for a wrong count also shows the method's arguments, here ID and NAME.
        QTest::newRow("missing argument")
            << QStringList{"call", "AddMenu", "1"} << "AddMenu takes 2 argument(s): AddMenu ID NAME";
        QTest::newRow("extra argument") << QStringList{"call", "ContentsComplete", "1"}
                                        << "ContentsComplete takes 0 argument(s)";
        QTest::newRow("not a number") << QStringList{"call", "SetDuration", "ten"}
                                      << R"(seconds: "ten" is not a 32-bit integer)";
        // Both halves of the size are signed 32-bit numbers with 2147483647 as the largest, so
        // 4294967295 is refused although it fits 32 unsigned bits; that bit pattern would be
        // written as -1.
        QTest::newRow("beyond 32 bits") << QStringList{"call", "SetFileSize", "0", "4294967295"}
                                        << R"(low: "4294967295" is not a 32-bit integer)";
        QTest::newRow("unreadable blob") << QStringList{"call", "SetMetadata", "/nonexistent/m.blob"}
                                         << "blobFile: cannot read /nonexistent/m.blob";
    }

    void refusedCommandLineIsAUsageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Finished result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // Arguments are checked before activation, so a mistyped call starts no server.
        QVERIFY(!serverIsRunning());
    }

    void informationNeedsNoServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        const QString usage = QStringLiteral("usage: quorctl play MOVIE.json\n");
        QTest::newRow("--version") << QStringList{"--version"} << "quorctl " QUOR_PROJECT_VERSION "\n";
        QTest::newRow("-v") << QStringList{"-v"} << "quorctl " QUOR_PROJECT_VERSION "\n";
        QTest::newRow("--help") << QStringList{"--help"} << usage;
        QTest::newRow("-h") << QStringList{"-h"} << usage;
        QTest::newRow("help") << QStringList{"help"} << usage;
    }

    // The version in full; the usage by its first line and the method list.
    void informationNeedsNoServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        const Finished result = run(arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        // The data rows hold just the first line of the usage, so those are compared by prefix and
        // the version rows as a whole.
        if (output.startsWith(QLatin1String("usage:"))) {
            QVERIFY2(result.out.startsWith(output), qPrintable(result.out));
            QVERIFY2(result.out.contains(QLatin1String("\nMethods:\n")), qPrintable(result.out));
            QVERIFY2(result.out.contains(QLatin1String("SetFileSize")), qPrintable(result.out));
        } else {
            QCOMPARE(result.out, output);
        }
        QVERIFY(!serverIsRunning());
    }

    // `output` is the complete stdout, `recorded` the line the fake server keeps for the call,
    // which shows how the arguments arrived.
    void callPrintsResultAndOutValues_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("recorded");
        const QString ok = QStringLiteral("result 0x00000000 (success)\n");
        QTest::newRow("settings") << QStringList{"call", "GetDecoderSettings"}
                                  << ok + "filled true\nvalues 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n"
                                  << "GetDecoderSettings";
        QTest::newRow("language") << QStringList{"call", "GetDefaultAudioLanguage"} << ok + "code EN\n"
                                  << "GetDefaultAudioLanguage";
        // The argument -5 begins with a dash but must reach the method as a number, not be parsed
        // as an option.
        QTest::newRow("negative low half") << QStringList{"call", "SetFileSize", "1", "-5"} << ok << "SetFileSize 1 -5";
        QTest::newRow("text with spaces") << QStringList{"call", "AddAudioTrack", "3", "Director's commentary", "en"}
                                          << ok << "AddAudioTrack 3 Director's commentary en";
        // Once the command is named, --help and -v are plain texts: the track is added with them
        // and no usage or version is printed.
        QTest::newRow("option-like text after the command")
            << QStringList{"call", "AddAudioTrack", "3", "--help", "-v"} << ok << "AddAudioTrack 3 --help -v";
        // Two codes are told apart here: the call itself succeeds with 0, while the answer it
        // carries is 0x80004002 for the unknown interface.
        QTest::newRow("refused interface")
            << QStringList{"call", "QueryInterface", "{12345678-1234-1234-1234-123456789ABC}"}
            << ok + "answer 0x80004002 (no such interface)\n"
            << "QueryInterface {12345678-1234-1234-1234-123456789ABC}";
    }

    void callPrintsResultAndOutValues()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, recorded);
        // Taken before quorctl runs, so that quorctl joins this server and its release does not
        // drop the last reference.
        const std::optional<SettingsManagerProxy> own = holdServer();
        QVERIFY(own);
        const Finished result = run(arguments);
        QCOMPARE(result.out, output);
        QCOMPARE(result.exitCode, 0);
        FakeServerControl fake;
        // value(0) gives an empty text instead of failing when nothing was recorded. The first
        // record has to be quorctl's, so holdServer() must leave none.
        QCOMPARE(fake.calls().value(0), recorded);
        QTRY_COMPARE_WITH_TIMEOUT(fake.references(), 1, kWaitMs); // quorctl released its reference
    }

    void callOfAGoneServerFails()
    {
        // Replaces the program that init() registered under the same key. Activation then has
        // nothing to start and fails with 0x80080005, the COM code for a server that could not be
        // executed; this is a failure at run time, hence status 1 and not 2.
        QVERIFY(registry_->registerServer(QStringLiteral("/nonexistent/quorsm")));
        const Finished result = run({QStringLiteral("call"), QStringLiteral("ContentsComplete")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QLatin1String("0x80080005")), qPrintable(result.err));
    }

    // Both signals have to lead to the same orderly end, with the same calls to the server.
    void playReportsTheMovieAndFollowsTheEvents_data()
    {
        QTest::addColumn<int>("stopSignal");
        QTest::newRow("interrupted") << int(SIGINT);
        QTest::newRow("terminated") << int(SIGTERM);
    }

    void playReportsTheMovieAndFollowsTheEvents()
    {
        QFETCH(int, stopSignal);
        const std::optional<SettingsManagerProxy> own = holdServer();
        QVERIFY(own);
        // The length is given because the first byte is zero and would otherwise end the array at
        // once. The five bytes 00 01 72 64 66 come back below as "SetMetadata 5 0001726466".
        QVERIFY(!writeFile(QStringLiteral("movie.blob"), QByteArray("\x00\x01rdf", 5)).isEmpty());
        // metadataFile is a bare name, to be found beside movie.json in the scratch directory.
        const QString movie = writeFile(QStringLiteral("movie.json"), R"({
            "title": "The Voyage",
            "audioTracks": [{"id": 1, "name": "English", "language": "en"}, {"id": 2, "name": "Deutsch", "language": "de"}],
            "subtitleTracks": [{"id": 3, "name": "English", "language": "en"}],
            "menus": [{"id": 4, "name": "Main"}],
            "chapters": [{"id": 5, "name": "Opening"}],
            "duration": 5400,
            "fileSize": 7294967296,
            "metadataFile": "movie.blob"
        })");
        QVERIFY(!movie.isEmpty());

        QProcess quorctl;
        QString out;
        // Gathers the output as it arrives; the slot runs while the QTRY macros below process
        // events.
        connect(&quorctl, &QProcess::readyReadStandardOutput, this,
                [&] { out += QString::fromUtf8(quorctl.readAllStandardOutput()); });
        quorctl.start(QStringLiteral(QUORCTL_EXECUTABLE), {QStringLiteral("play"), movie});
        // "ready" is the last line of the start, so from here on the record of calls is complete
        // and nothing more comes until the test posts an event.
        QTRY_VERIFY_WITH_TIMEOUT(out.endsWith(QLatin1String("ready\n")), kWaitMs);

        const QStringList lines = out.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("decoder event QUOR_DECODER"));
        QCOMPARE(lines.value(1), QStringLiteral("demux event QUOR_DEMUX"));
        QCOMPARE(lines.value(2), kSettingsLine);
        // Read while quorctl runs, because processId() gives 0 once the process has ended.
        const QString pid = QString::number(quorctl.processId());
        FakeServerControl fake;
        // The exact calls in their order, with the registrations first and ContentsComplete after
        // all contents. The size is split in two: 7294967296 - 4294967296 leaves 3000000000 with a
        // high half of 1, and 3000000000 as a signed 32-bit number is 3000000000 - 4294967296 =
        // -1294967296.
        const QStringList reported{
            "RegisterDecoder " + pid,
            "RegisterDemux " + pid,
            "SetTitle The Voyage",
            "AddAudioTrack 1 English en",
            "AddAudioTrack 2 Deutsch de",
            "AddSubtitleTrack 3 English en",
            "AddMenu 4 Main",
            "AddChapter 5 Opening",
            "SetDuration 5400",
            "SetFileSize 1 -1294967296", // 2^32 + 3000000000
            "SetMetadata 5 0001726466",
            "ContentsComplete",
            "GetDecoderSettings",
        };
        QCOMPARE(fake.calls(), reported);

        QVERIFY(fake.postCommand(QStringLiteral("SET_SUBTITLE_TRACK"), 2));
        QTRY_VERIFY_WITH_TIMEOUT(out.endsWith(QLatin1String("command SET_SUBTITLE_TRACK 2\n")), kWaitMs);
        QVERIFY(fake.postSettings());
        // The settings line was printed at the start too, but the output ends with the command
        // line by now, so only a second settings line satisfies this.
        QTRY_VERIFY_WITH_TIMEOUT(out.endsWith(kSettingsLine + QLatin1Char('\n')), kWaitMs);

        // Guards the kill: with pid 0 the signal would go to the test's own process group.
        QVERIFY(quorctl.processId() > 0);
        ::kill(static_cast<pid_t>(quorctl.processId()), stopSignal);
        QVERIFY(quorctl.waitForFinished(kWaitMs));
        // A signal left to its default action would show as a crash exit, so this proves that
        // quorctl handled it.
        QCOMPARE(quorctl.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quorctl.exitCode(), 0);
        // Skips the 13 calls compared above. One GetCommand and one GetDecoderSettings answer the
        // two posted events, then the registrations are undone in reverse order before the
        // release.
        QCOMPARE(fake.calls().mid(reported.size()),
                 (QStringList{"GetCommand", "GetDecoderSettings", "UnregisterDemux", "UnregisterDecoder", "Release"}));
        QCOMPARE(fake.references(), 1);
    }

    // No reference is held here: quorctl starts the server itself and then has to notice its death
    // without being told by a call or a signal.
    void playEndsWhenTheServerIsLost()
    {
        const QString movie = writeFile(QStringLiteral("movie.json"), R"({"title": "The Voyage"})");
        QVERIFY(!movie.isEmpty());
        QProcess quorctl;
        QByteArray out;
        connect(&quorctl, &QProcess::readyReadStandardOutput, this, [&] { out += quorctl.readAllStandardOutput(); });
        quorctl.start(QStringLiteral(QUORCTL_EXECUTABLE), {QStringLiteral("play"), movie});
        QTRY_VERIFY_WITH_TIMEOUT(out.endsWith("ready\n"), kWaitMs);

        // Returns once the bus name is free, so the wait below measures how quorctl reacts and not
        // how long the server takes to die.
        QVERIFY(killServer());
        QVERIFY(quorctl.waitForFinished(kWaitMs));
        QCOMPARE(quorctl.exitCode(), 1);
        const QString err = QString::fromUtf8(quorctl.readAllStandardError());
        QVERIFY2(err.contains(QLatin1String("lost the settings manager")), qPrintable(err));
    }
};

// A QCoreApplication is enough: the tests need an event loop for D-Bus and QProcess, but no
// display.
QTEST_GUILESS_MAIN(QuorctlTest)
#include "QuorctlTest.moc"
