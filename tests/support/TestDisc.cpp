/*
 * Builds the DVDs that player tests open, by writing authoring files and running ffmpeg, spumux,
 * dvdauthor and genisoimage one after another. Every tool goes through one helper that works
 * inside the target folder, so steps find each other's output by plain file names, and these names
 * must agree between the XML texts and the calls. The menu disc takes its button positions from
 * one table, which feeds the drawn picture, the highlight frames and the areas spumux is told
 * about. A step that fails ends the chain, leaves its reason in the caller's `errors` and makes
 * the maker answer empty paths.
 */
#include "TestDisc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace quor::test {

namespace {

// Runs one tool in `dir` and counts exit code 0 within two minutes as success. `input` and
// `output` are file names in `dir` that become the tool's standard input and output; empty means
// not redirected. `errors` must not be null, since a failure writes to it unchecked.
bool run(const QString& program, const QStringList& arguments, const QString& dir, QString* errors,
         const QString& input = {}, const QString& output = {})
{
    QProcess process;
    process.setWorkingDirectory(dir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // dvdauthor takes its default video format from this variable, and neither authoring text
    // below names a format itself.
    environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("NTSC"));
    process.setProcessEnvironment(environment);
    if (!input.isEmpty()) {
        process.setStandardInputFile(dir + QLatin1Char('/') + input);
    }
    if (!output.isEmpty()) {
        process.setStandardOutputFile(dir + QLatin1Char('/') + output);
    }
    process.start(program, arguments);
    // A tool that cannot be started also lands here, because waitForFinished() is then false; the
    // message ends after "failed: " as there is no error output. A tool that runs too long is
    // killed when `process` is destroyed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *errors = program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& contents, QString* errors)
{
    QFile file(path);
    // A short write counts as a failure too, so no tool gets to read half a file.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        *errors = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

// An NTSC DVD program stream of `seconds` of the lavfi picture `source`
// (ffmpeg's test picture by default) and a tone.
bool makeProgram(const QString& name, int seconds, const QString& dir, QString* errors,
                 const QString& source = QStringLiteral("testsrc=size=720x480:rate=30000/1001"))
{
    const QString length = QString::number(seconds);
    // The picture source has no end of its own, so `-t`, placed after both inputs, limits the
    // output. `-target ntsc-dvd` chooses the codecs, rates and multiplexing that dvdauthor
    // expects, and the bare `name` lands in `dir`.
    return run(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"), source, QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"), QStringLiteral("sine=duration=%1").arg(length), QStringLiteral("-t"), length,
                QStringLiteral("-target"), QStringLiteral("ntsc-dvd"), QStringLiteral("-aspect"), QStringLiteral("4:3"),
                name},
               dir, errors);
}

// The disc of makeTestDisc. Its menu has no buttons: it plays once and its post command goes on to
// title 1, while each title returns to the menu. The second chapter mark at 0.5 s has to lie
// inside first.mpg, which is made 1 s long.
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

// The menu's two buttons, in the picture and in spumux's button areas.
struct Button {
    // The left, top, right and bottom edges in pixels of the 720x480 picture; width and height are
    // plain differences, so 200 to 520 is 320 wide.
    int x0, y0, x1, y1;
};
// The order carries meaning: entry 0 becomes button b1 and title 1, entry 1 becomes b2 and title
// 2. The loops that label and describe the buttons count to 2, so another entry needs changes
// there as well.
constexpr Button kButtons[] = {{200, 120, 520, 200}, {200, 280, 520, 360}};

// Answers a comma-joined chain of drawbox filters, one per button, each box grown by `margin` on
// all four sides. `fill` is drawbox's thickness: "fill" or a line width. With margin 10 the first
// button gives x=190, y=110, w=340, h=100.
QString buttonBoxes(const char* colour, int margin, const QString& fill)
{
    QStringList boxes;
    for (const Button& b : kButtons) {
        boxes << QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:color=%5:t=%6")
                     .arg(b.x0 - margin)
                     .arg(b.y0 - margin)
                     .arg(b.x1 - b.x0 + 2 * margin)
                     .arg(b.y1 - b.y0 + 2 * margin)
                     .arg(QLatin1String(colour), fill);
    }
    return boxes.join(QLatin1Char(','));
}

// The menu's background: the two buttons, labelled when a font is found.
QString menuPicture()
{
    QString picture = QStringLiteral("color=c=0x182048:size=720x480:rate=30000/1001,") +
                      buttonBoxes("white", 0, QStringLiteral("fill"));
    // The labels are optional: without this font the buttons stay blank but work the same, so the
    // disc does not depend on installed fonts.
    const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    if (QFile::exists(font)) {
        for (int i = 0; i < 2; ++i) {
            // Centring in the whole picture also centres in the button, as both have their middle
            // at x=360. The top of the text at y0 + 20 leaves 40-pixel type in the middle of an
            // 80-pixel button.
            picture += QStringLiteral(",drawtext=fontfile=%1:text=Title %2:fontsize=40:fontcolor=0x182048:"
                                      "x=(w-text_w)/2:y=%3")
                           .arg(font)
                           .arg(i + 1)
                           .arg(kButtons[i].y0 + 20);
        }
    }
    return picture;
}

// A frame around each button in one colour on a transparent picture: the
// highlight (`colour` yellow) and the activated button (red) of spumux.
bool makeButtonFrames(const QString& name, const char* colour, const QString& dir, QString* errors)
{
    // The colour source never ends, so `-frames:v 1` stops after one picture, and `-update 1`
    // writes it to `name` itself instead of a numbered series. The line of 8 pixels inside a
    // margin of 10 leaves a gap of 2 around the button.
    return run(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("color=c=black@0:size=720x480,format=rgba,") + buttonBoxes(colour, 10, "8"),
                QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-update"), QStringLiteral("1"), name},
               dir, errors);
}

// The areas grow by the same 10 pixels as the frames of makeButtonFrames, so a highlight lies
// wholly inside its area: the first is 190,110 to 530,210. Change both together. `force` shows the
// buttons without a subtitle track being chosen.
QByteArray spumuxButtons()
{
    QByteArray xml = R"(<subpictures format="NTSC"><stream>
<spu start="00:00:00.00" highlight="highlight.png" select="select.png" force="yes">
)";
    for (int i = 0; i < 2; ++i) {
        const Button& b = kButtons[i];
        // The neighbour is button 2 - i: b1 gets down="b2" and b2 gets up="b1".
        xml += QStringLiteral(R"(<button name="b%1" x0="%2" y0="%3" x1="%4" y1="%5" %6="b%7"/>)")
                   .arg(i + 1)
                   .arg(b.x0 - 10)
                   .arg(b.y0 - 10)
                   .arg(b.x1 + 10)
                   .arg(b.y1 + 10)
                   .arg(i == 0 ? QStringLiteral("down") : QStringLiteral("up"))
                   .arg(2 - i)
                   .toUtf8() +
               '\n';
    }
    return xml + "</spu></stream></subpictures>\n";
}

