#pragma once

#include <QJsonValue>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quor::test {

// The test movie, made with ffmpeg in `dir`: 3 s of video, three audio tracks
// (eng "English stereo", ger "Deutsch", jpn without a title), two subtitle
// tracks (eng, ger), the chapters "Opening", "Middle" and "End" one second
// each, and the tags title "Test Voyage" and genre "Drama". Answers its path,
// empty when ffmpeg failed (`errors` then says why).
QString makeTestMovie(const QString& dir, QString* errors);

// True when an mpv program can be run.
bool mpvAvailable();

// A real mpv with the bridge loaded, paused on the movie, without video or
// sound output, driven and read through its own JSON IPC socket.
class MpvPlayer {
public:
    // `name` tells the IPC sockets of several players in `dir` apart.
    MpvPlayer(const QString& dir, const QString& movie, const QString& name = QStringLiteral("mpv"));
    ~MpvPlayer();
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    // Starts mpv and connects to its IPC socket; false when either fails.
    bool start();
    // A property as text (`get_property_string`); "<error: …>" when mpv refuses.
    QString property(const QString& name);
    bool setProperty(const QString& name, const QString& value);
    // Asks mpv to quit through IPC and waits for its end; true for exit code 0.
    bool quit();
    // Kills mpv at once (SIGKILL), as a crash would end it, and waits for its end.
    void kill();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // What mpv printed so far (standard output and error).
    QString output();

private:
    QJsonValue request(const QStringList& command, bool* ok);

    QProcess process_;
    QLocalSocket socket_;
    QString socketPath_;
    QString movie_;
    QByteArray output_;
    int lastRequest_ = 0;
};

} // namespace quor::test
