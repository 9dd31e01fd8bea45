// A client asks for the playback configuration over the bus: its call stays
// open while the user works in the dialog, the other client is served
// meanwhile, and after OK the call returns, the decoder is woken and fetches
// the new values. The settings manager is served from this process; the two
// clients are threads with bus connections of their own, as players are.

#include "core/SettingsManager.h"
#include "core/SettingsManagerFactory.h"
#include "model/ServerRegistration.h"
#include "platform/NamedEvent.h"
#include "platform/com/ClassObjectRegistration.h"
#include "platform/com/SessionBus.h"
#include "platform/registry/Registry.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/ClientEvent.h"
#include "quorclient/SettingsManagerProxy.h"
#include "settings-dialog/SettingsImpl.h"
#include "support/BusClient.h"
#include "support/RecordingNotificationArea.h"
#include "support/WhenShown.h"

#include <QComboBox>
#include <QDBusConnection>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <atomic>
#include <thread>

using namespace quor;

namespace {

using Client = test::BusClient;

} // namespace

class PlaybackConfigurationTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<test::RecordingNotificationArea> area_;
    SettingsManager::Services services_;
    std::unique_ptr<core::SettingsManagerFactory> factory_;
    std::unique_ptr<com::ClassObjectRegistration> registration_;

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        // The clients' activation reads the same registry.
        const QString file = dir_.filePath(QStringLiteral("registry.sqlite3"));
        qputenv("QUOR_REGISTRY", file.toLocal8Bit());
        registry_ = platform::openSqliteRegistry(file.toStdString());
        model::writeClassEntries(*registry_, QCoreApplication::applicationFilePath());
        area_ = std::make_unique<test::RecordingNotificationArea>();
        services_ = {registry_.get(), area_.get(), nullptr, com::sessionBusId()};
        factory_ = std::make_unique<core::SettingsManagerFactory>(services_);
        QCOMPARE(com::registerClassObject(com::CLSID_QuorSettingsManager, factory_.get(), registration_), com::S_OK);
    }

    void cleanupTestCase()
    {
        registration_.reset();
        SettingsManager::destroyInstance();
    }

    void callReturnsAfterOkWhileTheOtherClientIsServed()
    {
        std::atomic<bool> configurationReturned = false;
        com::HRESULT configurationResult = com::E_FAIL;
        com::DecoderSettingsValues fetched{};
        bool filled = false;
        std::atomic<bool> fetchedAnswer = false;

        // The object the factory hands out; the dialog runs its own event
        // loop, so the user's part is played from inside it.
        SettingsManager* manager = SettingsManager::instance(services_);
        QVERIFY(manager != nullptr);
        // Opened as a client opens it, in the scope of the bus.
        auto decoderEvent = client::openClientEvent(QString::fromLatin1(SettingsManager::decoderEventName));
        QVERIFY(decoderEvent.isOpen());
        SettingsImpl& dialog = manager->settingsDialog();
        bool userDone = false;
        test::whenShown(&dialog, [&] {
            QVERIFY(dialog.isModal());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Quor Playback Configuration"));
            // The demultiplexer's calls are answered while the dialog is open.
            std::atomic<bool> demuxAnswered = false;
            std::jthread demux([&] {
                Client client(QStringLiteral("demux"));
                QString command = QStringLiteral("unset");
                std::int32_t argument = -1;
                demuxAnswered = com::succeeded(client.result()) &&
                                com::succeeded(client.proxy().GetCommand(&command, &argument)) && command.isEmpty();
            });
            QTRY_VERIFY_WITH_TIMEOUT(demuxAnswered, 10000);
            QVERIFY(dialog.isVisible());
            QVERIFY(!configurationReturned);

            dialog.findChild<QSlider*>(QStringLiteral("brightnessSlider"))->setValue(50);
            dialog.findChild<QComboBox*>(QStringLiteral("aspectRatioCombo"))->setCurrentIndex(2);
            dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            userDone = true;
        });

        // Joined on every way out; a failure before OK leaves it to the test's time-out.
        std::jthread decoder([&] {
            Client client(QStringLiteral("decoder"));
            if (com::failed(client.result())) {
                qWarning("activation answered 0x%08x", static_cast<unsigned>(client.result()));
                return;
            }
            QString eventName;
            client.proxy().RegisterDecoder(&eventName, static_cast<std::int32_t>(getpid()));
            configurationResult = client.proxy().ShowPlaybackConfiguration();
            configurationReturned = true;
            client.proxy().GetDecoderSettings(fetched, &filled);
            fetchedAnswer = true;
        });

        // The calls are served by this thread's event loop, which QTRY keeps turning.
        QTRY_VERIFY_WITH_TIMEOUT(configurationReturned, 20000);
        QVERIFY(userDone);
        QCOMPARE(configurationResult, com::S_OK);
        // The decoder is woken from an event posted by OK, which this thread's
        // loop may not have handled yet when the call returned: keep it turning.
        // (A wait that succeeds resets the event, so it is tested exactly once per turn.)
        QVERIFY(QTest::qWaitFor(
            [&] {
                return decoderEvent.wait(std::chrono::milliseconds(0)) == platform::NamedEvent::WaitResult::Signalled;
            },
            10000));
        // Served from the GUI thread's loop; keep it turning until the decoder has its answer.
        QTRY_VERIFY_WITH_TIMEOUT(fetchedAnswer, 10000);
        decoder.join();
        QVERIFY(filled);
        // Aspect ratio X and Y, then brightness, lead the values.
        QCOMPARE(fetched[0], 4);
        QCOMPARE(fetched[1], 3);
        QCOMPARE(fetched[2], 50);
    }
};

QTEST_MAIN(PlaybackConfigurationTest)
#include "PlaybackConfigurationTest.moc"
