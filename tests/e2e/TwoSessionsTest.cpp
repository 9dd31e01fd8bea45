// Two desktop sessions of one user side by side: two private session buses,
// each with its own real quorsm and a player (quorctl play). Each player is
// woken by its own server only and fetches exactly the commands of its own
// server; a wake-up of the decoder's event of one bus reaches that bus's player
// only.

#include "platform/com/IQuorSettingsManager.h"
#include "platform/registry/Registry.h"
#include "quorclient/ClientEvent.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <memory>

using namespace quor;

namespace {

constexpr int kWaitMs = 20000;

// One session: a bus of its own, a registry of its own with quorsm registered
// and German as the preferred audio language, and a player of a movie with one
// German audio track.
class Session {
public:
    Session(const QString& label, const QString& directory, int trackId)
        : label_(label), directory_(directory), trackId_(trackId)
    {}
    ~Session()
    {
        player_.kill();
        player_.waitForFinished();
        if (connected_) {
            // A server that a failed test left behind; 0 would name our process group.
            const uint pid = QDBusConnection(label_)
                                 .interface()
                                 ->servicePid(com::busNameForClass(com::CLSID_QuorSettingsManager))
                                 .value();
            if (pid > 0) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
            QDBusConnection::disconnectFromBus(label_);
        }
        bus_.kill();
        bus_.waitForFinished();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool startBus()
    {
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!bus_.waitForStarted(kWaitMs)) {
            return false;
        }
        while (!bus_.canReadLine() && bus_.waitForReadyRead(kWaitMs)) {
        }
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        connected_ = !address_.isEmpty() && QDBusConnection::connectToBus(address_, label_).isConnected();
        return connected_;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        environment.insert(QStringLiteral("QUOR_REGISTRY"), filePath(QStringLiteral("registry.sqlite3")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    bool prepare()
    {
        QProcess registration;
        registration.setProcessEnvironment(environment());
        registration.start(QStringLiteral(QUORSM_PATH), {QStringLiteral("/register")});
        if (!registration.waitForFinished(kWaitMs) || registration.exitCode() != 0) {
            return false;
        }
        auto registry = platform::openSqliteRegistry(filePath(QStringLiteral("registry.sqlite3")).toStdString());
        platform::RegistryKey key; // closed before its registry
        if (registry->createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG", key) !=
            platform::RegStatus::Ok) {
            return false;
        }
        registry->setValue(key, "UseAudioDefaults", platform::ValueType::Dword, platform::dwordBytes(1));
        registry->setValue(key, "AudioDefaultId", platform::ValueType::Dword, platform::dwordBytes(21)); // DE
        QFile movie(filePath(QStringLiteral("movie.json")));
        return movie.open(QIODevice::WriteOnly) &&
               movie.write(QStringLiteral(
                               R"({"title": "%1", "audioTracks": [{"id": %2, "name": "Deutsch", "language": "de"}]})")
                               .arg(label_)
                               .arg(trackId_)
                               .toUtf8()) > 0;
    }

    void startPlayer()
    {
        player_.setProcessEnvironment(environment());
        QObject::connect(&player_, &QProcess::readyReadStandardOutput, &player_,
                         [this] { output_ += QString::fromUtf8(player_.readAllStandardOutput()); });
        player_.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), filePath(QStringLiteral("movie.json"))});
    }

    // The commands the player has fetched so far, one per wake-up.
    QStringList commands() const { return lines(QLatin1String("command")); }
    // The settings it has fetched: once at the start, then one per wake-up of
    // the decoder's event.
    qsizetype settingsFetched() const { return lines(QLatin1String("settings ")).size(); }
    bool ready() const { return output_.contains(QLatin1String("\nready\n")); }
    QString ownCommand() const { return QStringLiteral("command SET_AUDIO_TRACK %1").arg(trackId_); }

    // The contents announced complete again, as a player does for a new
    // title: the server chooses the preferred track again and wakes its player.
    bool announceContentsComplete()
    {
        const QDBusMessage reply = QDBusConnection(label_).call(QDBusMessage::createMethodCall(
            com::busNameForClass(com::CLSID_QuorSettingsManager), com::settingsManagerPath,
            com::settingsManagerInterface, QStringLiteral("ContentsComplete")));
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    // Sets the decoder's event as the server of this bus would, opened as a
    // client of this bus opens it.
    bool wakeDecoder()
    {
        platform::NamedEvent event = client::openClientEvent(QStringLiteral("QUOR_DECODER"), QDBusConnection(label_));
        return event.alreadyExisted() && event.set();
    }

    bool stopPlayer()
    {
        player_.terminate();
        return player_.waitForFinished(kWaitMs) && player_.exitStatus() == QProcess::NormalExit &&
               player_.exitCode() == 0;
    }
    bool serverRunning() const
    {
        return QDBusConnection(label_)
            .interface()
            ->isServiceRegistered(com::busNameForClass(com::CLSID_QuorSettingsManager))
            .value();
    }
    QString output() const { return output_; }

private:
    QStringList lines(QLatin1String prefix) const
    {
        QStringList found;
        for (const QString& line : output_.split(QLatin1Char('\n'))) {
            if (line.startsWith(prefix)) {
                found << line;
            }
        }
        return found;
    }
    QString filePath(const QString& name) const
    {
        return directory_ + QLatin1Char('/') + label_ + QLatin1Char('-') + name;
    }

    QString label_;
    QString directory_;
    int trackId_;
    QProcess bus_;
    QString address_;
    bool connected_ = false;
    QProcess player_;
    QString output_;
};

} // namespace

class TwoSessionsTest : public QObject {
    Q_OBJECT

private slots:
    void eachPlayerIsWokenByItsOwnServerOnly()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Session first(QStringLiteral("first"), dir.path(), 11);
        Session second(QStringLiteral("second"), dir.path(), 22);
        for (Session* session : {&first, &second}) {
            QVERIFY(session->startBus());
            QVERIFY(session->prepare());
        }

        // The first player waits on its events before the second server wakes
        // the second player: a shared event would hand that wake-up to the
        // first player, who finds no command, while the second is never woken.
        first.startPlayer();
        QTRY_VERIFY2_WITH_TIMEOUT(first.ready() && first.commands().size() == 1, qPrintable(first.output()), kWaitMs);
        second.startPlayer();
        QTRY_VERIFY2_WITH_TIMEOUT(second.ready() && second.commands().size() == 1, qPrintable(second.output()),
                                  kWaitMs);

        // Then the servers wake their players in turn while both wait, and the
        // decoders' events are set in turn.
        constexpr int kRounds = 3;
        for (int round = 1; round <= kRounds; ++round) {
            for (Session* session : {&first, &second}) {
                QVERIFY(session->announceContentsComplete());
                QTRY_VERIFY2_WITH_TIMEOUT(session->commands().size() == round + 1, qPrintable(session->output()),
                                          kWaitMs);
                QVERIFY(session->wakeDecoder());
                QTRY_VERIFY2_WITH_TIMEOUT(session->settingsFetched() == round + 1, qPrintable(session->output()),
                                          kWaitMs);
            }
        }
        for (Session* session : {&first, &second}) {
            QVERIFY(session->stopPlayer());
            QCOMPARE(session->commands(), QStringList(kRounds + 1, session->ownCommand()));
            QCOMPARE(session->settingsFetched(), kRounds + 1);
            QTRY_VERIFY_WITH_TIMEOUT(!session->serverRunning(), kWaitMs);
        }
    }
};

QTEST_GUILESS_MAIN(TwoSessionsTest)
#include "TwoSessionsTest.moc"
