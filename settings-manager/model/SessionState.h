#pragma once

#include "model/PlayerRegistry.h"
#include "model/PlayerState.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quor::platform {
class NamedEvent;
}

namespace quor::model {

// What the players have told about their movies, which clients are
// registered with their wake-up events, and the commands waiting for each
// player (see PlayerRegistry.h for which player a call reaches and which one
// owns the tray). Client calls, the GUI thread and the watch thread share it;
// every member is read and written under one lock. The readers without a
// caller answer for the active player.
class SessionState {
public:
    // Bounds on what a client may report, so that no client can fill the
    // memory or stall the menus: entries past the bound of their list are
    // dropped (with one warning per list and movie in "quor.session"), longer
    // names and languages are cut (never inside a surrogate pair).
    static constexpr qsizetype maxListEntries = PlayerState::maxListEntries;
    static constexpr qsizetype maxNameLength = PlayerState::maxNameLength;
    static constexpr qsizetype maxLanguageLength = PlayerState::maxLanguageLength;
    static constexpr qsizetype maxTitleLength = PlayerState::maxTitleLength;

    // Opens the event of a registering client by its number (1 for the
    // kind's own name, 2 for "-2", ...); null when it cannot be opened.
    using EventOpener = std::function<std::unique_ptr<platform::NamedEvent>(int number)>;

    // What a change means for the tray.
    struct Change {
        bool shown = false;         // it concerned the active player
        bool activeChanged = false; // another player owns the tray now
        bool noneLeft = false;      // no client is registered any more
        bool own = false;           // it reached a player the caller's process registered
    };

    SessionState();
    ~SessionState();
    SessionState(const SessionState&) = delete;
    SessionState& operator=(const SessionState&) = delete;

    // Clients. A client whose event could not be opened counts as registered
    // all the same, and signalling it does nothing.
    Change registerClient(ClientKind kind, std::int64_t processId, const com::Caller& caller, const EventOpener& open);
    // The same for the in-process caller, with its event at hand.
    void registerClient(ClientKind kind, std::unique_ptr<platform::NamedEvent> event, std::int64_t processId);
    // Forgets the client's event; the demultiplexer's going clears the
    // player's contents, the last client's going its title. Only the
    // caller's own player is concerned: from a process that registered
    // nothing it changes nothing.
    Change unregisterClient(const com::Caller& caller, ClientKind kind);
    // The clients registered on a connection that is gone are gone with it
    // (`shown`: the active player's contents went); a process that is gone
    // loses both its clients.
    Change dropConnection(const QString& connection);
    Change dropProcess(std::int64_t processId);
    bool isRegistered(ClientKind kind) const;
    void signal(ClientKind kind);
    // Every registered client of that kind, of every player.
    void signalAll(ClientKind kind);

    // Every process id ever registered, in order, without duplicates.
    std::vector<std::int64_t> clientProcessIds() const;
    bool clientSeen() const;

    // A player's reports, within the bounds above; each answers whether the
    // caller's player is the active one. A track tells in `afterComplete`
    // whether that player's contents were complete already (a track added
    // while the movie plays).
    bool addAudioTrack(const com::Caller& caller, TrackEntry entry, bool* afterComplete = nullptr);
    bool addSubtitleTrack(const com::Caller& caller, TrackEntry entry, bool* afterComplete = nullptr);
    bool addMenu(const com::Caller& caller, NavigationEntry entry);
    bool addChapter(const com::Caller& caller, NavigationEntry entry);
    bool clearContents(const com::Caller& caller);
    // A player that has played nothing yet takes the tray with its first
    // movie (`activeChanged`) when it is the newest one that has played.
    Change completeContents(const com::Caller& caller);
    bool setTitle(const com::Caller& caller, const QString& title);
    bool setMetadata(const com::Caller& caller, const QByteArray& blob);
    void setDuration(const com::Caller& caller, std::int32_t seconds);
    void setFileSize(const com::Caller& caller, std::uint64_t bytes);
    // The second interface's reports (see PlayerState); keys and file name
    // are cut to PlayerState::maxIdentityLength.
    void setTrackFlags(const com::Caller& caller, std::int32_t kind, std::int32_t id, std::uint32_t flags);
    void setMediaIdentity(const com::Caller& caller, const QString& movie, const QString& series);
    bool setFileName(const com::Caller& caller, const QString& name);
    // Why the caller's player plays its current track of that kind.
    SelectionReason selectionReason(const com::Caller& caller, SelectionReason::Kind kind);

    SessionContents contents() const;
    bool contentsComplete() const;
    QString title() const;
    QByteArray metadata() const;
    bool metadataReported() const;
    std::int32_t duration() const;
    std::uint64_t fileSize() const;
    // The active player's flags (audio, subtitles), keys (movie, series) and file name.
    std::pair<QList<std::uint32_t>, QList<std::uint32_t>> trackFlags() const;
    std::pair<QString, QString> mediaIdentity() const;
    QString fileName() const;
    // The reasons of the active player's current tracks.
    void setSelectionReason(const SelectionReason& reason);

    // Which player the tray follows, and the check marks a player keeps while
    // it does not own the tray (unset: as built).
    std::uint64_t activePlayer() const;
    std::uint64_t playerOf(const com::Caller& caller);
    void keepMarks(std::uint64_t player, std::optional<TrackMark> audio, std::optional<TrackMark> subtitle);
    std::pair<std::optional<TrackMark>, std::optional<TrackMark>> keptMarks() const;

    // The active player's pending commands (see PendingCommands.h). Posting
    // needs a registered demultiplexer: it queues text and argument together,
    // then wakes the demultiplexer. A word (from the navigator) takes the
    // argument of the newest pending command.
    bool postCommand(const QString& command, std::int32_t argument);
    bool postWord(const QString& word);
    // Takes the caller's oldest command; an empty text and 0 when none is
    // pending. When more are pending the demultiplexer is woken again, so a
    // client that fetches once per wake-up receives them all.
    void takeCommand(const com::Caller& caller, QString* command, std::int32_t* argument);

private:
    template <typename Report> bool report(const com::Caller& caller, Report apply);
    template <typename Leave> Change leave(Leave apply);
    template <typename Entry>
    bool addEntry(const com::Caller& caller, PlayerState::ListKind kind, Entry entry, bool* afterComplete = nullptr);

    mutable std::mutex mutex_;
    PlayerRegistry players_;
    std::vector<std::int64_t> processIds_;
};

} // namespace quor::model
