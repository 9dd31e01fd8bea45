/*
 * Keeps the current caller's name per thread; each CallerScope restores the name it replaced, so
 * nested scopes must end in reverse order.
 */
#include "platform/com/CallContext.h"

namespace quor::com {
namespace {

thread_local QString servedCaller;

} // namespace

QString currentCaller()
{
    return servedCaller;
}

CallerScope::CallerScope(const QString& caller) : previous_(servedCaller)
{
    servedCaller = caller;
}

CallerScope::~CallerScope()
{
    servedCaller = previous_;
}

} // namespace quor::com
