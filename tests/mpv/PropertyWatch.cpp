/*
 * Connects to mpv's socket, asks for one property to be observed and leaves the reading to a
 * thread. The constructor sends the request and then starts run(), which splits the stream into
 * lines and hands each property change to changed(). A mutex guards the value and the expectation,
 * which callers and the thread share. The destructor wakes the thread through an eventfd and joins
 * it before closing the descriptors.
 */
#include "PropertyWatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace quor::test {

PropertyWatch::PropertyWatch(const QString& socketPath, const QString& property)
{
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path has to leave room for the terminating zero that the cleared address supplies. A
    // longer one leaves fd_ at -1, so isWatching() answers false.
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        return;
    }
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (!send({QStringLiteral("observe_property_string"), QStringLiteral("1"), property})) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // Started last, since run() reads both descriptors without the lock.
    thread_ = std::thread(&PropertyWatch::run, this);
}

PropertyWatch::~PropertyWatch()
{
    // Not joinable when the constructor gave up early.
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (stopFd_ >= 0) {
        ::close(stopFd_);
    }
}

void PropertyWatch::expect(const QString& value, std::function<void()> seen)
{
    std::lock_guard lock(mutex_);
    expected_ = value;
    seen_ = std::move(seen);
    // Forgets the time of the previous expectation, so seenAt() can't answer with it.
    seenAt_.reset();
}

QString PropertyWatch::value()
{
    std::lock_guard lock(mutex_);
    return value_;
}

std::optional<PropertyWatch::Clock::time_point> PropertyWatch::seenAt()
{
    std::lock_guard lock(mutex_);
    return seenAt_;
}

bool PropertyWatch::send(const QStringList& command)
{
    // mpv takes an integer id; the command words go as strings.
    QJsonArray words = QJsonArray::fromStringList(command);
    if (command.first() == QLatin1String("observe_property_string")) {
        words[1] = command.at(1).toInt();
    }
    // mpv reads one JSON message per line; the compact form has no line breaks of its own.
    const QByteArray line = QJsonDocument(QJsonObject{{QStringLiteral("command"), words}}).toJson(QJsonDocument::Compact) + '\n';
    // MSG_NOSIGNAL turns a write to an mpv that has gone into a false result instead of a SIGPIPE
    // that ends the process.
    return ::send(fd_, line.constData(), std::size_t(line.size()), MSG_NOSIGNAL) == ssize_t(line.size());
}

void PropertyWatch::changed(const QString& value, Clock::time_point at)
{
    std::function<void()> seen;
    {
        std::lock_guard lock(mutex_);
        value_ = value;
        // An empty seen_ means nothing is expected. With "3" expected, the changes "2", "3", "3"
        // call back once, at the second.
        if (!seen_ || value != expected_) {
            return;
        }
        seenAt_ = at;
        seen = std::move(seen_);
        seen_ = nullptr;
    }
    // Called after the lock is released, so the callback may itself call expect() or value()
    // without deadlock.
    seen();
}

void PropertyWatch::run()
{
    QByteArray buffer;
    char chunk[4096];
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) {
            return;
        }
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        // Timed as soon as read, before anything is parsed.
        const Clock::time_point at = Clock::now();
        if (got <= 0) {
            return;
        }
        buffer.append(chunk, got);
        // One read may bring several lines or part of one; an unfinished line stays in the buffer
        // for the next read.
        for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
            const QJsonObject message = QJsonDocument::fromJson(buffer.left(end)).object();
            buffer.remove(0, end + 1);
            if (message.value(QStringLiteral("event")).toString() == QLatin1String("property-change")) {
                changed(message.value(QStringLiteral("data")).toString(), at);
            }
        }
    }
}

} // namespace quor::test
