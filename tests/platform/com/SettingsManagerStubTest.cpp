// IQuorSettingsManager at /SettingsManager: what reaches the object, and the
// parts the stub does itself (caller's process id, the metadata size check,
// the late answer of ShowPlaybackConfiguration).

#include "BusPeer.h"
#include "FakeComObjects.h"

#include "platform/com/ClassObjectRegistration.h"
#include "platform/com/IQuorSettingsManager2.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace quor::com;
using namespace quor::com::testing;

// Drives the settings manager's D-Bus stub over a real session bus while the object behind it is a
// fake that records its calls. Before each test and data row, init() registers a fake factory as
// the class object and has a client create an instance; the tests then compare what the fake
// recorded with what the client was answered. Client and server share this process, so waiting has
// to keep the event loop running. Only the process id test needs a second process, because a
// client in here has the server's own id.
class SettingsManagerStubTest : public QObject {
    Q_OBJECT

private:
    // Declared in order of dependence: members are destroyed in reverse, so the factory outlives
    // the registration that was given a plain pointer to it.
    std::unique_ptr<FakeClassFactory> factory_;
    std::unique_ptr<ClassObjectRegistration> registration_;
    std::unique_ptr<BusPeer> client_;

    // Valid only once the factory has made an object, because current() takes the last element of
    // its list. The createInstance call in init() sees to that.
    FakeSettingsManager& object() { return factory_->current(); }

private slots:
    // A failed check in here makes Qt Test skip the test function, so the tests can rely on a
    // registered factory and an existing object.
    void init()
    {
        factory_ = std::make_unique<FakeClassFactory>();
        QCOMPARE(registerClassObject(CLSID_QuorSettingsManager, factory_.get(), registration_), S_OK);
        client_ = std::make_unique<BusPeer>(QStringLiteral("client"));
        QCOMPARE(errorNameOf(client_->createInstance(IID_IQuorSettingsManager)), QString());
    }
    // The client goes first, while the server side still stands, and the factory last, because the
    // registration was given its raw pointer.
    void cleanup()
    {
        client_.reset();
        registration_.reset();
        factory_.reset();
    }

