/*
 * Copies texts between 16-bit and 8-bit form unit by unit, and shortens texts, each function
 * working alone on its argument and returning a new text.
 */
#include "model/TextConversion.h"

#include <algorithm>

namespace quor::model {

QByteArray narrowText(const QString& text)
{
    QByteArray narrow(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        narrow[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
    }
    return narrow;
}

QString widenText(const QByteArray& text)
{
    QString wide(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Without the step through unsigned char, bytes from 0x80 up could be sign-extended: 0xE9
        // must become U+00E9, not U+FFE9.
        wide[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(text.at(i))));
    }
    return wide;
}

QString cutText(const QString& text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits) {
        return text;
    }
    qsizetype length = std::max<qsizetype>(maxUnits, 0);
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate()) {
        --length;
    }
    return text.left(length);
}

} // namespace quor::model
