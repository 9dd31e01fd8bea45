#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>

// Real VLC 3.0 for the tests, headless and private to the test.
//
// How VLC runs: the tests start quor-test-vlc (VlcTestPlayer.cpp), which
// starts VLC on libvlc as the `vlc` program does (the same libvlccore, the
// same modules, the playlist, the hotkeys interface, `-I dummy` as `cvlc`).
// The `vlc` program itself refuses to run as root, and CI runs the tests as
// root; running it as another user would need a user made by the test set-up
// (which an ordinary user cannot make) and a bus, a registry and temporary
// files that two users share. libvlc refuses nobody, so VLC runs the same for
// root and for an ordinary user, as the test's own process, on the test's
// private bus and with its private registry.
//
// What VLC keeps for a user stays in the test's folder: HOME and the XDG
// folders point into it, so the user's vlcrc, VLC's media library and its
// caches are neither read nor written (VLC's plug-in cache is the system's
// plugins.dat, which VLC only reads; a folder in VLC_PLUGIN_PATH is scanned).
//
// What VLC does is read from outside the project's code, through VLC's own
// remote control interface (`oldrc`) on a unix socket in the test's folder.
// oldrc answers no question about the input while it is paused ("Press pause
// to continue."): a test keeps VLC playing, a short movie with
// `--input-repeat=N` (the same input again, not a new one).
namespace quor::test {

// True when libvlc can be started (quor-test-vlc and VLC's modules exist).
bool vlcAvailable();

// An entry of oldrc's `atrack`, `strack` or `vtrack` list: VLC's track id
// (-1 for "Disable"), its name ("Track 1 - [English]") and whether it plays.
struct VlcTrack {
    int id = 0;
    QString name;
    bool current = false;
};

// oldrc's `title` or `chapter`: "Currently playing title 2/3." is {2, 3};
// {-1, -1} when VLC answered something else.
struct VlcPosition {
    int current = -1;
    int count = -1;
    bool operator==(const VlcPosition&) const = default;
};

class VlcPlayer {
public:
    struct Options {
        // Added to VLC's module path (VLC_PLUGIN_PATH): the folder of the
        // control module; empty for VLC's own modules only.
        QString pluginDir;
        // The interfaces started besides VLC's remote control (`oldrc`),
        // as `--extraintf` names them.
        QStringList interfaces{QStringLiteral("quor")};
        // VLC's main interface (`-I`): "dummy" as `cvlc`, "qt" for a window.
        QString mainInterface = QStringLiteral("dummy");
        // Without video and sound output (`--vout=dummy --aout=dummy`).
        bool headless = true;
        // More options, as a user's command line gives them
        // (`--start-paused`, `--audio-language=de`, `--input-repeat=9`).
        QStringList vlcOptions;
        // Tells the sockets and home folders of several players in a folder apart.
        QString name = QStringLiteral("vlc");
    };

    // VLC playing `mrl` (a path, `file://…`, `dvd:///…`; empty for none).
    VlcPlayer(const QString& dir, const QString& mrl, Options options);
    VlcPlayer(const QString& dir, const QString& mrl);
    ~VlcPlayer();
    VlcPlayer(const VlcPlayer&) = delete;
    VlcPlayer& operator=(const VlcPlayer&) = delete;

    // Starts VLC and connects to its remote control; false when either fails.
    bool start();
    // One oldrc command and the lines it answered (without oldrc's
    // "status change:" lines, which statusChanges() keeps); empty with
    // lastError() set when VLC did not answer.
    QStringList command(const QString& line);
    // The status changes oldrc has announced so far ("( new input: … )",
    // "( audio volume: … )", "( play state: 3 )").
    QStringList statusChanges() const { return statusChanges_; }
    QString lastError() const { return lastError_; }

    // `atrack`, `strack` or `vtrack`.
    QList<VlcTrack> tracks(const QString& kind);
    // The id of the track of `kind` that plays, -1 for none (or "Disable"),
    // -2 when VLC listed none.
    int currentTrack(const QString& kind);
    VlcPosition title();
    VlcPosition chapter();
    // `get_title`, `get_length` (seconds), `is_playing`.
    QString itemTitle();
    int length();
    bool isPlaying();
    // A key action as VLC's hotkeys name it without "key-": "nav-down",
    // "nav-activate", "disc-menu", "audio-track".
    bool key(const QString& action);
    // The picture VLC shows now, after its video filters (oldrc's
    // `snapshot`, a PNG in the test's folder); a null image when VLC took
    // none within a few seconds.
    QImage snapshot();

    // Asks VLC to quit through oldrc and waits for its end; true for exit code 0.
    bool quit();
    // Kills VLC at once (SIGKILL), as a crash would end it, and waits for its end.
    void kill();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }
    // What VLC printed so far (standard output and error).
    QString output();

private:
    QStringList arguments() const;
    bool readLine(QByteArray* line, int timeoutMs);

    QProcess process_;
    QLocalSocket socket_;
    QString dir_;
    QString mrl_;
    Options options_;
    QString home_;
    QString socketPath_;
    QString snapshotDir_;
    QByteArray received_;
    QByteArray output_;
    QStringList statusChanges_;
    QString lastError_;
    int commands_ = 0;
};

// The mean grey level (0–255) of a picture, for telling a filter's effect.
double meanGrey(const QImage& picture);

} // namespace quor::test
