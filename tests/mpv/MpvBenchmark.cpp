// Prints what the mpv plug-in costs the person watching: mpv's time from its
// start to the first frame without the plug-in, with it while the settings
// manager is not running (the plug-in starts it) and while it runs, and the
// time from a tray choice to mpv's track switch against the same switch asked
// of mpv directly, and the report of a movie of 999 flagged tracks against
// the same tracks without flags, and the wake-ups of a paused mpv with the
// plug-in (and quorsm running) against a paused mpv alone. A switch ends
// when a thread of its own reads mpv's event that `aid` changed, and the
// switches come a settle apart, as a person's clicks do. Each pair is
// measured in alternating blocks;
// a ratio is the median of the blocks' ratios, "added" the median of their
// differences.
// Needs a session bus of its own: run it under dbus-run-session.

#include "Interleaved.h"
#include "MpvPlayer.h"
#include "PropertyWatch.h"
#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "platform/com/ComTypes.h"
#include "tray/TrayMenus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace quor;
using bench::Pairs;

namespace {

constexpr int kWaitMs = 20000;

bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > kWaitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

bool serverRunning()
{
    return QDBusConnection::sessionBus()
        .interface()
        ->isServiceRegistered(com::busNameForClass(com::CLSID_QuorSettingsManager))
        .value();
}

class StartTimer {
public:
    StartTimer(QString movie, QString plugin, QString registry)
        : movie_(std::move(movie)), plugin_(std::move(plugin)), registry_(std::move(registry))
    {}

    // Milliseconds from starting mpv to its first frame shown; -1 on failure.
    double firstFrame(bool withPlugin) const
    {
        QProcess mpv;
        mpv.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUOR_REGISTRY"), registry_);
        mpv.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                              QStringLiteral("--frames=1"), QStringLiteral("--msg-level=all=error,cplayer=v")};
        if (withPlugin) {
            arguments << QStringLiteral("--script=") + plugin_;
        }
        arguments << movie_;
        QElapsedTimer timer;
        timer.start();
        mpv.start(QStringLiteral("mpv"), arguments);
        QByteArray output;
        double shown = -1;
        while (shown < 0 && mpv.waitForReadyRead(kWaitMs)) {
            output += mpv.readAll();
            if (output.contains("first video frame")) {
                shown = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            }
        }
        mpv.waitForFinished(kWaitMs);
        return shown;
    }

private:
    QString movie_;
    QString plugin_;
    QString registry_;
};

bool registerServer(const QString& registry)
{
    QProcess quorsm;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUOR_REGISTRY"), registry);
    quorsm.setProcessEnvironment(environment);
    quorsm.start(QStringLiteral(QUORSM_PATH), {QStringLiteral("/register")});
    return quorsm.waitForFinished(kWaitMs) && quorsm.exitCode() == 0;
}

// Without the plug-in against with it; `between` runs after each run with it.
bool measureStart(const StartTimer& timer, int blocks, const std::function<bool()>& between, Pairs* pairs)
{
    for (int block = 0; block < blocks; ++block) {
        const double without = timer.firstFrame(false);
        const double with = timer.firstFrame(true);
        if (without < 0 || with < 0 || !between()) {
            return false;
        }
        pairs->reference.push_back(without);
        pairs->measured.push_back(with);
    }
    return true;
}