    // "call" is the text the fake records, "answer" the list of values in the reply. Methods that
    // return nothing but their result answer with an empty list.
    void forwardsCalls_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QVariantList>("answer");
        const QVariantList none;
        QTest::newRow("SetTitle") << QStringLiteral("SetTitle") << QVariantList{QStringLiteral("Das Boot – 1981")}
                                  << QStringLiteral("SetTitle(Das Boot – 1981)") << none;
        QTest::newRow("AddAudioTrack") << QStringLiteral("AddAudioTrack")
                                       << QVariantList{3, QStringLiteral("English"), QStringLiteral("en")}
                                       << QStringLiteral("AddAudioTrack(3,English,en)") << none;
        // D-Bus has no null string, so the null QString arrives as an empty one and leaves two
        // commas side by side in the record.
        QTest::newRow("AddSubtitleTrack")
            << QStringLiteral("AddSubtitleTrack") << QVariantList{4, QString(), QStringLiteral("de")}
            << QStringLiteral("AddSubtitleTrack(4,,de)") << none;
        QTest::newRow("AddMenu") << QStringLiteral("AddMenu") << QVariantList{1, QStringLiteral("Root")}
                                 << QStringLiteral("AddMenu(1,Root)") << none;
        QTest::newRow("AddChapter") << QStringLiteral("AddChapter") << QVariantList{2, QStringLiteral("Intro")}
                                    << QStringLiteral("AddChapter(2,Intro)") << none;
        QTest::newRow("SetCurrentAudioTrack") << QStringLiteral("SetCurrentAudioTrack") << QVariantList{-1}
                                              << QStringLiteral("SetCurrentAudioTrack(-1)") << none;
        QTest::newRow("SetCurrentSubtitleTrack") << QStringLiteral("SetCurrentSubtitleTrack") << QVariantList{2}
                                                 << QStringLiteral("SetCurrentSubtitleTrack(2)") << none;
        QTest::newRow("SetDuration") << QStringLiteral("SetDuration") << QVariantList{5400}
                                     << QStringLiteral("SetDuration(5400)") << none;
        // The size travels as two signed 32-bit halves. A low half with its top bit set arrives
        // negative: high 1 and low 0x80000000 are 4 GiB + 2 GiB, recorded as 1 and -2147483648.
        QTest::newRow("SetFileSize") << QStringLiteral("SetFileSize") << QVariantList{1, int(0x80000000u)}
                                     << QStringLiteral("SetFileSize(1,-2147483648)") << none;
        QTest::newRow("ClearContents") << QStringLiteral("ClearContents") << none << QStringLiteral("ClearContents()")
                                       << none;
        QTest::newRow("ContentsComplete")
            << QStringLiteral("ContentsComplete") << none << QStringLiteral("ContentsComplete()") << none;
        QTest::newRow("UnregisterDecoder")
            << QStringLiteral("UnregisterDecoder") << none << QStringLiteral("UnregisterDecoder()") << none;
        QTest::newRow("UnregisterDemux") << QStringLiteral("UnregisterDemux") << none
                                         << QStringLiteral("UnregisterDemux()") << none;
        // Two values come back in one reply, in the order of the method's output parameters: the
        // command, then its argument.
        QTest::newRow("GetCommand") << QStringLiteral("GetCommand") << none << QStringLiteral("GetCommand()")
                                    << QVariantList{QStringLiteral("Chapter"), 7};
        QTest::newRow("GetDefaultAudioLanguage")
            << QStringLiteral("GetDefaultAudioLanguage") << none << QStringLiteral("GetDefaultAudioLanguage()")
            << QVariantList{QStringLiteral("EN")};
        QTest::newRow("GetDefaultSubtitleLanguage")
            << QStringLiteral("GetDefaultSubtitleLanguage") << none << QStringLiteral("GetDefaultSubtitleLanguage()")
            << QVariantList{QStringLiteral("DE")};
    }
    void forwardsCalls()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, call);
        QFETCH(QVariantList, answer);
        const QDBusMessage reply = client_->callManager(method, arguments);
        QCOMPARE(errorNameOf(reply), QString());
        // Compares the whole list, so a call forwarded twice, or an extra call to another recorded
        // method, fails as well.
        QCOMPARE(object().calls, QStringList{call});
        QCOMPARE(reply.arguments(), answer);
    }

    // A failing HRESULT has to reach the client as the D-Bus error that errorNameFor gives for it.
    // SetTitle covers a method without output values, GetCommand one whose values must give way to
    // the error.
    void failingResultIsAnswered()
    {
        object().result = E_OUTOFMEMORY;
        QCOMPARE(errorNameOf(client_->callManager(QStringLiteral("SetTitle"), {QStringLiteral("x")})),
                 errorNameFor(E_OUTOFMEMORY));
        QCOMPARE(errorNameOf(client_->callManager(QStringLiteral("GetCommand"))), errorNameFor(E_OUTOFMEMORY));
    }

    void objectWithoutTheSecondInterface()
    {
        // The object answers the first interface only: the factory's answer
        // for the second one and its calls say so, the first goes on.
        QCOMPARE(errorNameOf(client_->createInstance(IID_IQuorSettingsManager2)), errorNameFor(E_NOINTERFACE));
        const QDBusMessage reply = client_->call(settingsManagerPath, settingsManager2Interface,
                                                 QStringLiteral("SetFileName"), {QStringLiteral("a.mkv")});
        QCOMPARE(errorNameOf(reply), errorNameFor(E_NOINTERFACE));
        QCOMPARE(errorNameOf(client_->callManager(QStringLiteral("SetTitle"), {QStringLiteral("x")})), QString());
        // The list is compared whole, so it also shows that the refused SetFileName left no entry
        // on the object.
        QCOMPARE(object().calls, QStringList{QStringLiteral("SetTitle(x)")});
    }

    void getDecoderSettings_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("filled") << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        // Unreadable settings are no error: the reply keeps its form, with false and 17 zeros, so
        // a client can read it the same way in both cases.
        QTest::newRow("settings unreadable") << false << QList<int>(17, 0);
    }
    void getDecoderSettings()
    {
        QFETCH(bool, readable);
        QFETCH(QList<int>, values);
        object().settingsReadable = readable;
        const QDBusMessage reply = client_->callManager(QStringLiteral("GetDecoderSettings"));
        QCOMPARE(errorNameOf(reply), QString());
        // One boolean, then one array of 32-bit integers. The array arrives as a QDBusArgument
        // inside the variant, which is why it takes qdbus_cast below instead of a plain
        // conversion.
        QCOMPARE(reply.signature(), QStringLiteral("bai"));
        QCOMPARE(reply.arguments().value(0).toBool(), readable);
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().value(1)), values);
    }

    // Each claimed id is wrong for the calling process: another number, the server's own id, zero
    // and a negative one. What the client claims must not influence what the object receives.
    void registerPassesCallersProcessId_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("claimedId");
        QTest::addColumn<QString>("eventName");
        const int server = int(QCoreApplication::applicationPid());
        QTest::newRow("decoder claims another process")
            << QStringLiteral("decoder") << 4242 << QStringLiteral("QUOR_DECODER");
        QTest::newRow("decoder claims the server")
            << QStringLiteral("decoder") << server << QStringLiteral("QUOR_DECODER");
        QTest::newRow("demux claims none") << QStringLiteral("demux") << 0 << QStringLiteral("QUOR_DEMUX");
        QTest::newRow("demux claims a negative id") << QStringLiteral("demux") << -7 << QStringLiteral("QUOR_DEMUX");
    }
    void registerPassesCallersProcessId()
    {
        QFETCH(QString, action);
        QFETCH(int, claimedId);
        QFETCH(QString, eventName);
        QProcess peer;
        // The peer creates its instance first and then registers, for example with "decoder:4242",
        // and ends by itself after the last answer.
        peer.start(QStringLiteral(QUOR_COM_PEER),
                   {QStringLiteral("create:") + IID_IQuorSettingsManager, action + u':' + QString::number(claimedId)});
        QVERIFY(peer.waitForStarted(30000));
        // Has to be read before the event loop runs again: QProcess reports 0 once the process has
        // ended.
        const qint64 peerId = peer.processId();
        // Were the peer to get the claimed id by chance, the comparison at the end could not tell
        // the two apart.
        QVERIFY(peerId != claimedId);
        // Polls with the event loop running, because the server answering the peer lives in this
        // process. A blocking waitForFinished() would leave the peer's calls unanswered.
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QProcess::NotRunning, 30000);
        QCOMPARE(peer.readAllStandardOutput(),
                 QByteArray("object /SettingsManager\nevent ") + eventName.toLatin1() + '\n');
        QCOMPARE(qint64(object().processId), peerId);
    }

    // The size is sent apart from the bytes and decides how many are passed on: 6 of the 13 bytes
    // of "<rdf/>garbage" give "<rdf/>". A size of 7 for 6 bytes, or a negative one, is refused.
    void setMetadata_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("passed");
        QTest::newRow("all bytes") << QByteArray("<rdf/>") << 6 << true << QByteArray("<rdf/>");
        QTest::newRow("fewer than sent") << QByteArray("<rdf/>garbage") << 6 << true << QByteArray("<rdf/>");
        // Zero is a valid size: the object is still called, with an empty array.
        QTest::newRow("size 0") << QByteArray("<rdf/>") << 0 << true << QByteArray();
        QTest::newRow("negative size") << QByteArray("<rdf/>") << -1 << false << QByteArray();
        QTest::newRow("more than sent") << QByteArray("<rdf/>") << 7 << false << QByteArray();
    }
    void setMetadata()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, size);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, passed);
        const QDBusMessage reply = client_->callManager(QStringLiteral("SetMetadata"), {bytes, size});
        if (!accepted) {
            QCOMPARE(errorNameOf(reply), QDBusError::errorString(QDBusError::InvalidArgs));
            // The refusal comes from the stub itself, before the object hears of the call.
            QVERIFY(object().calls.isEmpty());
            return;
        }
        QCOMPARE(errorNameOf(reply), QString());
        QCOMPARE(object().metadata, QList<QByteArray>{passed});
    }

    void showPlaybackConfigurationAnswersWhenDone()
    {
        const QDBusPendingCall pending = client_->callAsync(settingsManagerPath, settingsManagerInterface,
                                                            QStringLiteral("ShowPlaybackConfiguration"));
        // The callback being set shows that the call has reached the object; until it is invoked,
        // the client's call stays open.
        QTRY_VERIFY_WITH_TIMEOUT(bool(object().pendingDone), 30000);

        // While the dialog is open, the bus goes on: another client is answered.
        BusPeer other(QStringLiteral("other"));
        QCOMPARE(errorNameOf(other.callManager(QStringLiteral("SetTitle"), {QStringLiteral("meanwhile")})), QString());
        QVERIFY(!pending.isFinished());

        // Stands for closing the dialog. This sends the answer, and waitForAnswer then runs the
        // event loop until the client has it.
        object().pendingDone();
        const QDBusMessage reply = waitForAnswer(pending);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(object().calls,
                 (QStringList{QStringLiteral("ShowPlaybackConfiguration()"), QStringLiteral("SetTitle(meanwhile)")}));
    }

    // When the object refuses to open the dialog, nobody will ever invoke the callback. The error
    // must therefore be the answer at once, or the client would wait until its call times out.
    void showPlaybackConfigurationFailureAnswersAtOnce()
    {
        object().result = E_FAIL;
        QCOMPARE(errorNameOf(client_->callManager(QStringLiteral("ShowPlaybackConfiguration"))), errorNameFor(E_FAIL));
    }
};

QTEST_GUILESS_MAIN(SettingsManagerStubTest)
#include "SettingsManagerStubTest.moc"
