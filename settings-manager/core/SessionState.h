#pragma once

#include "core/PendingCommands.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quor::platform {
class NamedEvent;
}

namespace quor::core {

// Names are kept as the client reported them; a language is an 8-bit text
// (see TextConversion.h), compared with the preferred codes. An empty report
// is no text.
struct TrackEntry {
    std::int32_t id = 0;
    std::optional<QString> name;
    std::optional<QByteArray> language;
};

struct NavigationEntry {
    std::int32_t id = 0;
    std::optional<QString> name;
};

struct SessionContents {
    QList<TrackEntry> audioTracks;
    QList<TrackEntry> subtitleTracks;
    QList<NavigationEntry> menus;
    QList<NavigationEntry> chapters;
};

enum class ClientKind { Decoder, Demultiplexer };

// What the clients have told about the playing movie, which clients are
// registered with their wake-up events, and the one pending command for the
// demultiplexer. Client calls, the GUI thread and the watch thread share it;
// every member is read and written under one lock.
class SessionState {
public:
    // Bounds on what a client may report, so that no client can fill the
    // memory or stall the menus: entries past the bound of their list are
    // dropped (with one warning per list and movie in "quor.session"), longer
    // names and languages are cut (never inside a surrogate pair).
    static constexpr qsizetype maxListEntries = 1000;
    static constexpr qsizetype maxNameLength = 256; // UTF-16 code units
    static constexpr qsizetype maxLanguageLength = 64;
    static constexpr qsizetype maxTitleLength = 1024; // UTF-16 code units

    SessionState();
    ~SessionState();
    SessionState(const SessionState&) = delete;
    SessionState& operator=(const SessionState&) = delete;

    // Clients. `event` may be null when it could not be created: the client
    // counts as registered all the same, and signalling it does nothing.
    void registerClient(ClientKind kind, std::unique_ptr<platform::NamedEvent> event, std::int64_t processId);
    // Forgets the client's event; answers whether the other client is still registered.
    bool unregisterClient(ClientKind kind);
    bool isRegistered(ClientKind kind) const;
    void signal(ClientKind kind);

    // Every process id ever registered, in order, without duplicates.
    std::vector<std::int64_t> clientProcessIds() const;
    bool clientSeen() const;

    // Contents, within the bounds above.
    void addAudioTrack(TrackEntry entry);
    void addSubtitleTrack(TrackEntry entry);
    void addMenu(NavigationEntry entry);
    void addChapter(NavigationEntry entry);
    void clearContents();
    SessionContents contents() const;

    void setTitle(const QString& title);
    QString title() const;
    void setMetadata(const QByteArray& blob);
    QByteArray metadata() const;
    void setDuration(std::int32_t seconds);
    std::int32_t duration() const;
    void setFileSize(std::uint64_t bytes);
    std::uint64_t fileSize() const;

    // The pending commands (see PendingCommands.h). Posting needs a
    // registered demultiplexer: it queues text and argument together, then
    // wakes the demultiplexer. A word (from the navigator) takes the argument
    // of the newest pending command.
    bool postCommand(const QString& command, std::int32_t argument);
    bool postWord(const QString& word);
    // Takes the oldest command; an empty text and 0 when none is pending.
    // When more are pending the demultiplexer is woken again, so a client
    // that fetches once per wake-up receives them all.
    void takeCommand(QString* command, std::int32_t* argument);

private:
    struct Client {
        bool registered = false;
        std::unique_ptr<platform::NamedEvent> event;
    };
    Client& client(ClientKind kind) { return kind == ClientKind::Decoder ? decoder_ : demultiplexer_; }
    const Client& client(ClientKind kind) const { return kind == ClientKind::Decoder ? decoder_ : demultiplexer_; }
    void signalLocked(ClientKind kind);
    enum class ListKind { AudioTracks, SubtitleTracks, Menus, Chapters };
    template <typename Entry> void addBounded(QList<Entry>& list, Entry entry, ListKind kind);

    mutable std::mutex mutex_;
    Client decoder_;
    Client demultiplexer_;
    std::vector<std::int64_t> processIds_;
    SessionContents contents_;
    QString title_;
    QByteArray metadata_;
    std::int32_t duration_ = 0;
    std::uint64_t fileSize_ = 0;
    // Lists that have dropped an entry since the contents were last cleared.
    bool dropped_[4] = {};
    PendingCommands commands_;
};

} // namespace quor::core
