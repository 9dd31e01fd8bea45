#pragma once

#include "model/PlayerState.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::model {

// The players known to the settings manager, oldest first, and which one
// owns the tray: the newest that still has a registered client. It always
// holds one player: with none registered, the last one stays (without
// clients) as the state that calls from unknown callers reach. No lock of its
// own: SessionState holds its lock over every use.
class PlayerRegistry {
public:
    PlayerRegistry();

    // The player that calls from `caller` concern: its own when it has
    // registered a client; for a caller whose player was dropped, a scratch
    // state that nothing shows (its calls still on their way change nothing);
    // the active one otherwise.
    PlayerState& target(const QString& caller);
    PlayerState& active();
    const PlayerState& active() const;
    PlayerState* find(std::uint64_t id);
    const std::vector<std::unique_ptr<PlayerState>>& players() const { return players_; }
    bool anyRegistered() const;

    // The player of `caller` with its client of `kind` registered (the event
    // is the caller's to set), made the newest when it had none registered. A first player takes over the
    // state that stayed; a player beside registered ones starts empty. The
    // client gets the lowest event number no other registered player's
    // client of that kind holds.
    PlayerState& enroll(const QString& caller, ClientKind kind);

    // The player's connection or process is gone: its calls still on their
    // way go nowhere until it registers again.
    void depart(const PlayerState& player);

    // Forgets the players without a registered client, keeping the newest of
    // them when no player is registered.
    void prune();

private:
    std::vector<std::unique_ptr<PlayerState>> players_;
    QSet<QString> departed_;
    std::unique_ptr<PlayerState> scratch_;
    std::uint64_t nextId_ = 1;
};

} // namespace quor::model
