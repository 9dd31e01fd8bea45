#pragma once

#include <atomic>
#include <cstdint>

namespace quor::model {

// The server runs while a client holds a server lock or a reference to an
// object it serves, as a local COM server does: when either count falls to
// zero while the other is zero too, the event loop is asked to end. A lock
// released while a player still holds its reference (another peer's
// LockServer(true) then (false), or a lock holder that died) leaves the
// player served.
class ServerLifetime {
public:
    static void lock();
    static void unlock();
    // An object gained its first reference, or released its last.
    static void objectReferenced();
    static void objectReleased();
    // An object destroyed while still referenced (the program is ending)
    // stops counting, without ending anything.
    static void objectDestroyed();

    static std::int32_t locks() { return locks_.load(); }
    static std::int32_t referencedObjects() { return objects_.load(); }

private:
    static void endWhenUnused();

    static std::atomic<std::int32_t> locks_;
    static std::atomic<std::int32_t> objects_;
};

} // namespace quor::model
