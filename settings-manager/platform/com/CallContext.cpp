/*
 * Keeps one current caller per thread, which nested scopes replace and then restore.
 */
#include "platform/com/CallContext.h"

#include <utility>

namespace quor::com {
namespace {

thread_local Caller servedCaller;

} // namespace

Caller currentCaller()
{
    return servedCaller;
}

CallerScope::CallerScope(Caller caller) : previous_(std::exchange(servedCaller, std::move(caller))) {}

CallerScope::~CallerScope()
{
    // Scopes must end innermost first, on the thread that opened them, or the wrong caller is
    // restored.
    servedCaller = std::move(previous_);
}

} // namespace quor::com
