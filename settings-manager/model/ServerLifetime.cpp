#include "model/ServerLifetime.h"

#include "model/EventLoopExit.h"

namespace quor::model {

std::atomic<std::int32_t> ServerLifetime::locks_{0};
std::atomic<std::int32_t> ServerLifetime::objects_{0};

void ServerLifetime::lock()
{
    ++locks_;
}

void ServerLifetime::unlock()
{
    // fetch_sub returns the value before the subtraction, so 1 means that this call released the
    // last lock.
    if (locks_.fetch_sub(1) == 1) {
        endWhenUnused();
    }
}

void ServerLifetime::objectReferenced()
{
    ++objects_;
}

void ServerLifetime::objectReleased()
{
    if (objects_.fetch_sub(1) == 1) {
        endWhenUnused();
    }
}

void ServerLifetime::objectDestroyed()
{
    --objects_;
}

void ServerLifetime::endWhenUnused()
{
    if (locks_.load() <= 0 && objects_.load() <= 0) {
        // Held back by an open dialog, the end comes after it unless a client came back meanwhile.
        requestEventLoopExit([] { endWhenUnused(); });
    }
}

} // namespace quor::model
