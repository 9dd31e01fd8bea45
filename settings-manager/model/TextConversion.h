#pragma once

#include <QByteArray>
#include <QString>

namespace quor::model {

// Short codes (track languages, track ids, web addresses) cross between
// UTF-16 texts and 8-bit texts unit by unit, without a code page: narrowing
// keeps each code unit's low byte, widening makes each byte a code unit.
// Names are never narrowed: they keep every character.
QByteArray narrowText(const QString& text);
QString widenText(const QByteArray& text);

// The first `maxUnits` code units of `text`, one fewer when the cut would
// split a surrogate pair (platform/TextCut.h).
QString cutText(const QString& text, qsizetype maxUnits);

} // namespace quor::model
