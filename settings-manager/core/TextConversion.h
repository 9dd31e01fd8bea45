#pragma once

#include <QByteArray>
#include <QString>

namespace quor::core {

// Track, menu and chapter names cross between the client's UTF-16 texts and
// the session's 8-bit texts unit by unit, without a code page: narrowing keeps
// each code unit's low byte, widening makes each byte a code unit.
QByteArray narrowText(const QString& text);
QString widenText(const QByteArray& text);

} // namespace quor::core
