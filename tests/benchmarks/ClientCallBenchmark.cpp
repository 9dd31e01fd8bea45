// Prints what a client call to the settings manager costs: the median round
// trip of GetCommand through the client proxy against a bare QtDBus call of a
// method that does nothing (served by another process, as quorsm is), and the
// time from activating a server that was not running to its first answer.
// Needs a session bus of its own: run it under dbus-run-session.

#include "platform/com/IQuorSettingsManager.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManagerProxy.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quor;

namespace {

const QString noOpService = QStringLiteral("com.kestrune.Quor.Benchmark.NoOp");

class NoOp : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kestrune.Quor.Benchmark")

public slots:
    void Nothing() {}
};

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

bool serverRunning(const QString& name)
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

int serveNoOp()
{
    NoOp object;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/NoOp"), &object, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(noOpService)) {
        return 1;
    }
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--serve-no-op"))) {
        return serveNoOp();
    }
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    const int calls = quick ? 20 : 3000;
    const int activations = quick ? 2 : 15;

    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "run me under dbus-run-session\n");
        return 2;
    }
    QTemporaryDir dir;
    qputenv("QUOR_REGISTRY", dir.filePath(QStringLiteral("registry.sqlite3")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QProcess::execute(QStringLiteral(QUORSM_PATH), {QStringLiteral("/register")}) != 0) {
        std::fprintf(stderr, "quorsm /register failed\n");
        return 1;
    }
    const QString server = com::busNameForClass(com::CLSID_QuorSettingsManager);

    // Activation of a server that is not running, to its first answered call.
    std::vector<double> activationMs;
    for (int i = 0; i < activations; ++i) {
        QElapsedTimer timer;
        timer.start();
        client::ClassActivator activator;
        client::ActivatedObject object;
        if (com::failed(
                activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object))) {
            std::fprintf(stderr, "activation failed\n");
            return 1;
        }
        client::SettingsManagerProxy proxy(object);
        QString command;
        std::int32_t argument = 0;
        if (proxy.GetCommand(&command, &argument) != com::S_OK) {
            return 1;
        }
        activationMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        proxy.releaseAll();
        if (!waitFor([&] { return !serverRunning(server); })) {
            std::fprintf(stderr, "the server did not end\n");
            return 1;
        }
    }

    // Round trips with the server running.
    client::ClassActivator activator;
    client::ActivatedObject object;
    if (com::failed(activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object))) {
        return 1;
    }
    client::SettingsManagerProxy proxy(object);
    std::vector<double> proxyUs;
    for (int i = 0; i < calls; ++i) {
        QString command;
        std::int32_t argument = 0;
        QElapsedTimer timer;
        timer.start();
        proxy.GetCommand(&command, &argument);
        proxyUs.push_back(double(timer.nsecsElapsed()) / 1e3);
    }

    QProcess noOpServer;
    noOpServer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve-no-op")});
    if (!waitFor([] { return serverRunning(noOpService); })) {
        std::fprintf(stderr, "the no-op server did not start\n");
        return 1;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        noOpService, QStringLiteral("/NoOp"), QStringLiteral("com.kestrune.Quor.Benchmark"), QStringLiteral("Nothing"));
    std::vector<double> bareUs;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        QDBusConnection::sessionBus().call(call);
        bareUs.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    noOpServer.kill();
    noOpServer.waitForFinished();

    const double proxyMedian = median(proxyUs);
    const double bareMedian = median(bareUs);
    std::printf("GetCommand through the proxy: median %.1f us over %d calls\n", proxyMedian, calls);
    std::printf("bare QtDBus call of a no-op:  median %.1f us over %d calls\n", bareMedian, calls);
    std::printf("ratio proxy / bare:           %.2f (target at most 1.5)\n", proxyMedian / bareMedian);
    std::printf("activation to first answer:   median %.1f ms over %d starts (target under 150 ms)\n",
                median(activationMs), activations);
    return 0;
}

#include "ClientCallBenchmark.moc"
