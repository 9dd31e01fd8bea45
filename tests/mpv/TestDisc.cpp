/*
 * Builds a small DVD folder in three stages: it writes an authoring script, encodes a menu and two
 * titles with ffmpeg, and has dvdauthor join them. Each stage leaves files that the last one
 * reads, so the order matters and the first failure ends the work. The tools run with the target
 * directory as their working directory, which is why the script and the arguments use bare file
 * names.
 */
#include "TestDisc.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace quor::test {

namespace {

// True only for a normal end with exit code 0 within 120 s. `errors` is written on failure and
// must not be null.
bool run(const QString& program, const QStringList& arguments, const QString& dir, QString* errors)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // dvdauthor takes the video standard from this variable, as the script names none; it must
    // agree with the ntsc-dvd streams.
    environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("NTSC"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *errors = program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

// An NTSC DVD program stream of `seconds` of a test picture and a tone.
bool makeProgram(const QString& name, int seconds, const QString& dir, QString* errors)
{
    const QString length = QString::number(seconds);
    return run(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=duration=%1:size=720x480:rate=30000/1001").arg(length), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=%1").arg(length),
                QStringLiteral("-target"), QStringLiteral("ntsc-dvd"), QStringLiteral("-aspect"), QStringLiteral("4:3"),
                name},
               dir, errors);
}

// The menu leads to title 1 and each title returns to the menu. The chapter list splits the first
// title at half a second. `dest` must match the folder that makeTestDisc() answers.
constexpr char kAuthoring[] = R"(<dvdauthor dest="disc">
  <vmgm>
    <menus><pgc entry="title"><vob file="menu.mpg"/><post>jump title 1;</post></pgc></menus>
  </vmgm>
  <titleset>
    <titles>
      <pgc><vob file="first.mpg" chapters="0,0:00.5"/><post>call vmgm menu 1;</post></pgc>
      <pgc><vob file="second.mpg"/><post>call vmgm menu 1;</post></pgc>
    </titles>
  </titleset>
</dvdauthor>
)";

} // namespace

bool dvdauthorAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("dvdauthor")).isEmpty();
}

QString makeTestDisc(const QString& dir, QString* errors)
{
    QFile authoring(dir + QStringLiteral("/disc.xml"));
    // sizeof counts the closing NUL, which write() leaves out, hence the 1 less.
    if (!authoring.open(QIODevice::WriteOnly) || authoring.write(kAuthoring) != qint64(sizeof kAuthoring - 1)) {
        *errors = QStringLiteral("cannot write the disc's authoring file");
        return {};
    }
    // Closing flushes the script to disk before dvdauthor reads it.
    authoring.close();
    if (!makeProgram(QStringLiteral("menu.mpg"), 1, dir, errors) ||
        !makeProgram(QStringLiteral("first.mpg"), 1, dir, errors) ||
        !makeProgram(QStringLiteral("second.mpg"), 2, dir, errors) ||
        !run(QStringLiteral("dvdauthor"), {QStringLiteral("-x"), QStringLiteral("disc.xml")}, dir, errors)) {
        return {};
    }
    return dir + QStringLiteral("/disc");
}

} // namespace quor::test