// Milliseconds from `ask` until the watch's own thread reads mpv's event
// that `aid` is `expected`; -1 on failure. Meanwhile this thread, which
// serves the settings manager (the plug-in's GetCommand is answered here),
// only runs its event loop: it asks mpv nothing, so it never keeps the server
// from answering, in either arm.
double switchTime(test::PropertyWatch& watch, const QString& expected, const std::function<bool()>& ask)
{
    QEventLoop loop;
    watch.expect(expected, [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    const test::PropertyWatch::Clock::time_point start = test::PropertyWatch::Clock::now();
    const bool asked = ask();
    if (asked) {
        loop.exec();
    }
    const std::optional<test::PropertyWatch::Clock::time_point> seen = watch.seenAt();
    watch.expect({}, nullptr);
    if (!asked || !seen) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(*seen - start).count();
}

// Runs the event loop for `ms`: what follows a switch (the plug-in's report
// of it and its answer, the server's work after a choice) is over before the
// next switch, as it is between a person's clicks.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

constexpr int kSettleMs = 150;

bool measureSwitch(test::PropertyWatch& watch, int blocks, Pairs* pairs)
{
    SettingsManager& manager = *test::ServedSettingsManager::manager();
    settle(kSettleMs);
    for (int block = 0; block < blocks; ++block) {
        // Each switch, the direct one as the tray's, moves to the next of
        // the three tracks after the one playing. The direct one is written
        // to mpv's socket without waiting for mpv's reply, as the tray's
        // choice is made without waiting.
        const int direct = watch.value().toInt() % 3 + 1;
        const int chosen = direct % 3 + 1;
        const double reference = switchTime(watch, QString::number(direct), [&] {
            return watch.send({QStringLiteral("set_property_string"), QStringLiteral("aid"), QString::number(direct)});
        });
        settle(kSettleMs);
        const double tray = switchTime(watch, QString::number(chosen), [&] {
            manager.audioMenuActivated(chosen - 1);
            return true;
        });
        settle(kSettleMs);
        if (reference < 0 || tray < 0) {
            return false;
        }
        pairs->reference.push_back(reference);
        pairs->measured.push_back(tray);
    }
    return true;
}

// The tray's choice against mpv's own IPC switch, with the settings manager
// served here so that its tray choices can be made; the failure, or null.
const char* measureChoice(const QString& movie, int blocks, Pairs* choice)
{
    QTemporaryDir served;
    test::ServedSettingsManager manager(served.path());
    test::MpvPlayer mpv(served.path(), movie);
    if (!manager.isServed() || !mpv.start()) {
        return "cannot serve the settings manager or start mpv";
    }
    if (!waitFor([] {
            return test::ServedSettingsManager::manager() != nullptr &&
                   test::ServedSettingsManager::manager()->menus().chaptersMenu()->actions().size() == 3;
        })) {
        std::fprintf(stderr, "%s\n", qPrintable(mpv.output()));
        return "the served settings manager did not receive the movie";
    }
    test::PropertyWatch watch(mpv.socketPath(), QStringLiteral("aid"));
    if (!watch.isWatching() || !measureSwitch(watch, blocks * 2, choice)) {
        return "mpv did not switch its audio track";
    }
    mpv.quit();
    return nullptr;
}

// A movie of `count` subtitle tracks (one file mapped again and again),
// flagged forced or not: the flags are what the plug-in reports more.
QString manyTracksMovie(const QString& dir, const QString& name, int count, bool flagged, QString* errors)
{
    QList<test::MovieTrack> subtitles;
    for (int i = 0; i < count; ++i) {
        subtitles.append({QStringLiteral("eng"), {}, flagged ? QStringLiteral("forced") : QString()});
    }
    return test::makeTrackMovie(dir, name, {}, subtitles, errors);
}

// Milliseconds from `loadfile` to the served manager's contents complete.
// The title (the file name) tells the new contents from the last.
double reportTime(test::MpvPlayer& mpv, const QString& movie)
{
    model::SessionState& session = test::ServedSettingsManager::manager()->session();
    const QString title = movie.section(QLatin1Char('/'), -1);
    QElapsedTimer timer;
    timer.start();
    if (!mpv.command({QStringLiteral("loadfile"), movie}) ||
        !waitFor([&] { return session.title() == title && session.contentsComplete(); })) {
        return -1;
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The same movie's tracks reported without flags, then with (each load
// follows one of the other movie).
bool measureReport(test::MpvPlayer& mpv, const QString& plain, const QString& flagged, int blocks, Pairs* pairs)
{
    for (int block = 0; block < blocks; ++block) {
        const double reference = reportTime(mpv, plain);
        const double measured = reportTime(mpv, flagged);
        if (reference < 0 || measured < 0) {
            return false;
        }
        pairs->reference.push_back(reference);
        pairs->measured.push_back(measured);
    }
    return true;
}

// Context switches of all threads of a process so far (each one the process
// woken or put aside), from /proc; -1 when unknown.
double contextSwitches(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double total = 0;
    bool any = false;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:")) {
                total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
                any = true;
            }
        }
    }
    return any ? total : -1;
}

// Wake-ups a second of a paused mpv, with the plug-in or without, counted
// over `windowMs` after it has settled; -1 on failure.
double pausedWakeups(const QString& movie, const QString& plugin, const QString& registry, bool withPlugin,
                     int windowMs)
{
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUOR_REGISTRY"), registry);
    mpv.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                          QStringLiteral("--pause"), QStringLiteral("--msg-level=all=error,cplayer=v")};
    if (withPlugin) {
        arguments << QStringLiteral("--script=") + plugin;
    }
    arguments << movie;
    mpv.start(QStringLiteral("mpv"), arguments);
    QByteArray output;
    // Settled: the file is loaded and paused, and the plug-in had its time
    // to report it.
    const bool loaded = waitFor([&] {
        output += mpv.readAll();
        return output.contains("playback restart complete");
    });
    QThread::msleep(1000);
    const double before = contextSwitches(mpv.processId());
    QThread::msleep(static_cast<unsigned long>(windowMs));
    const double after = contextSwitches(mpv.processId());
    mpv.kill();
    mpv.waitForFinished(kWaitMs);
    if (!loaded || before < 0 || after < 0) {
        return -1;
    }
    return (after - before) * 1000.0 / windowMs;
}

void print(const char* what, const Pairs& pairs, const char* reference, const char* target = "—")
{
    bench::printFigure(what, pairs, bench::Unit::Milliseconds, reference, target);
}

