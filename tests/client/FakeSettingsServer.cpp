// fake_settings_server: a stand-in for the settings manager in the client
// tests. It exports a class factory and an IQuorSettingsManager object that
// records every call it receives, takes the class's bus name after a short
// start-up, and quits when its last reference is released, as the real server
// does. The object /Test (interface com.kestrune.Quor.Test) lets a test read
// the record and post a command or new settings:
//   Calls() -> as       one "Method arg arg" line per call received
//   References() -> i   the reference count
//   PostCommand(s, i)   stores a pending command and sets the demux event
//   PostSettings()      sets the decoder event
// Its events have the names of the real server's, in the scope of the bus it
// serves on, as the real server's have.

#include "platform/NamedEvent.h"
#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QTimer>

using namespace quor;

namespace {

// Three objects on the session bus share one FakeSettingsManager, which holds the reference count,
// the call record, the pending command and two events. A client gets the manager's path from the
// factory, which adds a reference, and then calls the manager, whose slots log themselves before
// they act. The test object works on the same state without adding to the record. Its posts set
// the events that RegisterDecoder and RegisterDemux create, so registration comes first. The
// process ends when Release reaches zero or the lifetime limit passes.
constexpr int kStartupDelayMs = 200;
// Ends a server that a failed test left behind.
constexpr int kLifetimeLimitMs = 120000;

// Only the slots can be called from the bus. QtDBus sends a slot's return value first in the reply
// and then its non-const reference parameters, so GetCommand answers with the command and then the
// argument.
class FakeSettingsManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kestrune.Quor.IQuorSettingsManager")

public:
    // Starts at zero and rises with CreateInstance, QueryInterface and AddRef. A server nobody has
    // activated has no reference to lose and runs until the lifetime limit.
    int references = 0;
    // In order of arrival and never cleared. CreateInstance is not logged, so the first line after
    // activation is the client's first call on the manager.
    QStringList calls;
    // Room for one command: a second PostCommand before GetCommand replaces the first.
    QString pendingCommand;
    int pendingArgument = 0;
    platform::NamedEvent decoderEvent;
    platform::NamedEvent demuxEvent;