// The mark is built from whole and half seconds: 1 gives 0:00.50, 3 gives 0:01.50 and 4 gives
// 0:02.00. The minutes stay 0, so `firstSeconds` must be below 120.
QByteArray menuAuthoring(int firstSeconds)
{
    // The chapter mark at half of title 1, in dvdauthor's h:mm:ss.ff.
    const QString half = QStringLiteral("0:%1.%2")
                             .arg(firstSeconds / 2, 2, 10, QLatin1Char('0'))
                             .arg(firstSeconds % 2 == 0 ? 0 : 50, 2, 10, QLatin1Char('0'));
    // The button names have to match those in spumuxButtons(), as dvdauthor ties commands to areas
    // by name. `pause="inf"` holds the one-second menu until a button is chosen.
    return QStringLiteral(R"(<dvdauthor dest="disc">
  <vmgm>
    <fpc>jump vmgm menu 1;</fpc>
    <menus>
      <pgc entry="title">
        <button name="b1">jump title 1;</button>
        <button name="b2">jump title 2;</button>
        <vob file="menu-buttons.mpg" pause="inf"/>
      </pgc>
    </menus>
  </vmgm>
  <titleset>
    <titles>
      <audio lang="en"/>
      <pgc><vob file="first.mpg" chapters="0,%1"/><post>call vmgm menu 1;</post></pgc>
      <pgc><vob file="second.mpg"/><post>call vmgm menu 1;</post></pgc>
    </titles>
  </titleset>
</dvdauthor>
)")
        .arg(half)
        .toUtf8();
}

} // namespace

