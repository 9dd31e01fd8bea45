#pragma once

#include <QList>
#include <QString>

// The movies of the player tests, made with ffmpeg at test time.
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

} // namespace quor::test
