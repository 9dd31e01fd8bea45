// Another program holds the registry file (a long transaction, a backup): the
// settings manager goes on serving its clients. A save that cannot be made
// waits a bounded time, is logged and kept, and lands once the file is free.
// The settings manager is served from this process; the two clients are
// threads with bus connections of their own, as players are.

#include "core/SettingsManager.h"
#include "core/SettingsManagerFactory.h"
#include "model/ServerRegistration.h"
#include "platform/com/ClassObjectRegistration.h"
#include "platform/registry/Registry.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManagerProxy.h"
#include "support/BusClient.h"
#include "support/RecordingNotificationArea.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace quor;

namespace {

using Client = test::BusClient;

// A call's result and how long the client waited for it.
struct Answer {
    com::HRESULT result = com::E_FAIL;
    qint64 milliseconds = 0;
};

// Sets the flag when it goes, so that a thread waiting on it ends before it is joined.
struct SetOnExit {
    std::atomic<bool>& flag;
    ~SetOnExit()
    {
        flag = true;
        flag.notify_all();
    }
};

template <typename Call> Answer timed(Call call)
{
    QElapsedTimer timer;
    timer.start();
    const com::HRESULT result = call();
    return {result, timer.elapsed()};
}

} // namespace

class LockedRegistryTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString file_;
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<test::RecordingNotificationArea> area_;
    SettingsManager::Services services_;
    std::unique_ptr<core::SettingsManagerFactory> factory_;
    std::unique_ptr<com::ClassObjectRegistration> registration_;

    std::uint32_t storedBrightness()
    {
        platform::RegistryKey key;
        if (registry_->openKey(platform::Hive::CurrentUser, model::SettingsStore::decoderKey, platform::Access::Read,
                               key) != platform::RegStatus::Ok) {
            return 0xFFFFFFFFu;
        }
        const platform::QueryResult answer = registry_->queryValue(key, "Brightness", 4);
        return answer.status == platform::RegStatus::Ok && answer.data.size() == 4
                   ? answer.data[0] | answer.data[1] << 8 | answer.data[2] << 16 | answer.data[3] << 24
                   : 0xFFFFFFFFu;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        // The clients' activation reads the same registry.
        file_ = dir_.filePath(QStringLiteral("registry.sqlite3"));
        qputenv("QUOR_REGISTRY", file_.toLocal8Bit());
        registry_ = platform::openSqliteRegistry(file_.toStdString());
        model::writeClassEntries(*registry_, QCoreApplication::applicationFilePath());
        area_ = std::make_unique<test::RecordingNotificationArea>();
        services_ = {registry_.get(), area_.get(), nullptr, {}};
        factory_ = std::make_unique<core::SettingsManagerFactory>(services_);
        QCOMPARE(com::registerClassObject(com::CLSID_QuorSettingsManager, factory_.get(), registration_), com::S_OK);
    }

    void cleanupTestCase()
    {
        registration_.reset();
        SettingsManager::destroyInstance();
    }

    void theOtherClientIsServedAndTheSaveLandsLater()
    {
        SettingsManager* manager = SettingsManager::instance(services_);
        QVERIFY(manager != nullptr);
        // A change the registry does not hold yet; the decoder's unregistration saves it.
        model::DecoderSettings changed = manager->settings().decoderSettings();
        changed.brightness = 37;
        manager->settings().setDecoderSettings(changed);

        QProcess holder;
        holder.start(QStringLiteral(REGISTRY_HOLDER), {file_, QStringLiteral("writer")});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the decoder settings"));
        std::atomic<bool> decoderDone = false;
        std::atomic<bool> demuxDone = false;
        std::atomic<bool> playerEnds = false; // the clients keep their references until then
        std::atomic<int> clientsGone = 0;
        Answer unregistered;
        std::jthread decoder([&] {
            {
                Client client(QStringLiteral("decoder"));
                QString eventName;
                client.proxy().RegisterDecoder(&eventName, static_cast<std::int32_t>(getpid()));
                unregistered = timed([&] { return client.proxy().UnregisterDecoder(); });
                decoderDone = true;
                playerEnds.wait(false);
            }
            ++clientsGone;
        });
        const SetOnExit decoderEnds{playerEnds};
        // The calls are served by this thread's event loop, which QTRY keeps turning.
        QTRY_VERIFY_WITH_TIMEOUT(decoderDone, 60000);

        std::vector<Answer> answers;
        com::DecoderSettingsValues values{};
        bool filled = false;
        std::jthread demux([&] {
            {
                Client client(QStringLiteral("demux"));
                QString text;
                std::int32_t argument = 0;
                answers.push_back(timed([&] { return client.proxy().RegisterDemux(&text, getpid()); }));
                answers.push_back(timed([&] { return client.proxy().GetDefaultAudioLanguage(&text); }));
                answers.push_back(timed([&] { return client.proxy().GetDecoderSettings(values, &filled); }));
                answers.push_back(timed([&] { return client.proxy().GetCommand(&text, &argument); }));
                answers.push_back(timed([&] { return client.proxy().UnregisterDemux(); }));
                demuxDone = true;
                playerEnds.wait(false);
            }
            ++clientsGone;
        });
        const SetOnExit demuxEnds{playerEnds};
        QTRY_VERIFY_WITH_TIMEOUT(demuxDone, 60000);
        // The file was held the whole time.
        QCOMPARE(holder.state(), QProcess::Running);

        // Answered as usual, not after a bus time-out: far below the bus's 25 s.
        QCOMPARE(unregistered.result, com::S_OK);
        QVERIFY2(unregistered.milliseconds < 5000, QByteArray::number(unregistered.milliseconds));
        QCOMPARE(answers.size(), std::size_t(5));
        for (const Answer& answer : answers) {
            QCOMPARE(answer.result, com::S_OK);
            QVERIFY2(answer.milliseconds < 5000, QByteArray::number(answer.milliseconds));
        }
        // The decoder is given the settings that wait to be saved.
        QVERIFY(filled);
        QCOMPARE(values[2], 37);
        QVERIFY(manager->settings().hasPendingRecords());
        QVERIFY(storedBrightness() != 37);

        // Once the file is free, the kept record lands without anybody asking.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QTRY_COMPARE_WITH_TIMEOUT(storedBrightness(), 37u, 15000);
        QVERIFY(!manager->settings().hasPendingRecords());

        // The clients release their references through this thread's loop.
        playerEnds = true;
        playerEnds.notify_all();
        QTRY_COMPARE_WITH_TIMEOUT(clientsGone.load(), 2, 10000);
    }
};

QTEST_MAIN(LockedRegistryTest)
#include "LockedRegistryTest.moc"
