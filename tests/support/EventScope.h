#pragma once

#include <unistd.h>

#include <atomic>
#include <string>

namespace quor::test {

// A scope for named events that no other process and no other call uses, so
// that a test's wake-ups never reach another run's clients or the user's own.
inline std::string uniqueEventScope()
{
    static std::atomic<int> counter{0};
    return "test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

} // namespace quor::test
