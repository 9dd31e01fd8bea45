#include "model/PlayerState.h"

#include "model/TextConversion.h"
#include "model/TrackFlags.h"
#include "platform/NamedEvent.h"

#include <algorithm>

namespace quor::model {

namespace {

void cutName(std::optional<QString>& name)
{
    if (name) {
        *name = cutText(*name, PlayerState::maxNameLength);
    }
}

void cutNames(TrackEntry& entry)
{
    cutName(entry.name);
    if (entry.language) {
        entry.language->truncate(PlayerState::maxLanguageLength);
    }
}

void cutNames(NavigationEntry& entry)
{
    cutName(entry.name);
}

} // namespace

PlayerState::PlayerState(std::uint64_t id, std::int64_t callerProcess) : id_(id), callerProcess_(callerProcess)
{
    subtitleReason.kind = SelectionReason::Kind::Subtitle;
}

// Defined here because destroying the clients' events needs the complete NamedEvent type, which
// the header only declares.
PlayerState::~PlayerState() = default;

void PlayerState::signal(ClientKind kind) const
{
    // A client without an event is skipped.
    if (const auto& event = client(kind).event) {
        event->set();
    }
}

void PlayerState::unregister(ClientKind kind)
{
    Client& entry = client(kind);
    entry.registered = false;
    entry.event.reset();
    if (kind == ClientKind::Demultiplexer) {
        clearContents();
        played_ = false;
    }
    if (!hasClients()) {
        title.clear();
    }
}

void PlayerState::unregisterAll()
{
    unregister(ClientKind::Decoder);
    unregister(ClientKind::Demultiplexer);
}

template <typename Entry> bool PlayerState::addBounded(QList<Entry>& list, Entry entry, ListKind kind)
{
    cutNames(entry);
    if (list.size() < maxListEntries) {
        list.append(std::move(entry));
        return false;
    }
    bool& dropped = dropped_[static_cast<int>(kind)];
    // With 1000 entries stored, the 1001st answers true and the 1002nd false.
    const bool firstDrop = !dropped;
    dropped = true;
    return firstDrop;
}

bool PlayerState::add(ListKind kind, TrackEntry entry)
{
    // Any kind but AudioTracks lands in the subtitles, so pass only track kinds.
    auto& list = kind == ListKind::AudioTracks ? contents_.audioTracks : contents_.subtitleTracks;
    return addBounded(list, std::move(entry), kind);
}

bool PlayerState::add(ListKind kind, NavigationEntry entry)
{
    auto& list = kind == ListKind::Menus ? contents_.menus : contents_.chapters;
    return addBounded(list, std::move(entry), kind);
}

void PlayerState::clearContents()
{
    contents_ = SessionContents();
    audioFlags_.clear();
    subtitleFlags_.clear();
    movieKey.clear();
    seriesKey.clear();
    fileName.clear();
    audioReason.code = SelectionReason::Code::None;
    subtitleReason.code = SelectionReason::Code::None;
    complete_ = false;
    audioMark.reset();
    subtitleMark.reset();
    std::fill(std::begin(dropped_), std::end(dropped_), false);
}

void PlayerState::setTrackFlags(std::int32_t kind, std::int32_t id, std::uint32_t flags)
{
    if (kind != 0 && kind != 1) {
        return;
    }
    const QList<TrackEntry>& tracks = kind == 0 ? contents_.audioTracks : contents_.subtitleTracks;
    QList<std::uint32_t>& kept = kind == 0 ? audioFlags_ : subtitleFlags_;
    for (qsizetype position = 0; position < tracks.size(); ++position) {
        if (tracks[position].id == id) {
            if (kept.size() < tracks.size()) {
                kept.resize(tracks.size(), 0);
            }
            kept[position] = flags & TrackFlag::All;
        }
    }
}

} // namespace quor::model
