#include "VlcPlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace quor::test {

namespace {

constexpr int kWaitMs = 20000;
// What oldrc answers to an unknown command of this name and a number ends
// every answer: oldrc answers its commands in order, and some (`key`) answer
// nothing. The number tells the end of this answer from that of an earlier
// one that was given up on.
constexpr char kEndOfAnswer[] = "quor-end-of-answer-";

VlcPosition position(const QStringList& answer, const QString& kind)
{
    static const QRegularExpression pattern(QStringLiteral("^Currently playing (\\w+) (-?\\d+)/(\\d+)\\."));
    for (const QString& line : answer) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch() && match.captured(1) == kind) {
            return {match.captured(2).toInt(), match.captured(3).toInt()};
        }
    }
    return {};
}

QString firstLine(const QStringList& answer)
{
    return answer.isEmpty() ? QString() : answer.first();
}

// Handles this thread's events for about `ms`: the settings manager a test
// serves from this thread keeps answering VLC's module meanwhile, which gives
// up on a call after 5 s. (No event loop of its own: one started after the
// served manager ended the application's loop would return at once.)
void serveFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    } while (!deadline.hasExpired());
}

} // namespace

bool vlcAvailable()
{
    return QFileInfo(QStringLiteral(QUOR_VLC_TEST_PLAYER)).isExecutable();
}

VlcPlayer::VlcPlayer(const QString& dir, const QString& mrl) : VlcPlayer(dir, mrl, Options{}) {}

VlcPlayer::VlcPlayer(const QString& dir, const QString& mrl, Options options)
    : dir_(dir), mrl_(mrl), options_(std::move(options)), home_(dir + QLatin1Char('/') + options_.name + "-home"),
      socketPath_(dir + QLatin1Char('/') + options_.name + ".rc"),
      snapshotDir_(dir + QLatin1Char('/') + options_.name + "-snapshots")
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

VlcPlayer::~VlcPlayer()
{
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
}

QStringList VlcPlayer::arguments() const
{
    QStringList arguments{QStringLiteral("-I"), options_.mainInterface,
                          QStringLiteral("--extraintf=") + (options_.interfaces + QStringList{"oldrc"}).join(':'),
                          QStringLiteral("--rc-unix=") + socketPath_, QStringLiteral("--rc-fake-tty"),
                          QStringLiteral("--snapshot-path=") + snapshotDir_, QStringLiteral("--snapshot-format=png"),
                          // No network look-ups for art or metadata.
                          QStringLiteral("--no-metadata-network-access")};
    if (options_.headless) {
        arguments << QStringLiteral("--vout=dummy") << QStringLiteral("--aout=dummy");
    }
    arguments << options_.vlcOptions;
    if (!mrl_.isEmpty()) {
        arguments << mrl_;
    }
    return arguments;
}

bool VlcPlayer::start()
{
    QFile::remove(socketPath_);
    QDir(snapshotDir_).removeRecursively();
    for (const char* sub : {"", "/config", "/cache", "/data", "/runtime"}) {
        if (!QDir().mkpath(home_ + QLatin1String(sub))) {
            lastError_ = QStringLiteral("cannot make ") + home_ + QLatin1String(sub);
            return false;
        }
    }
    QFile::setPermissions(home_ + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(snapshotDir_);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_ + "/config");
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_ + "/cache");
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_ + "/data");
    // The runtime folder stays the test's own: the clients' wake-up events
    // live there, where the settings manager of the test (or its quorsm)
    // makes them; a folder of VLC's own would leave the module unwoken.
    environment.remove(QStringLiteral("VLC_PLUGIN_PATH"));
    if (!options_.pluginDir.isEmpty()) {
        environment.insert(QStringLiteral("VLC_PLUGIN_PATH"), options_.pluginDir);
    }
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(QUOR_VLC_TEST_PLAYER), arguments());
    if (!process_.waitForStarted(kWaitMs)) {
        lastError_ = QStringLiteral("quor-test-vlc did not start: ") + process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired() && isRunning()) {
        socket_.connectToServer(socketPath_);
        if (socket_.waitForConnected(1000)) {
            return true;
        }
        QThread::msleep(20);
    }
    lastError_ = QStringLiteral("VLC's remote control did not answer: ") + output();
    return false;
}

