#include "model/PlayerRegistry.h"

#include <algorithm>

namespace quor::model {

PlayerRegistry::PlayerRegistry()
{
    players_.push_back(std::make_unique<PlayerState>(nextId_++, 0));
}

PlayerState* PlayerRegistry::own(const com::Caller& caller)
{
    if (departed_.contains(caller.connection)) {
        return nullptr;
    }
    for (const auto& player : players_) {
        if (player->callerProcess() == caller.processId && player->hasClients()) {
            return player.get();
        }
    }
    return nullptr;
}

PlayerState& PlayerRegistry::target(const com::Caller& caller)
{
    if (PlayerState* player = own(caller)) {
        return *player;
    }
    if (departed_.contains(caller.connection)) {
        scratch_ = std::make_unique<PlayerState>(0, caller.processId);
        return *scratch_;
    }
    return active();
}

void PlayerRegistry::depart(const QString& connection)
{
    if (!connection.isEmpty()) {
        departed_.insert(connection);
    }
}

PlayerState& PlayerRegistry::active()
{
    return const_cast<PlayerState&>(std::as_const(*this).active());
}

const PlayerState& PlayerRegistry::active() const
{
    const auto newest = [this](auto&& qualifies) {
        const auto found = std::find_if(players_.rbegin(), players_.rend(),
                                        [&](const auto& player) { return player->hasClients() && qualifies(*player); });
        return found != players_.rend() ? found->get() : nullptr;
    };
    if (const PlayerState* playing = newest([](const PlayerState& player) { return player.played(); })) {
        return *playing;
    }
    if (const PlayerState* registered = newest([](const PlayerState&) { return true; })) {
        return *registered;
    }
    return *players_.back();
}

PlayerState* PlayerRegistry::find(std::uint64_t id)
{
    for (const auto& player : players_) {
        if (player->id() == id) {
            return player.get();
        }
    }
    return nullptr;
}

bool PlayerRegistry::anyRegistered() const
{
    return std::any_of(players_.begin(), players_.end(), [](const auto& player) { return player->hasClients(); });
}

PlayerState& PlayerRegistry::enroll(const com::Caller& caller, ClientKind kind)
{
    departed_.remove(caller.connection);
    auto own = std::find_if(players_.begin(), players_.end(),
                            [&caller](const auto& player) { return player->callerProcess() == caller.processId; });
    if (own == players_.end() && !anyRegistered()) {
        // The first player carries on with what stayed, as one player always did.
        own = players_.end() - 1;
        (*own)->setCallerProcess(caller.processId);
    } else if (own == players_.end()) {
        players_.push_back(std::make_unique<PlayerState>(nextId_++, caller.processId));
        own = players_.end() - 1;
    } else if (!(*own)->hasClients()) {
        std::rotate(own, own + 1, players_.end());
        own = players_.end() - 1;
    }
    PlayerState& player = **own;
    PlayerState::Client& client = player.client(kind);
    if (!client.registered) {
        int number = 1;
        const auto taken = [&](int n) {
            return std::any_of(players_.begin(), players_.end(), [&](const auto& other) {
                return other.get() != &player && other->client(kind).registered && other->client(kind).number == n;
            });
        };
        while (taken(number)) {
            ++number;
        }
        client.number = number;
        client.registered = true;
    }
    client.connection = caller.connection;
    prune();
    return player;
}

void PlayerRegistry::prune()
{
    const bool keepLast = !anyRegistered();
    const auto last = players_.back().get();
    std::erase_if(players_,
                  [&](const auto& player) { return !player->hasClients() && !(keepLast && player.get() == last); });
}

} // namespace quor::model
