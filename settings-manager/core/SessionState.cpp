/*
 * Holds what the two kinds of client, decoder and demultiplexer, report about the current movie,
 * and passes commands to the demultiplexer. One mutex guards the shared state, and getters return
 * copies, so callers keep no reference into it. A posted command is queued and the demultiplexer's
 * event is set; takeCommand then hands the commands out one at a time. Names, titles and list
 * lengths are limited before they are stored.
 */
#include "core/SessionState.h"

#include "core/TextConversion.h"
#include "platform/NamedEvent.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSession, "quor.session")

namespace quor::core {

namespace {

// The names stand in the order of the ListKind values, which index this array and dropped_ alike.
const char* listName(int kind)
{
    static const char* const names[] = {"audio tracks", "subtitle tracks", "menus", "chapters"};
    return names[kind];
}

void cutName(std::optional<QString>& name)
{
    if (name) {
        *name = cutText(*name, SessionState::maxNameLength);
    }
}

// One overload per entry type, so that addBounded can serve both kinds of list.
void cutNames(TrackEntry& entry)
{
    cutName(entry.name);
    if (entry.language) {
        entry.language->truncate(SessionState::maxLanguageLength);
    }
}

void cutNames(NavigationEntry& entry)
{
    cutName(entry.name);
}

} // namespace

SessionState::SessionState() = default;
SessionState::~SessionState() = default;

// Registering a kind again replaces its event. A process id is kept once, even when both clients
// live in the same process.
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

// Returns whether the other kind is still registered. The process id stays in the list, so
// clientSeen remains true and the process can still be watched.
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

// The caller must hold mutex_. postCommand, postWord and takeCommand use this form because they
// already do. A client without an event is skipped.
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

// Appends until the list holds maxListEntries and drops what comes after. The callers pass a
// reference to a list in contents_, which is read and changed only under the lock.
template <typename Entry> void SessionState::addBounded(QList<Entry>& list, Entry entry, ListKind kind)
{
    cutNames(entry);
    bool firstDrop = false;
    {
        std::lock_guard lock(mutex_);
        if (list.size() < maxListEntries) {
            list.append(std::move(entry));
            return;
        }
        bool& dropped = dropped_[static_cast<int>(kind)];
        // True for the first dropped entry only, so a client that keeps reporting causes one
        // warning per list until clearContents resets the flag.
        firstDrop = !dropped;
        dropped = true;
    }
    // Logged after the inner block has released the mutex, so that other threads do not wait for
    // the log output.
    if (firstDrop) {
        qCWarning(lcSession, "a client reported more than %lld %s; the further ones of this movie are dropped",
                  static_cast<long long>(maxListEntries), listName(static_cast<int>(kind)));
    }
}

void SessionState::addAudioTrack(TrackEntry entry)
{
    addBounded(contents_.audioTracks, std::move(entry), ListKind::AudioTracks);
}

void SessionState::addSubtitleTrack(TrackEntry entry)
{
    addBounded(contents_.subtitleTracks, std::move(entry), ListKind::SubtitleTracks);
}

void SessionState::addMenu(NavigationEntry entry)
{
    addBounded(contents_.menus, std::move(entry), ListKind::Menus);
}

void SessionState::addChapter(NavigationEntry entry)
{
    addBounded(contents_.chapters, std::move(entry), ListKind::Chapters);
}

// Resets the lists and their warning flags together, so the next movie can warn again. Title,
// metadata, duration and file size stay as they are.
void SessionState::clearContents()
{
    std::lock_guard lock(mutex_);
    contents_ = SessionContents();
    std::fill(std::begin(dropped_), std::end(dropped_), false);
}

SessionContents SessionState::contents() const
{
    std::lock_guard lock(mutex_);
    return contents_;
}

void SessionState::setTitle(const QString& title)
{
    const QString kept = cutText(title, maxTitleLength);
    std::lock_guard lock(mutex_);
    title_ = kept;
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

// Returns false and queues nothing without a registered demultiplexer. The check and the post
// share one lock, so the client cannot unregister in between.
bool SessionState::postCommand(const QString& command, std::int32_t argument)
{
    std::lock_guard lock(mutex_);
    if (!demultiplexer_.registered) {
        return false;
    }
    commands_.post(command, argument);
    signalLocked(ClientKind::Demultiplexer);
    return true;
}

bool SessionState::postWord(const QString& word)
{
    std::lock_guard lock(mutex_);
    if (!demultiplexer_.registered) {
        return false;
    }
    commands_.postWord(word);
    signalLocked(ClientKind::Demultiplexer);
    return true;
}

void SessionState::takeCommand(QString* command, std::int32_t* argument)
{
    std::lock_guard lock(mutex_);
    const PendingCommands::Command taken = commands_.take();
    *command = taken.word;
    *argument = taken.argument;
    // Sets the event again while commands remain, so a client that takes one per wake-up gets them
    // all: after two posts, taking the first signals for the second.
    if (!commands_.isEmpty()) {
        signalLocked(ClientKind::Demultiplexer);
    }
}

} // namespace quor::core
