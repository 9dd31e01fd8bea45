#pragma once

#include <QJsonValue>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/TestMovies.h"

namespace quor::test {

// True when an mpv program can be run.
bool mpvAvailable();

// A real mpv with the bridge loaded, paused on the movie, without video or
// sound output, driven and read through its own JSON IPC socket.
class MpvPlayer {
public:
    // `name` tells the IPC sockets of several players in `dir` apart;
    // `options` are given to mpv as well, as a user's configuration would
    // (`--idle=yes` with an empty `movie`: an mpv that has loaded nothing).
    MpvPlayer(const QString& dir, const QString& movie, const QString& name = QStringLiteral("mpv"),
              const QStringList& options = {});
    ~MpvPlayer();
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    // Starts mpv and connects to its IPC socket; false when either fails.
    bool start();
    // A property as text (`get_property_string`); "<error: …>" when mpv refuses.
    QString property(const QString& name);
    bool setProperty(const QString& name, const QString& value);
    // An input command ("loadfile", path); true when mpv accepts it.
    bool command(const QStringList& arguments);
    // Asks mpv to quit through IPC and waits for its end; true for exit code 0.
    bool quit();
    // Kills mpv at once (SIGKILL), as a crash would end it, and waits for its end.
    void kill();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // What mpv printed so far (standard output and error).
    QString output();
    // mpv's IPC socket, which takes further connections of its own.
    const QString& socketPath() const { return socketPath_; }

private:
    QJsonValue request(const QStringList& command, bool* ok);

    QProcess process_;
    QLocalSocket socket_;
    QString socketPath_;
    QString movie_;
    QStringList options_;
    QByteArray output_;
    int lastRequest_ = 0;
};

} // namespace quor::test
