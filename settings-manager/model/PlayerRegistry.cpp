/*
 * Maps callers to players and keeps the list ordered so that the newest player stands last.
 * enroll() registers a client and moves or appends its player, target() and active() choose a
 * player from that order, and prune() drops those without clients. The list is never empty, which
 * active() and enroll() rely on when they take the last element.
 */
#include "model/PlayerRegistry.h"

#include <algorithm>

namespace quor::model {

PlayerRegistry::PlayerRegistry()
{
    players_.push_back(std::make_unique<PlayerState>(nextId_++, QString()));
}

PlayerState& PlayerRegistry::target(const QString& caller)
{
    for (const auto& player : players_) {
        if (player->caller() == caller && player->hasClients()) {
            return *player;
        }
    }
    if (departed_.contains(caller)) {
        // Replaces the previous scratch state, so a reference to that one ends here.
        scratch_ = std::make_unique<PlayerState>(0, caller);
        return *scratch_;
    }
    return active();
}

void PlayerRegistry::depart(const PlayerState& player)
{
    // In-process calls have an empty caller and are never marked as departed.
    if (!player.caller().isEmpty()) {
        departed_.insert(player.caller());
    }
}

PlayerState& PlayerRegistry::active()
{
    return const_cast<PlayerState&>(std::as_const(*this).active());
}

const PlayerState& PlayerRegistry::active() const
{
    const auto newest =
        std::find_if(players_.rbegin(), players_.rend(), [](const auto& player) { return player->hasClients(); });
    return newest != players_.rend() ? **newest : *players_.back();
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

PlayerState& PlayerRegistry::enroll(const QString& caller, ClientKind kind)
{
    departed_.remove(caller);
    auto own = std::find_if(players_.begin(), players_.end(),
                            [&caller](const auto& player) { return player->caller() == caller; });
    if (own == players_.end() && !anyRegistered()) {
        // The first player carries on with what stayed, as one player always did.
        own = players_.end() - 1;
        (*own)->setCaller(caller);
    } else if (own == players_.end()) {
        players_.push_back(std::make_unique<PlayerState>(nextId_++, caller));
        own = players_.end() - 1;
    } else if (!(*own)->hasClients()) {
        // Moves the player to the end and keeps the order of the others: A, B, C becomes B, C, A
        // for A.
        std::rotate(own, own + 1, players_.end());
        own = players_.end() - 1;
    }
    PlayerState& player = **own;
    PlayerState::Client& client = player.client(kind);
    // A client that registers again keeps its number.
    if (!client.registered) {
        int number = 1;
        const auto taken = [&](int n) {
            return std::any_of(players_.begin(), players_.end(), [&](const auto& other) {
                return other.get() != &player && other->client(kind).registered && other->client(kind).number == n;
            });
        };
        // With 1 and 3 held by other players, this stops at 2.
        while (taken(number)) {
            ++number;
        }
        client.number = number;
        client.registered = true;
    }
    // The enrolled player has a client now, so it survives, and the reference stays valid because
    // the list holds pointers.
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
