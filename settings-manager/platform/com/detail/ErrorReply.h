#pragma once

#include "platform/com/ComTypes.h"

#include <QDBusContext>

namespace quor::com::detail {

// Answers the call being handled with the D-Bus error that carries `result`.
inline void replyWithError(const QDBusContext& call, HRESULT result)
{
    call.sendErrorReply(errorNameFor(result), hresultText(result));
}

} // namespace quor::com::detail
