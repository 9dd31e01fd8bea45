// What an idle settings manager costs: its resident memory with a movie loaded
// (a player, `quorctl play`, reported it and waits), and how often its threads
// wake while that player lives and nothing happens, each against the minimal
// tray program (tray_program: the same tray icon, menu and remote-control
// window, and nothing else) idle, in alternating blocks. The memory is also
// split into what no file backs (heap, stacks) and mapped files (libraries'
// code, fonts), and the mappings that add the most are named.
// Needs a session bus of its own: run it under dbus-run-session.

#include "BusPrograms.h"
#include "Interleaved.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using quor::bench::Pairs;

namespace {

const QString trayName = QStringLiteral("com.kestrune.Quor.Benchmark.TrayProgram");

struct Idle {
    double megabytes = -1;
    double anonymousMegabytes = -1;
    double wakeUpsPerSecond = -1;
    std::map<QString, double> mappings;
};

// Lets the process settle, then reads its memory and counts its wake-ups
// over windowMs while this process only waits.
Idle measureIdle(qint64 pid, int settleMs, int windowMs)
{
    Idle idle;
    if (pid == 0) {
        return idle;
    }
    QThread::msleep(settleMs);
    const double before = quor::bench::contextSwitches(pid);
    QElapsedTimer timer;
    timer.start();
    QThread::msleep(windowMs);
    const double after = quor::bench::contextSwitches(pid);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    idle.megabytes = quor::bench::residentMegabytes(pid);
    idle.anonymousMegabytes = quor::bench::anonymousMegabytes(pid);
    idle.mappings = quor::bench::residentByMapping(pid);
    if (before >= 0 && after >= 0) {
        idle.wakeUpsPerSecond = (after - before) / seconds;
    }
    return idle;
}

Idle idleServer(int settleMs, int windowMs)
{
    QProcess player;
    player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(QUOR_EXAMPLE_MOVIE)});
    QByteArray output;
    if (!quor::bench::waitFor([&] {
            output += player.readAllStandardOutput();
            return output.contains("ready\n") || player.state() == QProcess::NotRunning;
        }) ||
        !output.contains("ready\n")) {
        std::fprintf(stderr, "quorctl play did not get ready: %s\n", player.readAllStandardError().constData());
        return {};
    }
    const Idle idle = measureIdle(quor::bench::ownerProcess(quor::bench::serverName()), settleMs, windowMs);
    player.terminate();
    if (!player.waitForFinished(20000) ||
        !quor::bench::waitFor([] { return !quor::bench::nameOwned(quor::bench::serverName()); })) {
        std::fprintf(stderr, "the player or the server did not end\n");
        return {};
    }
    return idle;
}

Idle idleTray(int settleMs, int windowMs)
{
    if (!quor::bench::startBareProgram(QStringLiteral(TRAY_PROGRAM), trayName, {QStringLiteral(QUOR_EXAMPLE_MOVIE)})) {
        std::fprintf(stderr, "the tray program did not start\n");
        return {};
    }
    const Idle idle = measureIdle(quor::bench::ownerProcess(trayName), settleMs, windowMs);
    return quor::bench::stopBareProgram(trayName) ? idle : Idle{};
}

void add(Pairs& pairs, double reference, double measured)
{
    pairs.reference.push_back(reference);
    pairs.measured.push_back(measured);
}

// What each mapping adds to the server's memory over the tray program's, by
// block.
using Added = std::map<QString, std::vector<double>>;

void addMappings(Added& added, const Idle& tray, const Idle& server)
{
    std::map<QString, double> difference = server.mappings;
    for (const auto& [name, megabytes] : tray.mappings) {
        difference[name] -= megabytes;
    }
    for (const auto& [name, megabytes] : difference) {
        added[name].push_back(megabytes);
    }
}

// The mappings whose median addition is at least 0.1 MB, largest first.
void printLargestAdditions(const Added& added, std::size_t blocks)
{
    std::vector<std::pair<double, QString>> largest;
    for (auto [name, megabytes] : added) {
        megabytes.resize(blocks, 0.0); // a mapping missing from a block added nothing there
        const double median = quor::bench::median(megabytes);
        if (median >= 0.1) {
            largest.emplace_back(median, name);
        }
    }
    std::sort(largest.rbegin(), largest.rend());
    std::printf("idle RSS added over the tray program, by mapping (medians):");
    for (const auto& [megabytes, name] : largest) {
        std::printf(" %s +%.2f MB;", qPrintable(name), megabytes);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 1 : 4;
    // A reported movie shows the feature alert, animated for about six
    // seconds; idle starts after it.
    const int settleMs = quick ? 200 : 7500;
    const int windowMs = quick ? 500 : 3000;

    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "run me under dbus-run-session\n");
        return 2;
    }
    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!quor::bench::registerServer(QStringLiteral(QUORSM_PATH), dir.filePath(QStringLiteral("registry.sqlite3")))) {
        return 1;
    }

    Pairs memory;
    Pairs anonymous;
    Pairs files;
    Pairs wakeUps;
    Added added;
    for (int block = 0; block < blocks; ++block) {
        Idle tray;
        Idle server;
        if (block % 2 == 0) {
            tray = idleTray(settleMs, windowMs);
            server = idleServer(settleMs, windowMs);
        } else {
            server = idleServer(settleMs, windowMs);
            tray = idleTray(settleMs, windowMs);
        }
        if (tray.megabytes < 0 || server.megabytes < 0 || tray.anonymousMegabytes < 0 ||
            server.anonymousMegabytes < 0 || tray.wakeUpsPerSecond < 0 || server.wakeUpsPerSecond < 0) {
            std::fprintf(stderr, "cannot read the processes' memory or wake-ups\n");
            return 1;
        }
        add(memory, tray.megabytes, server.megabytes);
        add(anonymous, tray.anonymousMegabytes, server.anonymousMegabytes);
        add(files, tray.megabytes - tray.anonymousMegabytes, server.megabytes - server.anonymousMegabytes);
        addMappings(added, tray, server);
        add(wakeUps, tray.wakeUpsPerSecond, server.wakeUpsPerSecond);
    }
    const char* reference = "minimal tray program (same tray, menu, remote-control window) idle";
    quor::bench::printFigure("Idle resident memory with a movie", memory, quor::bench::Unit::Megabytes, reference,
                             "≤ 1.05×");
    quor::bench::printFigure("idle resident memory with a movie: anonymous (heap, stacks)", anonymous,
                             quor::bench::Unit::Megabytes, reference, "part of the above");
    quor::bench::printFigure("idle resident memory with a movie: mapped files (code, fonts)", files,
                             quor::bench::Unit::Megabytes, reference, "part of the above");
    printLargestAdditions(added, memory.reference.size());
    quor::bench::printFigure("idle wake-ups with a live client", wakeUps, quor::bench::Unit::PerSecond, reference,
                             "0/s while no client process changes");
    return 0;
}