    void addReference() { ++references; }

public slots:
    // The refusal is an ordinary return value here, so the bus call itself succeeds;
    // CreateInstance refuses with a D-Bus error instead.
    int QueryInterface(const QString& iid)
    {
        record({QStringLiteral("QueryInterface"), iid});
        if (!com::sameGuid(iid, com::IID_IQuorSettingsManager) && !com::sameGuid(iid, com::IID_IUnknown)) {
            return com::E_NOINTERFACE;
        }
        ++references;
        return com::S_OK;
    }
    int AddRef()
    {
        record({QStringLiteral("AddRef")});
        return ++references;
    }
    int Release()
    {
        record({QStringLiteral("Release")});
        if (--references == 0) {
            // Runs from the event loop after this slot has returned the count to its caller.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return references;
    }
    QString RegisterDecoder(int processId)
    {
        record({QStringLiteral("RegisterDecoder"), QString::number(processId)});
        decoderEvent = platform::NamedEvent::create(com::sessionBusId(), "QUOR_DECODER");
        return QString::fromStdString(decoderEvent.name());
    }
    bool GetDecoderSettings(QList<int>& values)
    {
        record({QStringLiteral("GetDecoderSettings")});
        values.clear();
        for (int i = 1; i <= 17; ++i) {
            values << i;
        }
        return true;
    }
    void ShowPlaybackConfiguration() { record({QStringLiteral("ShowPlaybackConfiguration")}); }
    void UnregisterDecoder()
    {
        record({QStringLiteral("UnregisterDecoder")});
        decoderEvent.close();
    }
    void SetTitle(const QString& title) { record({QStringLiteral("SetTitle"), title}); }
    QString RegisterDemux(int processId)
    {
        record({QStringLiteral("RegisterDemux"), QString::number(processId)});
        demuxEvent = platform::NamedEvent::create(com::sessionBusId(), "QUOR_DEMUX");
        return QString::fromStdString(demuxEvent.name());
    }
    // Takes the command away: after PostCommand with SET_SUBTITLE_TRACK and 2, the first call
    // returns those and the next an empty string and 0, which is also the answer when nothing was
    // posted.
    QString GetCommand(int& argument)
    {
        record({QStringLiteral("GetCommand")});
        const QString command = pendingCommand;
        argument = pendingArgument;
        pendingCommand.clear();
        pendingArgument = 0;
        return command;
    }
    void ClearContents() { record({QStringLiteral("ClearContents")}); }
    void AddAudioTrack(int id, const QString& name, const QString& language)
    {
        record({QStringLiteral("AddAudioTrack"), QString::number(id), name, language});
    }
    void AddSubtitleTrack(int id, const QString& name, const QString& language)
    {
        record({QStringLiteral("AddSubtitleTrack"), QString::number(id), name, language});
    }
    void AddMenu(int id, const QString& name) { record({QStringLiteral("AddMenu"), QString::number(id), name}); }
    void AddChapter(int id, const QString& name) { record({QStringLiteral("AddChapter"), QString::number(id), name}); }
    void SetMetadata(const QByteArray& bytes, int size)
    {
        // Size and bytes are logged apart, so a size that disagrees with the data shows. Bytes 00
        // 01 72 64 66 with size 5 give "SetMetadata 5 0001726466".
        record({QStringLiteral("SetMetadata"), QString::number(size), QString::fromLatin1(bytes.toHex())});
    }
    void ContentsComplete() { record({QStringLiteral("ContentsComplete")}); }
    void UnregisterDemux()
    {
        record({QStringLiteral("UnregisterDemux")});
        demuxEvent.close();
    }
    QString GetDefaultAudioLanguage() { return recordText(QStringLiteral("GetDefaultAudioLanguage"), "EN"); }
    QString GetDefaultSubtitleLanguage() { return recordText(QStringLiteral("GetDefaultSubtitleLanguage"), "DE"); }
    void SetCurrentAudioTrack(int position) { recordNumber(QStringLiteral("SetCurrentAudioTrack"), position); }
    void SetCurrentSubtitleTrack(int position) { recordNumber(QStringLiteral("SetCurrentSubtitleTrack"), position); }
    void SetDuration(int seconds) { recordNumber(QStringLiteral("SetDuration"), seconds); }
    void SetFileSize(int high, int low)
    {
        record({QStringLiteral("SetFileSize"), QString::number(high), QString::number(low)});
    }

private:
    // Arguments are joined by single spaces without quoting, so a text that has spaces cannot be
    // told apart from several arguments.
    void record(const QStringList& call) { calls << call.join(QLatin1Char(' ')); }
    void recordNumber(const QString& method, int value) { record({method, QString::number(value)}); }
    QString recordText(const QString& method, const char* answer)
    {
        record({method});
        return QLatin1String(answer);
    }
};

class FakeClassFactory : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kestrune.Quor.ClassFactory")

public:
    explicit FakeClassFactory(FakeSettingsManager& manager) : manager_(manager) {}

public slots:
    // Every accepted call hands out the same object and adds one reference, which the client gives
    // back with Release.
    QDBusObjectPath CreateInstance(const QString& iid)
    {
        if (!com::sameGuid(iid, com::IID_IQuorSettingsManager) && !com::sameGuid(iid, com::IID_IUnknown)) {
            sendErrorReply(com::errorNameFor(com::E_NOINTERFACE), QStringLiteral("no such interface"));
            // QtDBus ignores the returned path once an error reply has been sent.
            return {};
        }
        manager_.addReference();
        return QDBusObjectPath(com::settingsManagerPath);
    }
    void LockServer(bool) {}

private:
    FakeSettingsManager& manager_;
};

class TestControl : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kestrune.Quor.Test")

public:
    explicit TestControl(FakeSettingsManager& manager) : manager_(manager) {}

public slots:
    QStringList Calls() { return manager_.calls; }
    int References() { return manager_.references; }
    void PostCommand(const QString& command, int argument)
    {
        manager_.pendingCommand = command;
        manager_.pendingArgument = argument;
        manager_.demuxEvent.set();
    }
    void PostSettings() { manager_.decoderEvent.set(); }

private:
    FakeSettingsManager& manager_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeSettingsManager manager;
    FakeClassFactory factory(manager);
    TestControl control(manager);
    const auto exported = QDBusConnection::ExportAllSlots;
    // The objects go up before the name is claimed, so a client that sees the name finds them
    // there.
    if (!bus.registerObject(com::settingsManagerPath, &manager, exported) ||
        !bus.registerObject(com::classFactoryPath, &factory, exported) ||
        !bus.registerObject(QStringLiteral("/Test"), &control, exported)) {
        return 1;
    }
    // Until the delay is over the process runs without the name, so a client has to wait for the
    // name and not just for the process.
    QTimer::singleShot(kStartupDelayMs, &application, [&bus] {
        // Fails when another process already owns the name; a second server then ends with exit
        // code 1.
        if (!bus.registerService(com::busNameForClass(com::CLSID_QuorSettingsManager))) {
            QCoreApplication::exit(1);
        }
    });
    QTimer::singleShot(kLifetimeLimitMs, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

#include "FakeSettingsServer.moc"
