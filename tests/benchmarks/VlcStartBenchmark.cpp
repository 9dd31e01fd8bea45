// Prints what the VLC module costs VLC's start: the time from starting VLC
// (headless, as `cvlc -I dummy`) to its first picture without the module and
// with it, while the settings manager runs (another VLC with the module
// holds it) and while it does not (the module starts it). Both sides run the
// same program with the same module folder (VLC_PLUGIN_PATH); only
// `--extraintf=quor` differs. Each pair is measured in alternating blocks; a
// ratio is the median of the blocks' ratios, "added" the median of their
// differences.
// Needs a session bus of its own: run it under dbus-run-session.

#include "Interleaved.h"

#include "platform/com/ComTypes.h"
#include "platform/com/IQuorSettingsManager.h"
#include "support/TestMovies.h"
#include "support/vlc/VlcPlayer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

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
        QThread::msleep(2);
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

bool registerServer(const QString& registry)
{
    QProcess quorsm;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUOR_REGISTRY"), registry);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    quorsm.setProcessEnvironment(environment);
    quorsm.start(QStringLiteral(QUORSM_PATH), {QStringLiteral("/register")});
    return quorsm.waitForFinished(kWaitMs) && quorsm.exitCode() == 0;
}

class StartTimer {
public:
    StartTimer(const QString& dir, QString movie) : home_(dir + QStringLiteral("/timed-home")), movie_(std::move(movie))
    {
        for (const char* sub : {"/config", "/cache", "/data", "/runtime"}) {
            QDir().mkpath(home_ + QLatin1String(sub));
        }
        QFile::setPermissions(home_ + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Milliseconds from starting VLC to its decoder's first picture (VLC's
    // "Received first picture", which -vv prints); -1 on failure.
    double firstPicture(bool withModule) const
    {
        QProcess vlc;
        vlc.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_ + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_ + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_ + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_ + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("VLC_PLUGIN_PATH"), QStringLiteral(QUOR_VLC_PLUGIN_DIR));
        vlc.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("-vv"), QStringLiteral("-I"), QStringLiteral("dummy"),
                              QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
        if (withModule) {
            arguments << QStringLiteral("--extraintf=quor");
        }
        arguments << movie_;
        QElapsedTimer timer;
        timer.start();
        vlc.start(QStringLiteral(QUOR_VLC_TEST_PLAYER), arguments);
        QByteArray output;
        double shown = -1;
        while (shown < 0 && vlc.waitForReadyRead(kWaitMs)) {
            output += vlc.readAll();
            if (output.contains("Received first picture")) {
                shown = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            }
            // Only the end can hold the line being looked for.
            output = output.right(64);
        }
        // VLC asked to quit at its first picture waits some 6 s in its
        // input's end; a moment of playing first, then it quits at once.
        vlc.waitForFinished(300);
        vlc.terminate();
        if (!vlc.waitForFinished(kWaitMs)) {
            vlc.kill();
            vlc.waitForFinished(kWaitMs);
        }
        return shown;
    }

private:
    QString home_;
    QString movie_;
};

// Without the module against with it, in alternating blocks; `after` runs
// after each run with the module (false: the run failed).
bool measureStart(const StartTimer& timer, int blocks, const std::function<bool()>& after, Pairs* pairs)
{
    return bench::interleave(
        blocks, [&] { return timer.firstPicture(false); },
        [&] {
            const double shown = timer.firstPicture(true);
            return after() ? shown : -1;
        },
        pairs);
}

int fail(const char* what)
{
    std::fprintf(stderr, "VLC start benchmark: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 2 : 15;
    if (!test::vlcAvailable()) {
        return fail("VLC is not installed");
    }
    QTemporaryDir dir;
    // Every program started here (quorsm, VLC and its module) inherits a
    // machine's registry of this run: run as root, /register writes there,
    // never into the real one.
    qputenv("QUOR_MACHINE_REGISTRY", dir.filePath(QStringLiteral("machine-registry.sqlite3")).toLocal8Bit());
    const QString registry = dir.filePath(QStringLiteral("registry.sqlite3"));
    qputenv("QUOR_REGISTRY", registry.toLocal8Bit());
    QString errors;
    const QString movie = test::makeTestMovie(dir.path(), &errors);
    if (movie.isEmpty()) {
        return fail(qPrintable(errors));
    }
    if (!registerServer(registry)) {
        return fail("cannot register quorsm");
    }
    const StartTimer timer(dir.path(), movie);

    // The module starts quorsm, which ends with the VLC timed.
    Pairs cold;
    if (!measureStart(
            timer, blocks, [] { return waitFor([] { return !serverRunning(); }); }, &cold)) {
        return fail("VLC did not show its first picture, or quorsm did not end after it");
    }
    Pairs warm;
    {
        // A VLC with the module keeps the server running for the VLCs timed.
        test::VlcPlayer::Options options;
        options.pluginDir = QStringLiteral(QUOR_VLC_PLUGIN_DIR);
        options.vlcOptions = {QStringLiteral("--input-repeat=65535")};
        options.name = QStringLiteral("holder");
        test::VlcPlayer holder(dir.path(), movie, options);
        if (!holder.start() || !waitFor(serverRunning)) {
            return fail("the holding VLC did not start the server");
        }
        if (!measureStart(
                timer, blocks, [] { return serverRunning(); }, &warm)) {
            return fail("VLC did not show its first picture, or the server ended meanwhile");
        }
        holder.quit();
    }

    std::printf("VLC and its module, medians of %d alternating blocks\n", blocks);
    bench::printFigure("VLC's first picture, module starting quorsm", cold, bench::Unit::Milliseconds,
                       "VLC's first picture, no module", "—");
    bench::printFigure("VLC's first picture, module, quorsm running", warm, bench::Unit::Milliseconds,
                       "VLC's first picture, no module", "≤ +20 ms");
    return 0;
}
