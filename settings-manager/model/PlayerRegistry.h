#pragma once

#include "model/PlayerState.h"
#include "platform/com/CallContext.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::model {

// The players known to the settings manager, oldest first, and which one
// owns the tray. A player is a process: the clients that one process
// registers, on one connection or on several, are one player. It always
// holds one player: with none registered, the last one stays (without
// clients) as the state that calls from unknown callers reach. No lock of its
// own: SessionState holds its lock over every use.
class PlayerRegistry {
public:
    PlayerRegistry();

    // The caller's own player: the one whose process registered a client that
    // is still registered; null for a caller whose process registered none,
    // and for a connection whose clients were dropped (its calls still on
    // their way change nothing).
    PlayerState* own(const com::Caller& caller);
    // The player that calls from `caller` concern: its own; for a connection
    // whose clients were dropped, a scratch state that nothing shows; the
    // active one otherwise.
    PlayerState& target(const com::Caller& caller);
    // The player that owns the tray: the newest registered one that has
    // played a movie (PlayerState::played()), or the newest registered one
    // when none has; with none registered, the one that stayed.
    PlayerState& active();
    const PlayerState& active() const;
    PlayerState* find(std::uint64_t id);
    const std::vector<std::unique_ptr<PlayerState>>& players() const { return players_; }
    bool anyRegistered() const;

    // The player of `caller`'s process with its client of `kind` registered
    // on the caller's connection (the event is the caller's to set), made the
    // newest when it had none registered. A first player takes over the
    // state that stayed; a player beside registered ones starts empty. The
    // client gets the lowest event number no other registered player's
    // client of that kind holds.
    PlayerState& enroll(const com::Caller& caller, ClientKind kind);

    // The connection is gone: its calls still on their way go nowhere until
    // it registers again.
    void depart(const QString& connection);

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
