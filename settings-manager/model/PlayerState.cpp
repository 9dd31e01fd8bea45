#include "model/PlayerState.h"

#include "model/TextConversion.h"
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

PlayerState::PlayerState(std::uint64_t id, std::int64_t callerProcess) : id_(id), callerProcess_(callerProcess) {}

PlayerState::~PlayerState() = default;

void PlayerState::signal(ClientKind kind) const
{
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
    const bool firstDrop = !dropped;
    dropped = true;
    return firstDrop;
}

bool PlayerState::add(ListKind kind, TrackEntry entry)
{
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
    complete_ = false;
    audioMark.reset();
    subtitleMark.reset();
    std::fill(std::begin(dropped_), std::end(dropped_), false);
}

} // namespace quor::model
