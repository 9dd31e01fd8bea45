#include "core/SessionState.h"

#include "platform/NamedEvent.h"

#include <algorithm>

namespace quor::core {

SessionState::SessionState() = default;
SessionState::~SessionState() = default;

void SessionState::registerClient(ClientKind kind, std::unique_ptr<platform::NamedEvent> event, std::int64_t processId)
{
    std::lock_guard lock(mutex_);
    Client& entry = client(kind);
    entry.registered = true;
    entry.event = std::move(event);
    if (std::find(processIds_.begin(), processIds_.end(), processId) == processIds_.end()) {
        processIds_.push_back(processId);
    }
}

bool SessionState::unregisterClient(ClientKind kind)
{
    std::lock_guard lock(mutex_);
    Client& entry = client(kind);
    entry.registered = false;
    entry.event.reset();
    return client(kind == ClientKind::Decoder ? ClientKind::Demultiplexer : ClientKind::Decoder).registered;
}

bool SessionState::isRegistered(ClientKind kind) const
{
    std::lock_guard lock(mutex_);
    return client(kind).registered;
}

void SessionState::signal(ClientKind kind)
{
    std::lock_guard lock(mutex_);
    signalLocked(kind);
}

void SessionState::signalLocked(ClientKind kind)
{
    if (const auto& event = client(kind).event) {
        event->set();
    }
}

std::vector<std::int64_t> SessionState::clientProcessIds() const
{
    std::lock_guard lock(mutex_);
    return processIds_;
}

bool SessionState::clientSeen() const
{
    std::lock_guard lock(mutex_);
    return !processIds_.empty();
}

void SessionState::addAudioTrack(TrackEntry entry)
{
    std::lock_guard lock(mutex_);
    contents_.audioTracks.append(std::move(entry));
}

void SessionState::addSubtitleTrack(TrackEntry entry)
{
    std::lock_guard lock(mutex_);
    contents_.subtitleTracks.append(std::move(entry));
}

void SessionState::addMenu(NavigationEntry entry)
{
    std::lock_guard lock(mutex_);
    contents_.menus.append(std::move(entry));
}

void SessionState::addChapter(NavigationEntry entry)
{
    std::lock_guard lock(mutex_);
    contents_.chapters.append(std::move(entry));
}

void SessionState::clearContents()
{
    std::lock_guard lock(mutex_);
    contents_ = SessionContents();
}

SessionContents SessionState::contents() const
{
    std::lock_guard lock(mutex_);
    return contents_;
}

void SessionState::setTitle(const QString& title)
{
    std::lock_guard lock(mutex_);
    title_ = title;
}

QString SessionState::title() const
{
    std::lock_guard lock(mutex_);
    return title_;
}

void SessionState::setMetadata(const QByteArray& blob)
{
    std::lock_guard lock(mutex_);
    metadata_ = blob;
}

QByteArray SessionState::metadata() const
{
    std::lock_guard lock(mutex_);
    return metadata_;
}

void SessionState::setDuration(std::int32_t seconds)
{
    std::lock_guard lock(mutex_);
    duration_ = seconds;
}

std::int32_t SessionState::duration() const
{
    std::lock_guard lock(mutex_);
    return duration_;
}

void SessionState::setFileSize(std::uint64_t bytes)
{
    std::lock_guard lock(mutex_);
    fileSize_ = bytes;
}

std::uint64_t SessionState::fileSize() const
{
    std::lock_guard lock(mutex_);
    return fileSize_;
}

bool SessionState::postCommand(const QString& command, std::int32_t argument)
{
    std::lock_guard lock(mutex_);
    if (!demultiplexer_.registered) {
        return false;
    }
    command_ = command;
    argument_ = argument;
    signalLocked(ClientKind::Demultiplexer);
    return true;
}

bool SessionState::postWord(const QString& word)
{
    std::lock_guard lock(mutex_);
    if (!demultiplexer_.registered) {
        return false;
    }
    command_ = word;
    signalLocked(ClientKind::Demultiplexer);
    return true;
}

void SessionState::takeCommand(QString* command, std::int32_t* argument)
{
    std::lock_guard lock(mutex_);
    *command = command_;
    *argument = command_.isEmpty() ? 0 : argument_;
    command_.clear();
    argument_ = 0;
}

} // namespace quor::core
