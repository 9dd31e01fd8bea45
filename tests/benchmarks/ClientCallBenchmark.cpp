// Prints what a client call to the settings manager costs, each figure against
// a bare Qt Widgets program (bare_bus_program) in alternating blocks: the time
// from activating a server that was not running to its first answer, against
// starting the bare program the same way and calling it; and the round trip
// of GetCommand through the client proxy, against a bare QtDBus call of a
// method that does nothing in the bare program.
// Needs a session bus of its own: run it under dbus-run-session.

#include "BusPrograms.h"
#include "Interleaved.h"

#include "platform/com/IQuorSettingsManager.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManagerProxy.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace quor;
using bench::Pairs;

namespace {

const QString bareName = QStringLiteral("com.kestrune.Quor.Benchmark.BareProgram");

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Activation of the stopped server to the answer of its first GetCommand,
// then its end after the release; -1 on failure.
double activateServer()
{
    QElapsedTimer timer;
    timer.start();
    client::ClassActivator activator;
    client::ActivatedObject object;
    if (com::failed(activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object))) {
        std::fprintf(stderr, "activation failed\n");
        return -1;
    }
    client::SettingsManagerProxy proxy(object);
    QString command;
    std::int32_t argument = 0;
    if (proxy.GetCommand(&command, &argument) != com::S_OK) {
        return -1;
    }
    const double answered = elapsedMs(timer);
    proxy.releaseAll();
    if (!bench::waitFor([] { return !bench::nameOwned(bench::serverName()); })) {
        std::fprintf(stderr, "the server did not end\n");
        return -1;
    }
    return answered;
}

double startBare()
{
    QElapsedTimer timer;
    timer.start();
    if (!bench::startBareProgram(QStringLiteral(BARE_BUS_PROGRAM), bareName) || !bench::callBare(bareName)) {
        std::fprintf(stderr, "the bare program did not answer\n");
        return -1;
    }
    const double answered = elapsedMs(timer);
    return bench::stopBareProgram(bareName) ? answered : -1;
}

// Median round trip in milliseconds of `calls` calls.
double roundTrip(int calls, const std::function<bool()>& call)
{
    std::vector<double> times;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!call()) {
            return -1;
        }
        times.push_back(elapsedMs(timer));
    }
    return bench::median(times);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 2 : 15;
    const int callsPerBlock = quick ? 10 : 200;

    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "run me under dbus-run-session\n");
        return 2;
    }
    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!bench::registerServer(QStringLiteral(QUORSM_PATH), dir.filePath(QStringLiteral("registry.sqlite3")))) {
        return 1;
    }

    // One start of each first, so that both are timed with their files cached.
    Pairs activation;
    if (startBare() < 0 || activateServer() < 0 || !bench::interleave(blocks, startBare, activateServer, &activation)) {
        return 1;
    }

    client::ClassActivator activator;
    client::ActivatedObject object;
    if (com::failed(activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object)) ||
        !bench::startBareProgram(QStringLiteral(BARE_BUS_PROGRAM), bareName)) {
        std::fprintf(stderr, "cannot start the server and the bare program\n");
        return 1;
    }
    client::SettingsManagerProxy proxy(object);
    const auto proxyCalls = [&] {
        return roundTrip(callsPerBlock, [&] {
            QString command;
            std::int32_t argument = 0;
            return proxy.GetCommand(&command, &argument) == com::S_OK;
        });
    };
    const QDBusMessage nothing =
        QDBusMessage::createMethodCall(bareName, bench::barePath, bench::bareInterface, QStringLiteral("Nothing"));
    const auto bareCalls = [&] {
        return roundTrip(callsPerBlock, [&] {
            return QDBusConnection::sessionBus().call(nothing).type() == QDBusMessage::ReplyMessage;
        });
    };
    Pairs calls;
    const bool called = bench::interleave(blocks, bareCalls, proxyCalls, &calls);
    proxy.releaseAll();
    bench::stopBareProgram(bareName);
    if (!called) {
        std::fprintf(stderr, "a call failed\n");
        return 1;
    }

    bench::printFigure("activation of a stopped server → first answer", activation, bench::Unit::Milliseconds,
                       "bare Qt Widgets program started the same way", "≤ 1.2×");
    bench::printFigure("GetCommand through the client proxy (median of a block's calls)", calls,
                       bench::Unit::Milliseconds, "bare QtDBus call of a no-op", "≤ 1.5×");
    return 0;
}