bool dvdauthorAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("dvdauthor")).isEmpty();
}

QString makeTestDisc(const QString& dir, QString* errors)
{
    QFile authoring(dir + QStringLiteral("/disc.xml"));
    // The size less one leaves out the literal's closing zero byte, which write() does not send
    // either.
    if (!authoring.open(QIODevice::WriteOnly) || authoring.write(kAuthoring) != qint64(sizeof kAuthoring - 1)) {
        *errors = QStringLiteral("cannot write the disc's authoring file");
        return {};
    }
    // Closing flushes QFile's buffer; dvdauthor reads the file from disk while this object still
    // exists.
    authoring.close();
    if (!makeProgram(QStringLiteral("menu.mpg"), 1, dir, errors) ||
        !makeProgram(QStringLiteral("first.mpg"), 1, dir, errors) ||
        !makeProgram(QStringLiteral("second.mpg"), 2, dir, errors) ||
        !run(QStringLiteral("dvdauthor"), {QStringLiteral("-x"), QStringLiteral("disc.xml")}, dir, errors)) {
        return {};
    }
    return dir + QStringLiteral("/disc");
}

bool menuDiscToolsAvailable()
{
    // ffmpeg is looked for as well, since it makes the menu picture, the frames and both titles.
    for (const char* tool : {"dvdauthor", "spumux", "genisoimage", "ffmpeg"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            return false;
        }
    }
    return true;
}

MenuDisc makeMenuDisc(const QString& dir, QString* errors, int firstSeconds, int secondSeconds)
{
    const QString work = dir + QStringLiteral("/menu-disc");
    if (!QDir().mkpath(work)) {
        *errors = QStringLiteral("cannot make ") + work;
        return {};
    }
    // dvdauthor adds title sets to a disc folder that already exists, so one left from an earlier
    // call would give the new disc extra titles.
    QDir(work + QStringLiteral("/disc")).removeRecursively();
    // The order follows the files: spumux needs buttons.xml, both frames and menu.mpg, and writes
    // the menu-buttons.mpg that dvdauthor reads along with the two titles; genisoimage packs
    // dvdauthor's folder last. The first failure skips the rest, so `errors` tells of that step.
    if (!writeFile(work + QStringLiteral("/buttons.xml"), spumuxButtons(), errors) ||
        !writeFile(work + QStringLiteral("/disc.xml"), menuAuthoring(firstSeconds), errors) ||
        !makeProgram(QStringLiteral("menu.mpg"), 1, work, errors, menuPicture()) ||
        !makeButtonFrames(QStringLiteral("highlight.png"), "yellow", work, errors) ||
        !makeButtonFrames(QStringLiteral("select.png"), "red", work, errors) ||
        !run(QStringLiteral("spumux"), {QStringLiteral("buttons.xml")}, work, errors, QStringLiteral("menu.mpg"),
             QStringLiteral("menu-buttons.mpg")) ||
        !makeProgram(QStringLiteral("first.mpg"), firstSeconds, work, errors) ||
        !makeProgram(QStringLiteral("second.mpg"), secondSeconds, work, errors,
                     QStringLiteral("smptebars=size=720x480:rate=30000/1001")) ||
        !run(QStringLiteral("dvdauthor"), {QStringLiteral("-x"), QStringLiteral("disc.xml")}, work, errors) ||
        // libdvdread opens the image that -dvd-video lays out (the VIDEO_TS
        // files first, in order), not a plain ISO 9660 image of the folder.
        !run(QStringLiteral("genisoimage"),
             {QStringLiteral("-quiet"), QStringLiteral("-dvd-video"), QStringLiteral("-V"), QStringLiteral("QUORTEST"),
              QStringLiteral("-o"), QStringLiteral("disc.iso"), QStringLiteral("disc")},
             work, errors)) {
        return {};
    }
    return {work + QStringLiteral("/disc"), work + QStringLiteral("/disc.iso")};
}

} // namespace quor::test
