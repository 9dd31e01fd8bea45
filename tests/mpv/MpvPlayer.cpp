/*
 * Runs a real mpv as a child process and controls it through mpv's JSON IPC socket. start() has to
 * succeed first, since the other calls talk over the socket it connects. Properties and commands
 * all pass through request(), which writes one line of JSON and reads lines until the reply with
 * the same id arrives. What mpv prints takes a separate path, through the process's merged output,
 * and is gathered by output().
 */
#include "MpvPlayer.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

namespace quor::test {

namespace {

// Each wait has this limit to itself, so start() can take up to twice as long: once for the
// process and once for the socket.
constexpr int kWaitMs = 20000;

} // namespace

bool mpvAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty();
}

// The socket is named after the player, so two players sharing a folder need different names.
MpvPlayer::MpvPlayer(const QString& dir, const QString& movie, const QString& name, const QStringList& options)
    : socketPath_(dir + QLatin1Char('/') + name + QStringLiteral(".ipc")), movie_(movie), options_(options)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

// A test that fails before it reaches quit() still leaves no mpv running.
MpvPlayer::~MpvPlayer()
{
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
}

bool MpvPlayer::start()
{
    // A socket file left by an earlier player of the same name must not be taken for the new one.
    QFile::remove(socketPath_);
    // No user configuration, screen or sound device is involved, and mpv stays paused on its file
    // instead of ending with it. The caller's options follow these, so they can override them.
    QStringList arguments{QStringLiteral("--no-config"),
                          QStringLiteral("--vo=null"),
                          QStringLiteral("--ao=null"),
                          QStringLiteral("--idle=no"),
                          QStringLiteral("--keep-open=yes"),
                          QStringLiteral("--pause"),
                          QStringLiteral("--script=") + QStringLiteral(QUOR_MPV_PLUGIN),
                          QStringLiteral("--input-ipc-server=") + socketPath_};
    process_.start(QStringLiteral("mpv"),
                   arguments + options_ + (movie_.isEmpty() ? QStringList() : QStringList{movie_}));
    if (!process_.waitForStarted(kWaitMs)) {
        return false;
    }
    const QDeadlineTimer deadline(kWaitMs);
    // mpv creates the socket some time after the process starts, so early attempts may fail and
    // are repeated. The loop ends early if mpv exits.
    while (!deadline.hasExpired() && isRunning()) {
        socket_.connectToServer(socketPath_);
        if (socket_.waitForConnected(1000)) {
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

QJsonValue MpvPlayer::request(const QStringList& command, bool* ok)
{
    *ok = false;
    const int id = ++lastRequest_;
    QJsonObject message{{QStringLiteral("command"), QJsonArray::fromStringList(command)},
                        {QStringLiteral("request_id"), id}};
    // mpv reads one message per line; the compact form contains no line break of its own.
    socket_.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        while (socket_.canReadLine()) {
            const QJsonObject reply = QJsonDocument::fromJson(socket_.readLine()).object();
            // Events and the replies of earlier requests are passed over.
            if (reply.value(QStringLiteral("request_id")).toInt() != id || reply.contains(QStringLiteral("event"))) {
                continue;
            }
            *ok = reply.value(QStringLiteral("error")).toString() == QStringLiteral("success");
            return *ok ? reply.value(QStringLiteral("data")) : reply.value(QStringLiteral("error"));
        }
        // Checked only once the buffered lines are used up, so a reply that came just before the
        // socket closed is still found.
        if (socket_.state() != QLocalSocket::ConnectedState) {
            return QStringLiteral("disconnected");
        }
        socket_.waitForReadyRead(100);
    }
    return QStringLiteral("no reply");
}

QString MpvPlayer::property(const QString& name)
{
    bool ok = false;
    const QJsonValue value = request({QStringLiteral("get_property_string"), name}, &ok);
    // An error comes back as text in angle brackets, so a comparison with an expected value fails
    // and shows the reason.
    return ok ? value.toString() : QStringLiteral("<error: %1>").arg(value.toString());
}

bool MpvPlayer::setProperty(const QString& name, const QString& value)
{
    bool ok = false;
    request({QStringLiteral("set_property_string"), name, value}, &ok);
    return ok;
}

bool MpvPlayer::command(const QStringList& arguments)
{
    bool ok = false;
    request(arguments, &ok);
    return ok;
}

bool MpvPlayer::quit()
{
    bool ok = false;
    request({QStringLiteral("quit")}, &ok);
    // The socket closes as mpv ends, possibly before the reply. Events keep
    // being handled meanwhile: the settings manager may be served by this thread.
    const QDeadlineTimer deadline(kWaitMs);
    while (isRunning() && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    // A crash, a non-zero exit code and running past the limit all count as failure.
    return !isRunning() && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

void MpvPlayer::kill()
{
    process_.kill();
    process_.waitForFinished(kWaitMs);
}

QString MpvPlayer::output()
{
    // readAll() empties the process's buffer, so the bytes are collected and each call returns
    // everything printed so far. Decoding the whole also keeps a character intact that was split
    // between two reads.
    output_ += process_.readAll();
    return QString::fromUtf8(output_);
}

} // namespace quor::test