bool VlcPlayer::readLine(QByteArray* line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype end = received_.indexOf('\n');
        if (end >= 0) {
            *line = received_.left(end);
            received_.remove(0, end + 1);
            if (line->endsWith('\r')) {
                line->chop(1);
            }
            // With a fake tty oldrc prompts before a command's answer.
            while (line->startsWith("> ")) {
                line->remove(0, 2);
            }
            return true;
        }
        if (deadline.hasExpired() || socket_.state() != QLocalSocket::ConnectedState) {
            return false;
        }
        if (socket_.waitForReadyRead(int(deadline.remainingTime()))) {
            received_ += socket_.readAll();
        }
    }
}

QStringList VlcPlayer::command(const QString& line)
{
    lastError_.clear();
    const QByteArray end = kEndOfAnswer + QByteArray::number(++commands_);
    socket_.write(line.toUtf8() + '\n' + end + '\n');
    socket_.flush();
    QStringList answer;
    QByteArray received;
    const QDeadlineTimer deadline(kWaitMs);
    while (readLine(&received, int(deadline.remainingTime()))) {
        const QString text = QString::fromUtf8(received);
        if (text.startsWith(QStringLiteral("Unknown command `") + kEndOfAnswer)) {
            if (text.startsWith(QStringLiteral("Unknown command `%1'").arg(QString::fromLatin1(end)))) {
                return answer;
            }
            // The end of an earlier answer: what came before it was that one's.
            answer.clear();
            continue;
        }
        if (text.startsWith(QStringLiteral("status change: "))) {
            statusChanges_ << text.mid(15);
        } else if (!text.isEmpty()) {
            answer << text;
        }
    }
    lastError_ = QStringLiteral("VLC did not answer `%1': %2").arg(line, answer.join('\n'));
    return {};
}

QList<VlcTrack> VlcPlayer::tracks(const QString& kind)
{
    static const QRegularExpression entry(QStringLiteral("^\\| (-?\\d+) - (.*?)( \\*)?$"));
    QList<VlcTrack> tracks;
    for (const QString& line : command(kind)) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch()) {
            tracks.append({match.captured(1).toInt(), match.captured(2), match.hasCaptured(3)});
        }
    }
    return tracks;
}

int VlcPlayer::currentTrack(const QString& kind)
{
    const QList<VlcTrack> list = tracks(kind);
    if (list.isEmpty()) {
        return -2;
    }
    for (const VlcTrack& track : list) {
        if (track.current) {
            return track.id;
        }
    }
    return -1;
}

VlcPosition VlcPlayer::title()
{
    return position(command(QStringLiteral("title")), QStringLiteral("title"));
}

VlcPosition VlcPlayer::chapter()
{
    return position(command(QStringLiteral("chapter")), QStringLiteral("chapter"));
}

QString VlcPlayer::itemTitle()
{
    return firstLine(command(QStringLiteral("get_title")));
}

int VlcPlayer::length()
{
    bool ok = false;
    const int seconds = firstLine(command(QStringLiteral("get_length"))).toInt(&ok);
    return ok ? seconds : -1;
}

bool VlcPlayer::isPlaying()
{
    return firstLine(command(QStringLiteral("is_playing"))) == QStringLiteral("1");
}

bool VlcPlayer::key(const QString& action)
{
    // oldrc's `key` takes the action's option name, "key-" and the action.
    command(QStringLiteral("key key-") + action);
    return lastError_.isEmpty();
}

QImage VlcPlayer::snapshot()
{
    const QDir folder(snapshotDir_);
    const QStringList before = folder.entryList(QDir::Files);
    command(QStringLiteral("snapshot"));
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        for (const QString& name : folder.entryList(QDir::Files)) {
            if (!before.contains(name)) {
                // VLC may still be writing it.
                const QImage picture(folder.filePath(name));
                if (!picture.isNull()) {
                    return picture;
                }
            }
        }
        serveFor(20);
    }
    return {};
}

bool VlcPlayer::quit()
{
    socket_.write("quit\n");
    socket_.flush();
    // Events keep being handled meanwhile: the settings manager may be served
    // by this thread, and VLC's module unregisters as VLC quits.
    const QDeadlineTimer deadline(kWaitMs);
    while (isRunning() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        process_.waitForFinished(20);
    }
    if (isRunning()) {
        return false;
    }
    output_ += process_.readAll();
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

void VlcPlayer::kill()
{
    process_.kill();
    process_.waitForFinished(kWaitMs);
}

QString VlcPlayer::output()
{
    output_ += process_.readAll();
    return QString::fromUtf8(output_);
}

double meanGrey(const QImage& picture)
{
    if (picture.isNull()) {
        return -1;
    }
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            sum += row[x];
        }
    }
    return sum / (double(grey.width()) * grey.height());
}

} // namespace quor::test