int fail(const char* what)
{
    std::fprintf(stderr, "mpv benchmark: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 2 : 15;
    if (!test::mpvAvailable()) {
        return fail("mpv is not installed");
    }
    QTemporaryDir dir;
    // Every program started here (quorsm, mpv and its plug-in) inherits a
    // machine's registry of this run: run as root, /register writes there,
    // never into the real one.
    qputenv("QUOR_MACHINE_REGISTRY", dir.filePath(QStringLiteral("machine-registry.sqlite3")).toLocal8Bit());
    QString errors;
    const QString movie = test::makeTestMovie(dir.path(), &errors);
    if (movie.isEmpty()) {
        return fail(qPrintable(errors));
    }
    // Only the tray's choice against mpv's own switch, to try a change of
    // that path quickly.
    if (QCoreApplication::arguments().contains(QStringLiteral("--switch-only"))) {
        Pairs choice;
        if (const char* failure = measureChoice(movie, blocks, &choice)) {
            return fail(failure);
        }
        print("tray choice to mpv's audio switch", choice, "switch asked through mpv's IPC", "≤ +0.3 ms");
        return 0;
    }

    // The real quorsm, started by the plug-in and ending with the last player.
    const QString registry = dir.filePath(QStringLiteral("start.sqlite3"));
    if (!registerServer(registry)) {
        return fail("cannot register quorsm");
    }
    const StartTimer timer(movie, QStringLiteral(QUOR_MPV_PLUGIN), registry);
    Pairs cold;
    if (!measureStart(
            timer, blocks, [] { return waitFor([] { return !serverRunning(); }); }, &cold)) {
        return fail("mpv did not show its first frame, or quorsm did not end after it");
    }
    Pairs warm;
    {
        // A paused player keeps the server running for the players timed.
        qputenv("QUOR_REGISTRY", registry.toLocal8Bit());
        test::MpvPlayer holder(dir.path(), movie, QStringLiteral("holder"));
        if (!holder.start() || !waitFor(serverRunning)) {
            return fail("the holding player did not start the server");
        }
        if (!measureStart(
                timer, blocks, [] { return true; }, &warm)) {
            return fail("mpv did not show its first frame");
        }
        holder.quit();
    }
    if (!waitFor([] { return !serverRunning(); })) {
        return fail("quorsm did not end after the last player");
    }

    // A paused mpv with the plug-in, the server running for it, wakes no
    // more than a paused mpv alone: the plug-in's threads sleep until the
    // server sets an event.
    Pairs wakeups;
    {
        qputenv("QUOR_REGISTRY", registry.toLocal8Bit());
        test::MpvPlayer holder(dir.path(), movie, QStringLiteral("holder"));
        if (!holder.start() || !waitFor(serverRunning)) {
            return fail("the holding player did not start the server");
        }
        const int windowMs = quick ? 500 : 3000;
        if (!bench::interleave(
                quick ? 2 : 7,
                [&] { return pausedWakeups(movie, QStringLiteral(QUOR_MPV_PLUGIN), registry, false, windowMs); },
                [&] { return pausedWakeups(movie, QStringLiteral(QUOR_MPV_PLUGIN), registry, true, windowMs); },
                &wakeups)) {
            return fail("a paused mpv could not be watched");
        }
        holder.quit();
    }
    if (!waitFor([] { return !serverRunning(); })) {
        return fail("quorsm did not end after the last player");
    }

    Pairs choice;
    if (const char* failure = measureChoice(movie, blocks, &choice)) {
        return fail(failure);
    }

    // The flags of (almost) a thousand tracks, sent without waiting for replies, against
    // the same report without them.
    Pairs flags;
    {
        // A Matroska file ffmpeg writes holds at most 1,000 streams, the
        // video one of them.
        constexpr int kTracks = 999;
        const QString plain = manyTracksMovie(dir.path(), QStringLiteral("plain.mkv"), kTracks, false, &errors);
        const QString flagged = manyTracksMovie(dir.path(), QStringLiteral("flagged.mkv"), kTracks, true, &errors);
        if (plain.isEmpty() || flagged.isEmpty()) {
            return fail(qPrintable(errors));
        }
        QTemporaryDir served;
        test::ServedSettingsManager manager(served.path());
        test::MpvPlayer mpv(served.path(), QString(), QStringLiteral("mpv"), {QStringLiteral("--idle=yes")});
        if (!manager.isServed() || !mpv.start() || !waitFor([] { return test::ServedSettingsManager::manager(); })) {
            return fail("cannot serve the settings manager or start mpv");
        }
        if (!measureReport(mpv, plain, flagged, blocks, &flags)) {
            return fail("the served settings manager did not receive the movie of 999 tracks");
        }
        mpv.quit();
    }

    std::printf("mpv and its plug-in, medians of %d alternating blocks\n", blocks);
    print("first frame, plug-in starting quorsm", cold, "first frame, no plug-in");
    print("first frame, plug-in, quorsm running", warm, "first frame, no plug-in");
    print("tray choice to mpv's audio switch", choice, "switch asked through mpv's IPC", "≤ +0.3 ms");
    print("report of 999 subtitle tracks with their flags", flags, "the same tracks without flags");
    bench::printFigure("wake-ups of a paused mpv with the plug-in, quorsm running", wakeups, bench::Unit::PerSecond,
                       "a paused mpv alone", "none added");
    return 0;
}
