/*
 * Drives programs over the session bus for the benchmarks and reads what a process costs from
 * /proc. Server registration works through environment variables that later child processes
 * inherit, so it comes before the server is activated. Bare programs are started detached and no
 * process handle is kept: from then on they are reached, and seen to end, through their bus name
 * alone. The /proc readers take a process id, such as the one looked up from a bus name, and most
 * of them share one line parser.
 */
#include "BusPrograms.h"

#include "platform/com/IQuorSettingsManager.h"
#include "quorclient/BusNameWaiter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace quor::bench {

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds succeeds without
        // running the event loop, and one that came true during the last sleep still counts.
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

bool nameOwned(const QString& name)
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

qint64 ownerProcess(const QString& name)
{
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(name);
    return pid.isValid() ? pid.value() : 0;
}

bool registerServer(const QString& quorsm, const QString& registryFile)
{
    qputenv("QUOR_REGISTRY", registryFile.toLocal8Bit());
    // The machine's registry beside it: run as root, /register writes there,
    // never into the real one.
    qputenv("QUOR_MACHINE_REGISTRY", (registryFile + QStringLiteral(".machine")).toLocal8Bit());
    // The child inherits the variables set above, so they must be in place first. A program that
    // cannot start or crashes gives a negative code and fails here too.
    if (QProcess::execute(quorsm, {QStringLiteral("/register")}) != 0) {
        std::fprintf(stderr, "quorsm /register failed\n");
        return false;
    }
    return true;
}

QString serverName()
{
    return com::busNameForClass(com::CLSID_QuorSettingsManager);
}

bool startBareProgram(const QString& program, const QString& name, const QStringList& more)
{
    // Created before the program starts, so that the name is already being watched for when it
    // appears.
    client::BusNameWaiter waiter(QDBusConnection::sessionBus(), name);
    QProcess process;
    process.setProgram(program);
    process.setArguments(QStringList{name} + more);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached() && waiter.wait(std::chrono::seconds(20));
}

bool callBare(const QString& name, const QString& method)
{
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(name, barePath, bareInterface, method));
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool stopBareProgram(const QString& name)
{
    // The answer to Quit comes before the program has ended, as it only queues the end; the name
    // becoming free shows that it is gone from the bus.
    return callBare(name, QStringLiteral("Quit")) && waitFor([&] { return !nameOwned(name); });
}

namespace {

// The number after `field` in a /proc status file; -1 when missing.
double statusField(const QString& path, const QByteArray& field)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field)) {
            // For "VmRSS:", the line "VmRSS:   2048 kB" is cut to "2048 kB", then to "2048".
            return line.mid(field.size()).trimmed().split(' ').first().toDouble();
        }
    }
    return -1;
}

} // namespace

double residentMegabytes(qint64 pid)
{
    const double kilobytes = statusField(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:");
    return kilobytes < 0 ? -1 : kilobytes / 1024;
}

double anonymousMegabytes(qint64 pid)
{
    const double kilobytes = statusField(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Anonymous:");
    return kilobytes < 0 ? -1 : kilobytes / 1024;
}

std::map<QString, double> residentByMapping(qint64 pid)
{
    std::map<QString, double> megabytes;
    QFile file(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return megabytes;
    }
    // A mapping's header is "start-end perms offset device inode [name]";
    // its fields follow, one "Name: value kB" a line.
    QString mapping;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // The hyphen of the address range marks a header. Lines without one are fields and belong
        // to the last header seen.
        if (!words.isEmpty() && words.first().contains('-') && !words.first().endsWith(':')) {
            const QString name = words.size() > 5 ? QString::fromLocal8Bit(words.mid(5).join(' ')) : QString();
            mapping = name.isEmpty() ? QStringLiteral("[anonymous]") : name.section(QLatin1Char('/'), -1);
        } else if (words.size() >= 2 && words.first() == "Rss:") {
            // A library is usually mapped in several pieces, so their sizes add up under one file
            // name.
            megabytes[mapping] += words.at(1).toDouble() / 1024;
        }
    }
    return megabytes;
}

double contextSwitches(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty()) {
        return -1;
    }
    double total = 0;
    for (const QString& thread : threads) {
        const QString status = tasks + QLatin1Char('/') + thread + QStringLiteral("/status");
        // Matching at the line's start keeps this from finding the nonvoluntary line, which
        // contains the same words.
        const double voluntary = statusField(status, "voluntary_ctxt_switches:");
        const double forced = statusField(status, "nonvoluntary_ctxt_switches:");
        // A thread that ended meanwhile counts no more.
        total += std::max(voluntary, 0.0) + std::max(forced, 0.0);
    }
    return total;
}

} // namespace quor::bench
