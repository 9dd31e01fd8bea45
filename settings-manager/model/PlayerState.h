#pragma once

#include "model/PendingCommands.h"
#include "model/SelectionReason.h"
#include "model/TrackMark.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace quor::platform {
class NamedEvent;
}

namespace quor::model {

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

// What one player (one process, with its decoder and demultiplexer on one bus
// connection or two) has told about its movie, its two clients with their
// wake-up events, and the commands waiting for it. It has no lock of its own: SessionState holds its
// lock over every use.
class PlayerState {
public:
    static constexpr qsizetype maxListEntries = 1000;
    static constexpr qsizetype maxNameLength = 256; // UTF-16 code units
    static constexpr qsizetype maxLanguageLength = 64;
    static constexpr qsizetype maxTitleLength = 1024; // UTF-16 code units
    // The movie and series keys and the file name, cut as titles are.
    static constexpr qsizetype maxIdentityLength = maxTitleLength;

    struct Client {
        bool registered = false;
        // The connection it registered on (empty in-process).
        QString connection;
        // The event's name is the kind's name with "-<number>" after it from 2 on.
        int number = 0;
        std::unique_ptr<platform::NamedEvent> event;
    };
    enum class ListKind { AudioTracks, SubtitleTracks, Menus, Chapters };

    PlayerState(std::uint64_t id, std::int64_t callerProcess);
    ~PlayerState();
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // Never reused within a run (0 for a scratch state that nothing shows).
    std::uint64_t id() const { return id_; }
    // The process whose calls are this player's, as the bus reports the
    // callers' processes (com::Caller); 0 for calls made in-process.
    std::int64_t callerProcess() const { return callerProcess_; }
    void setCallerProcess(std::int64_t process) { callerProcess_ = process; }

    Client& client(ClientKind kind) { return kind == ClientKind::Decoder ? decoder_ : demultiplexer_; }
    const Client& client(ClientKind kind) const { return kind == ClientKind::Decoder ? decoder_ : demultiplexer_; }
    bool hasClients() const { return decoder_.registered || demultiplexer_.registered; }
    void signal(ClientKind kind) const;
    // The client is gone: its event closed; the demultiplexer's going clears
    // the contents, the last client's the title.
    void unregister(ClientKind kind);
    // Both clients gone: their events closed, the contents and the title cleared.
    void unregisterAll();

    // Entries past the bound of their list are dropped; names and languages
    // are cut. Answers true for the first entry dropped from its list since
    // the contents were last cleared.
    bool add(ListKind kind, TrackEntry entry);
    bool add(ListKind kind, NavigationEntry entry);
    // A new movie: the lists, the completeness, the kept check marks, the
    // flags, keys, file name and reasons go.
    void clearContents();
    // The flags of the track with `id` in the audio (kind 0) or subtitle
    // (kind 1) list, the bits above TrackFlag::All dropped; an unknown kind
    // or id changes nothing.
    void setTrackFlags(std::int32_t kind, std::int32_t id, std::uint32_t flags);
    // By position in the track lists; a track without flags reported has none.
    const QList<std::uint32_t>& audioFlags() const { return audioFlags_; }
    const QList<std::uint32_t>& subtitleFlags() const { return subtitleFlags_; }
    const SessionContents& contents() const { return contents_; }
    void markContentsComplete() { complete_ = played_ = true; }
    bool contentsComplete() const { return complete_; }
    // Whether the player has shown a movie: from its ContentsComplete until
    // its demultiplexer goes (its next movie and its idling included), so
    // that one that has loaded nothing does not take the tray from it.
    bool played() const { return played_; }

    // The process that registered the player's latest client.
    std::int64_t processId = 0;
    QString title;
    QByteArray metadata;
    bool metadataReported = false;
    std::int32_t duration = 0;
    std::uint64_t fileSize = 0;
    // SetMediaIdentity's keys and SetFileName's name, each empty when not given.
    QString movieKey;
    QString seriesKey;
    QString fileName;
    // Why the current audio and subtitle tracks play.
    SelectionReason audioReason;
    SelectionReason subtitleReason; // of kind Subtitle
    PendingCommands commands;
    // The check marks of the tray's audio and subtitle submenus while another
    // player has the tray (unset: as built).
    std::optional<TrackMark> audioMark;
    std::optional<TrackMark> subtitleMark;

private:
    template <typename Entry> bool addBounded(QList<Entry>& list, Entry entry, ListKind kind);

    std::uint64_t id_;
    std::int64_t callerProcess_;
    Client decoder_;
    Client demultiplexer_;
    SessionContents contents_;
    QList<std::uint32_t> audioFlags_;
    QList<std::uint32_t> subtitleFlags_;
    bool complete_ = false;
    bool played_ = false;
    // Lists that have dropped an entry since the contents were last cleared.
    bool dropped_[4] = {};
};

} // namespace quor::model
