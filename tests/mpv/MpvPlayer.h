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
// each, and the tags title "Test Voyage", genre "Drama", director "Ada Lens",
// date "2024-05-01" and copyright "(c) 2024 Test Studio". Answers its path,
// empty when ffmpeg failed (`errors` then says why).
QString makeTestMovie(const QString& dir, QString* errors);

// A movie of 2 s of video (160x120, 10 frames a second) whose tags are bad:
// the title a byte 0xFF and "A" up to 1 MiB, the genre "Dr" 0xE4 "ma", the
// director "Ada " and a cut-off sequence 0xC3, the artist 1 MB of the byte
// 0x80; and 200 chapters of 10 ms named "Kapitel " 0xFC and 1 to 200.
QString makeBadTagMovie(const QString& dir, QString* errors);

// A sound file to add to a playing movie, made with ffmpeg in `dir`: 3 s of
// one-channel FLAC in Matroska, its track in French ("fre") and untitled; and
// a French subtitle file beside it (`sound.mka`, `extra.fr.srt`). Answers the
// sound's path, empty when ffmpeg failed.
QString makeExtraTracks(const QString& dir, QString* errors);

// A track of makeTrackMovie: its language (ISO 639-2), title and ffmpeg
// disposition ("default", "forced", "default+forced", empty for none).
struct MovieTrack {
    QString language;
    QString title;
    QString disposition;
};

// A movie of 3 s of video in Matroska, `name` in `dir`, with the audio and
// subtitle tracks given, in that order and with those fields. Answers its
// path, empty when ffmpeg failed (`errors` then says why).
QString makeTrackMovie(const QString& dir, const QString& name, const QList<MovieTrack>& audio,
                       const QList<MovieTrack>& subtitles, QString* errors);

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
