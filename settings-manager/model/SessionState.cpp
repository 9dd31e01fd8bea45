/*
 * Guards the registry of players with one lock, so that client calls and the tray's readers see
 * whole changes. Calls with a caller reach that caller's player, calls without one the active
 * player. Most reports pass through report() and departures through leave(); their results tell
 * the tray whether it must follow. Commands run the other way: they are queued on the active
 * player, its demultiplexer is signalled and then fetches them with takeCommand(). The mutex is
 * not recursive, so nothing run under it may call back into the public methods.
 */
#include "model/SessionState.h"

#include "model/TextConversion.h"
#include "platform/NamedEvent.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSession, "quor.session")

namespace quor::model {

namespace {

// The value is the index, so the names must stand in the order of the ListKind enumerators.
const char* listName(PlayerState::ListKind kind)
{
    static const char* const names[] = {"audio tracks", "subtitle tracks", "menus", "chapters"};
    return names[static_cast<int>(kind)];
}

} // namespace

SessionState::SessionState() = default;
SessionState::~SessionState() = default;

// The player is enrolled first, because `open` needs the client's number. `open` runs with the
// lock held and must not call this object. If it is empty or returns null, the client is
// registered without an event.
SessionState::Change SessionState::registerClient(ClientKind kind, std::int64_t processId, const com::Caller& caller,
                                                  const EventOpener& open)
{
    std::lock_guard lock(mutex_);
    const std::uint64_t before = players_.active().id();
    PlayerState& player = players_.enroll(caller, kind);
    PlayerState::Client& client = player.client(kind);
    client.event = open ? open(client.number) : nullptr;
    player.processId = processId;
    if (std::find(processIds_.begin(), processIds_.end(), processId) == processIds_.end()) {
        processIds_.push_back(processId);
    }
    return {true, players_.active().id() != before, false};
}

void SessionState::registerClient(ClientKind kind, std::unique_ptr<platform::NamedEvent> event, std::int64_t processId)
{
    // Captured by reference because std::function needs a copyable callable, which a captured
    // unique_ptr would prevent; the reference holds, as the opener runs before this call returns.
    registerClient(kind, processId, com::Caller(), [&event](int) { return std::move(event); });
}

// Common frame of the departures: `apply` unregisters clients and answers whether that concerned
// the active player, then prune() runs. The id is copied beforehand and the active player asked
// for anew afterwards, since the first reference may no longer be valid by then.
template <typename Leave> SessionState::Change SessionState::leave(Leave apply)
{
    std::lock_guard lock(mutex_);
    const PlayerState& active = players_.active();
    const std::uint64_t before = active.id();
    Change change;
    change.shown = apply(active);
    players_.prune();
    change.activeChanged = players_.active().id() != before;
    change.noneLeft = !players_.anyRegistered();
    return change;
}

SessionState::Change SessionState::unregisterClient(const com::Caller& caller, ClientKind kind)
{
    PlayerState* player = nullptr;
    Change change = leave([&](const PlayerState& active) {
        player = players_.own(caller);
        if (player == nullptr) {
            return false;
        }
        player->unregister(kind);
        return player == &active;
    });
    // The pointer is only tested, not followed: prune() has run by now and the player may be gone.
    change.own = player != nullptr;
    return change;
}

SessionState::Change SessionState::dropConnection(const QString& connection)
{
    // An empty name would match every registered client whose connection is empty, so it is turned
    // away here.
    if (connection.isEmpty()) {
        return {};
    }
    return leave([&](const PlayerState& active) {
        bool shown = false;
        for (const auto& player : players_.players()) {
            for (const ClientKind kind : {ClientKind::Decoder, ClientKind::Demultiplexer}) {
                const PlayerState::Client& client = player->client(kind);
                if (!client.registered || client.connection != connection) {
                    continue;
                }
                // Only the demultiplexer's going takes contents from the tray. With the active
                // player's decoder on connection A and its demultiplexer on B, dropping A gives
                // false and dropping B true.
                shown = shown || (player.get() == &active && kind == ClientKind::Demultiplexer);
                player->unregister(kind);
                players_.depart(connection);
            }
        }
        return shown;
    });
}

SessionState::Change SessionState::dropProcess(std::int64_t processId)
{
    return leave([&](const PlayerState& active) {
        bool shown = false;
        for (const auto& player : players_.players()) {
            // A player whose clients have already left is passed over and does not count as shown
            // again. Here either client is enough, as both go together.
            if (player->processId == processId && player->hasClients()) {
                shown = shown || player.get() == &active;
                for (const ClientKind kind : {ClientKind::Decoder, ClientKind::Demultiplexer}) {
                    if (player->client(kind).registered) {
                        players_.depart(player->client(kind).connection);
                    }
                }
                player->unregisterAll();
            }
        }
        return shown;
    });
}

bool SessionState::isRegistered(ClientKind kind) const
{
    std::lock_guard lock(mutex_);
    return players_.active().client(kind).registered;
}

void SessionState::signal(ClientKind kind)
{
    std::lock_guard lock(mutex_);
    players_.active().signal(kind);
}

void SessionState::signalAll(ClientKind kind)
{
    std::lock_guard lock(mutex_);
    for (const auto& player : players_.players()) {
        player->signal(kind);
    }
}

std::vector<std::int64_t> SessionState::clientProcessIds() const
{
    std::lock_guard lock(mutex_);
    return processIds_;
}

// Stays true after the last client has left, because ids are never removed from the list.
bool SessionState::clientSeen() const
{
    std::lock_guard lock(mutex_);
    return !processIds_.empty();
}

// Runs one change on the caller's player. The comparison follows `apply` under the same lock, so
// the answer fits the state that the change left behind.
template <typename Report> bool SessionState::report(const com::Caller& caller, Report apply)
{
    std::lock_guard lock(mutex_);
    PlayerState& player = players_.target(caller);
    apply(player);
    return &player == &players_.active();
}

template <typename Entry>
bool SessionState::addEntry(const com::Caller& caller, PlayerState::ListKind kind, Entry entry, bool* afterComplete)
{
    // Carried out of the lambda so that the warning is written after report() has released the
    // lock.
    bool firstDrop = false;
    const bool shown = report(caller, [&](PlayerState& player) {
        if (afterComplete != nullptr) {
            *afterComplete = player.contentsComplete();
        }
        firstDrop = player.add(kind, std::move(entry));
    });
    if (firstDrop) {
        qCWarning(lcSession, "a client reported more than %lld %s; the further ones of this movie are dropped",
                  static_cast<long long>(maxListEntries), listName(kind));
    }
    return shown;
}

bool SessionState::addAudioTrack(const com::Caller& caller, TrackEntry entry, bool* afterComplete)
{
    return addEntry(caller, PlayerState::ListKind::AudioTracks, std::move(entry), afterComplete);
}

bool SessionState::addSubtitleTrack(const com::Caller& caller, TrackEntry entry, bool* afterComplete)
{
    return addEntry(caller, PlayerState::ListKind::SubtitleTracks, std::move(entry), afterComplete);
}

bool SessionState::addMenu(const com::Caller& caller, NavigationEntry entry)
{
    return addEntry(caller, PlayerState::ListKind::Menus, std::move(entry));
}

bool SessionState::addChapter(const com::Caller& caller, NavigationEntry entry)
{
    return addEntry(caller, PlayerState::ListKind::Chapters, std::move(entry));
}

bool SessionState::clearContents(const com::Caller& caller)
{
    return report(caller, [](PlayerState& player) { player.clearContents(); });
}

// Does not use report(), since completing the contents can itself change the active player. If
// player 1 owns the tray and player 2 takes it with its first movie, the id goes from 1 to 2, and
// both `shown` and `activeChanged` are true.
SessionState::Change SessionState::completeContents(const com::Caller& caller)
{
    std::lock_guard lock(mutex_);
    const std::uint64_t before = players_.active().id();
    PlayerState& player = players_.target(caller);
    player.markContentsComplete();
    const PlayerState& active = players_.active();
    Change change;
    change.shown = &player == &active;
    change.activeChanged = active.id() != before;
    return change;
}

bool SessionState::setTitle(const com::Caller& caller, const QString& title)
{
    const QString kept = cutText(title, maxTitleLength);
    return report(caller, [&kept](PlayerState& player) { player.title = kept; });
}

bool SessionState::setMetadata(const com::Caller& caller, const QByteArray& blob)
{
    return report(caller, [&blob](PlayerState& player) {
        player.metadata = blob;
        // An empty blob counts as reported too; the flag tells it from no report at all.
        player.metadataReported = true;
    });
}

void SessionState::setDuration(const com::Caller& caller, std::int32_t seconds)
{
    report(caller, [seconds](PlayerState& player) { player.duration = seconds; });
}

void SessionState::setFileSize(const com::Caller& caller, std::uint64_t bytes)
{
    report(caller, [bytes](PlayerState& player) { player.fileSize = bytes; });
}

void SessionState::setTrackFlags(const com::Caller& caller, std::int32_t kind, std::int32_t id, std::uint32_t flags)
{
    report(caller, [&](PlayerState& player) { player.setTrackFlags(kind, id, flags); });
}

void SessionState::setMediaIdentity(const com::Caller& caller, const QString& movie, const QString& series)
{
    const QString movieKey = cutText(movie, PlayerState::maxIdentityLength);
    const QString seriesKey = cutText(series, PlayerState::maxIdentityLength);
    report(caller, [&](PlayerState& player) {
        player.movieKey = movieKey;
        player.seriesKey = seriesKey;
    });
}

bool SessionState::setFileName(const com::Caller& caller, const QString& name)
{
    const QString kept = cutText(name, PlayerState::maxIdentityLength);
    return report(caller, [&kept](PlayerState& player) { player.fileName = kept; });
}

SelectionReason SessionState::selectionReason(const com::Caller& caller, SelectionReason::Kind kind)
{
    std::lock_guard lock(mutex_);
    const PlayerState& player = players_.target(caller);
    return kind == SelectionReason::Kind::Audio ? player.audioReason : player.subtitleReason;
}

// One lock covers both lists, so they belong to the same player; two separate readers could
// straddle a change of the active one.
std::pair<QList<std::uint32_t>, QList<std::uint32_t>> SessionState::trackFlags() const
{
    std::lock_guard lock(mutex_);
    return {players_.active().audioFlags(), players_.active().subtitleFlags()};
}

std::pair<QString, QString> SessionState::mediaIdentity() const
{
    std::lock_guard lock(mutex_);
    return {players_.active().movieKey, players_.active().seriesKey};
}

QString SessionState::fileName() const
{
    std::lock_guard lock(mutex_);
    return players_.active().fileName;
}

// Writes to the active player, in the slot that the reason's own kind names, while
// selectionReason() reads from the caller's player.
void SessionState::setSelectionReason(const SelectionReason& reason)
{
    std::lock_guard lock(mutex_);
    PlayerState& player = players_.active();
    (reason.kind == SelectionReason::Kind::Audio ? player.audioReason : player.subtitleReason) = reason;
}

SessionContents SessionState::contents() const
{
    std::lock_guard lock(mutex_);
    return players_.active().contents();
}

bool SessionState::contentsComplete() const
{
    std::lock_guard lock(mutex_);
    return players_.active().contentsComplete();
}

QString SessionState::title() const
{
    std::lock_guard lock(mutex_);
    return players_.active().title;
}

QByteArray SessionState::metadata() const
{
    std::lock_guard lock(mutex_);
    return players_.active().metadata;
}

bool SessionState::metadataReported() const
{
    std::lock_guard lock(mutex_);
    return players_.active().metadataReported;
}

std::int32_t SessionState::duration() const
{
    std::lock_guard lock(mutex_);
    return players_.active().duration;
}

std::uint64_t SessionState::fileSize() const
{
    std::lock_guard lock(mutex_);
    return players_.active().fileSize;
}

std::uint64_t SessionState::activePlayer() const
{
    std::lock_guard lock(mutex_);
    return players_.active().id();
}

std::uint64_t SessionState::playerOf(const com::Caller& caller)
{
    std::lock_guard lock(mutex_);
    return players_.target(caller).id();
}

// An unset mark leaves the kept one as it is, so passing only an audio mark does not lose the
// subtitle mark. An unknown id changes nothing.
void SessionState::keepMarks(std::uint64_t player, std::optional<TrackMark> audio, std::optional<TrackMark> subtitle)
{
    std::lock_guard lock(mutex_);
    if (PlayerState* kept = players_.find(player)) {
        if (audio) {
            kept->audioMark = audio;
        }
        if (subtitle) {
            kept->subtitleMark = subtitle;
        }
    }
}

std::pair<std::optional<TrackMark>, std::optional<TrackMark>> SessionState::keptMarks() const
{
    std::lock_guard lock(mutex_);
    const PlayerState& active = players_.active();
    return {active.audioMark, active.subtitleMark};
}

// Without a registered demultiplexer nothing is queued, so no command is left over for a later
// client. Queuing and signalling share the lock: a client that wakes at once waits in
// takeCommand() until both are done.
bool SessionState::postCommand(const QString& command, std::int32_t argument)
{
    std::lock_guard lock(mutex_);
    PlayerState& player = players_.active();
    if (!player.client(ClientKind::Demultiplexer).registered) {
        return false;
    }
    player.commands.post(command, argument);
    player.signal(ClientKind::Demultiplexer);
    return true;
}

bool SessionState::postWord(const QString& word)
{
    std::lock_guard lock(mutex_);
    PlayerState& player = players_.active();
    if (!player.client(ClientKind::Demultiplexer).registered) {
        return false;
    }
    player.commands.postWord(word);
    player.signal(ClientKind::Demultiplexer);
    return true;
}

// Both output pointers are written without a test and must not be null.
void SessionState::takeCommand(const com::Caller& caller, QString* command, std::int32_t* argument)
{
    std::lock_guard lock(mutex_);
    PlayerState& player = players_.target(caller);
    const PendingCommands::Command taken = player.commands.take();
    *command = taken.word;
    *argument = taken.argument;
    // Two commands posted before the client wakes may amount to one wake-up. The first take leaves
    // one behind and signals again; the second leaves none and does not signal.
    if (!player.commands.isEmpty()) {
        player.signal(ClientKind::Demultiplexer);
    }
}

} // namespace quor::model
