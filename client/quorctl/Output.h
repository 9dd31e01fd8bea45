#pragma once

#include "platform/com/ComTypes.h"

#include <QString>

namespace quor::quorctl {

// One line on standard output, flushed at once so that a reader of the pipe
// sees each line as it happens.
void printLine(const QString& line);
// "quorctl: " and the message on standard error.
void printError(const QString& message);
// "0x80040154 (class not registered)"
QString describeResult(com::HRESULT result);

} // namespace quor::quorctl
