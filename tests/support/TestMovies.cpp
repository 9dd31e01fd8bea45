/*
 * Makes small movies, sounds and subtitle files with known tracks, chapters and tags for player
 * tests. Each maker first writes its text sources into the caller's folder, then builds one ffmpeg
 * argument list whose `-map` options refer to inputs by their position, so adding or moving an
 * input renumbers the ones after it. The pictures and tones come from ffmpeg's own generators, so
 * no media files have to be supplied. A maker answers the finished file's path, or an empty string
 * with the reason in `errors`, which must not be null.
 */
#include "TestMovies.h"

#include <QFile>
#include <QProcess>

namespace quor::test {

namespace {

// The file is closed on return, which flushes it before ffmpeg is started. A short write answers
// false.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Allows ffmpeg one minute. It runs in the test's own working directory, so callers pass full
// paths. They also pass `-v error`, which keeps the error text down to real errors, and `-y`,
// without which ffmpeg would ask before overwriting a file from an earlier call.
bool runFfmpeg(const QStringList& arguments, QString* errors)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        *errors = QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(ffmpeg.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

QString makeTestMovie(const QString& dir, QString* errors)
{
    const QByteArray subtitle = "1\n00:00:00,000 --> 00:00:03,000\nHello\n";
    QByteArray metadata = ";FFMETADATA1\ntitle=Test Voyage\ngenre=Drama\ndirector=Ada Lens\ndate=2024-05-01\n"
                          "copyright=(c) 2024 Test Studio\n";
    const char* chapters[] = {"Opening", "Middle", "End"};
    // With a time base of 1/1000 the marks are milliseconds: 0 to 1000, 1000 to 2000 and 2000 to
    // 3000, which together fill the 3 s of video.
    for (int i = 0; i < 3; ++i) {
        metadata += QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=%3\n")
                        .arg(i * 1000)
                        .arg((i + 1) * 1000)
                        .arg(QLatin1String(chapters[i]))
                        .toUtf8();
    }
    const QString movie = dir + QStringLiteral("/movie.mkv");
    if (!writeFile(dir + QStringLiteral("/en.srt"), subtitle) ||
        !writeFile(dir + QStringLiteral("/de.srt"), subtitle) ||
        !writeFile(dir + QStringLiteral("/metadata.txt"), metadata)) {
        *errors = QStringLiteral("cannot write the movie's sources");
        return {};
    }
    QStringList arguments{QStringLiteral("-v"),
                          QStringLiteral("error"),
                          QStringLiteral("-y"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("testsrc=duration=3:size=160x120:rate=10")};
    // The order of the inputs fixes their numbers for the maps below: 0 is the picture, 1 to 3 are
    // these tones, 4 and 5 the English and German subtitles, 6 the metadata file.
    for (const char* tone : {"440", "550", "660"}) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=%1:duration=3").arg(QLatin1String(tone));
    }
    arguments << QStringLiteral("-i") << dir + QStringLiteral("/en.srt") << QStringLiteral("-i")
              << dir + QStringLiteral("/de.srt") << QStringLiteral("-i") << dir + QStringLiteral("/metadata.txt");
    // Without explicit maps ffmpeg would keep one stream of each kind. The order here is also the
    // order of the output's tracks, which the tags below count on.
    for (const char* input : {"0:v", "1:a", "2:a", "3:a", "4:s", "5:s"}) {
        arguments << QStringLiteral("-map") << QLatin1String(input);
    }
    // Both sixes are the metadata file's input number, one for the tags and one for the chapters.
    arguments << QStringLiteral("-map_metadata") << QStringLiteral("6") << QStringLiteral("-map_chapters")
              << QStringLiteral("6") << QStringLiteral("-c:v") << QStringLiteral("mpeg4") << QStringLiteral("-c:a")
              << QStringLiteral("aac") << QStringLiteral("-c:s") << QStringLiteral("srt");
    // Pairs of a stream specifier and a tag. `s:a:1` is the second audio track of the output,
    // counted from 0 within its kind. The third audio track and both subtitles have no title on
    // purpose of the test data: players must then name them by language.
    const QStringList streamTags{QStringLiteral("s:a:0"), QStringLiteral("language=eng"),
                                 QStringLiteral("s:a:0"), QStringLiteral("title=English stereo"),
                                 QStringLiteral("s:a:1"), QStringLiteral("language=ger"),
                                 QStringLiteral("s:a:1"), QStringLiteral("title=Deutsch"),
                                 QStringLiteral("s:a:2"), QStringLiteral("language=jpn"),
                                 QStringLiteral("s:s:0"), QStringLiteral("language=eng"),
                                 QStringLiteral("s:s:1"), QStringLiteral("language=ger")};
    // Takes two entries at a time, so the list must keep an even length. The first pair becomes
    // `-metadata:s:a:0 language=eng`.
    for (qsizetype i = 0; i < streamTags.size(); i += 2) {
        arguments << QStringLiteral("-metadata:") + streamTags[i] << streamTags[i + 1];
    }
    // The output comes last, because ffmpeg applies options to the file that follows them.
    arguments << movie;
    return runFfmpeg(arguments, errors) ? movie : QString();
}

// Input 0 is the picture, then comes one input per audio track and one per subtitle track, so a
// track's input number is its place in the joined lists plus 1. Both lists may be empty, which
// gives a movie with video alone.
QString makeTrackMovie(const QString& dir, const QString& name, const QList<MovieTrack>& audio,
                       const QList<MovieTrack>& subtitles, QString* errors)
{
    const QString subtitle = dir + QStringLiteral("/track.srt");
    if (!writeFile(subtitle, "1\n00:00:00,000 --> 00:00:03,000\nHello\n")) {
        *errors = QStringLiteral("cannot write the subtitle source");
        return {};
    }
    QStringList arguments{QStringLiteral("-v"),
                          QStringLiteral("error"),
                          QStringLiteral("-y"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("testsrc=duration=3:size=160x120:rate=10")};
    for (qsizetype i = 0; i < audio.size(); ++i) {
        // Each track has its own pitch, 440 Hz, 550 Hz, 660 Hz and so on, so that they differ in
        // sound as well as in tags.
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=%1:duration=3").arg(440 + 110 * i);
    }
    // The same file is opened once per track, which gives each subtitle track an input number of
    // its own. The tracks differ in their tags, not in their text.
    for (qsizetype i = 0; i < subtitles.size(); ++i) {
        arguments << QStringLiteral("-i") << subtitle;
    }
    arguments << QStringLiteral("-map") << QStringLiteral("0:v");
    // With two audio tracks and one subtitle track this gives 1:a, 2:a and 3:s.
    for (qsizetype i = 0; i < audio.size() + subtitles.size(); ++i) {
        arguments << QStringLiteral("-map") << QStringLiteral("%1:%2").arg(i + 1).arg(i < audio.size() ? 'a' : 's');
    }
    arguments << QStringLiteral("-c:v") << QStringLiteral("mpeg4") << QStringLiteral("-c:a") << QStringLiteral("aac")
              << QStringLiteral("-c:s") << QStringLiteral("srt");
    // Adds the tags and flags of one kind of track. The index starts again at 0 for each kind, as
    // ffmpeg's specifiers do: the second audio track gets `-metadata:s:a:1` and
    // `-disposition:a:1`, the first subtitle `-metadata:s:s:0`.
    const auto describe = [&arguments](const QList<MovieTrack>& tracks, char kind) {
        for (qsizetype i = 0; i < tracks.size(); ++i) {
            // `:s:` names a stream's own metadata; a disposition takes the
            // stream's specifier alone.
            const QString stream = QStringLiteral(":%1:%2").arg(kind).arg(i);
            arguments << QStringLiteral("-metadata:s") + stream << QStringLiteral("language=") + tracks[i].language;
            // An untitled track gets no title option at all.
            if (!tracks[i].title.isEmpty()) {
                arguments << QStringLiteral("-metadata:s") + stream << QStringLiteral("title=") + tracks[i].title;
            }
            // ffmpeg flags the first track of a kind default unless told.
            arguments << QStringLiteral("-disposition") + stream
                      << (tracks[i].disposition.isEmpty() ? QStringLiteral("0") : tracks[i].disposition);
        }
    };
    describe(audio, 'a');
    describe(subtitles, 's');
    // ffmpeg chooses the container by the ending of `name`, so it should be `.mkv` for a Matroska
    // file that can hold the srt tracks.
    const QString movie = dir + QLatin1Char('/') + name;
    arguments << movie;
    return runFfmpeg(arguments, errors) ? movie : QString();
}

// The subtitle file is written first and is not part of the sound file. The answer names the sound
// alone; a caller finds extra.fr.srt in the same folder.
QString makeExtraTracks(const QString& dir, QString* errors)
{
    if (!writeFile(dir + QStringLiteral("/extra.fr.srt"), "1\n00:00:00,000 --> 00:00:03,000\nBonjour\n")) {
        *errors = QStringLiteral("cannot write the subtitle file");
        return {};
    }
    const QString sound = dir + QStringLiteral("/sound.mka");
    const QStringList arguments{QStringLiteral("-v"),
                                QStringLiteral("error"),
                                QStringLiteral("-y"),
                                QStringLiteral("-f"),
                                QStringLiteral("lavfi"),
                                QStringLiteral("-i"),
                                QStringLiteral("sine=frequency=330:duration=3"),
                                QStringLiteral("-c:a"),
                                QStringLiteral("flac"),
                                QStringLiteral("-metadata:s:a:0"),
                                QStringLiteral("language=fre"),
                                sound};
    return runFfmpeg(arguments, errors) ? sound : QString();
}

// The values are joined as bytes and never pass through QString, which would turn them into valid
// UTF-8 and so undo the damage the test needs. The title is one byte 0xFF and 1048575 times "A",
// exactly 1048576 bytes, which is the limit named below.
QString makeBadTagMovie(const QString& dir, QString* errors)
{
    // An ffmetadata file carries any bytes; '=', ';', '#', '\\' and line
    // ends would need escaping, and none of these values has one.
    // mpv reads a Matroska title of at most 1 MiB.
    QByteArray metadata = ";FFMETADATA1\ntitle=\xFF" + QByteArray((1 << 20) - 1, 'A') +
                          "\ngenre=Dr\xE4ma\ndirector=Ada \xC3\nartist=" + QByteArray(1 << 20, '\x80') + "\n";
    // Chapter 1 runs from 0 to 10 ms and chapter 200 from 1990 to 2000 ms, the end of the 2 s of
    // video. The number is appended apart from the literal, because a digit straight after \xFC
    // would be read as part of the escape.
    for (int i = 0; i < 200; ++i) {
        metadata +=
            QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\n").arg(i * 10).arg((i + 1) * 10).toUtf8() +
            "title=Kapitel \xFC" + QByteArray::number(i + 1) + "\n";
    }
    const QString movie = dir + QStringLiteral("/badtags.mkv");
    if (!writeFile(dir + QStringLiteral("/badtags.txt"), metadata)) {
        *errors = QStringLiteral("cannot write the movie's tags");
        return {};
    }
    // Input 1 is the tag file, used for both tags and chapters; the picture is the one stream
    // mapped, so the movie has no sound.
    const QStringList arguments{QStringLiteral("-v"),
                                QStringLiteral("error"),
                                QStringLiteral("-y"),
                                QStringLiteral("-f"),
                                QStringLiteral("lavfi"),
                                QStringLiteral("-i"),
                                QStringLiteral("testsrc=duration=2:size=160x120:rate=10"),
                                QStringLiteral("-i"),
                                dir + QStringLiteral("/badtags.txt"),
                                QStringLiteral("-map"),
                                QStringLiteral("0:v"),
                                QStringLiteral("-map_metadata"),
                                QStringLiteral("1"),
                                QStringLiteral("-map_chapters"),
                                QStringLiteral("1"),
                                QStringLiteral("-c:v"),
                                QStringLiteral("mpeg4"),
                                movie};
    return runFfmpeg(arguments, errors) ? movie : QString();
}

} // namespace quor::test
