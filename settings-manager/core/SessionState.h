#pragma once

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

// Names are 8-bit texts (see TextConversion.h); an empty report is no text.
struct TrackEntry {
    std::int32_t id = 0;
    std::optional<QByteArray> name;
    std::optional<QByteArray> language;
};

struct NavigationEntry {
    std::int32_t id = 0;
    std::optional<QByteArray> name;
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

    // Contents.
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

    // The pending command. Posting needs a registered demultiplexer: it sets
    // text and argument together, then wakes the demultiplexer. A word (from
    // the navigator) leaves the argument as it is.
    bool postCommand(const QString& command, std::int32_t argument);
    bool postWord(const QString& word);
    // Reads and clears the command; an empty text and 0 when none is pending.
    void takeCommand(QString* command, std::int32_t* argument);

private:
    struct Client {
        bool registered = false;
        std::unique_ptr<platform::NamedEvent> event;
    };
    Client& client(ClientKind kind) { return kind == ClientKind::Decoder ? decoder_ : demultiplexer_; }
    const Client& client(ClientKind kind) const { return kind == ClientKind::Decoder ? decoder_ : demultiplexer_; }
    void signalLocked(ClientKind kind);

    mutable std::mutex mutex_;
    Client decoder_;
    Client demultiplexer_;
    std::vector<std::int64_t> processIds_;
    SessionContents contents_;
    QString title_;
    QByteArray metadata_;
    std::int32_t duration_ = 0;
    std::uint64_t fileSize_ = 0;
    QString command_;
    std::int32_t argument_ = 0;
};

} // namespace quor::core
