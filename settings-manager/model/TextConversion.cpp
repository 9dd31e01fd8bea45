/*
 * Converts text between UTF-16 and 8-bit form one unit at a time, and shortens text to a limit.
 */
#include "model/TextConversion.h"

#include "platform/TextCut.h"

#include <algorithm>
#include <string_view>

namespace quor::model {

QByteArray narrowText(const QString& text)
{
    QByteArray narrow(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Lossy above 0xFF: U+0141 becomes 0x41, the letter A.
        narrow[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
    }
    return narrow;
}

QString widenText(const QByteArray& text)
{
    QString wide(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Goes through unsigned char because a signed char would extend its sign, turning 0xE9
        // into 0xFFE9.
        wide[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(text.at(i))));
    }
    return wide;
}

QString cutText(const QString& text, qsizetype maxUnits)
{
    const std::u16string_view units(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
    // A negative limit counts as 0; cast directly, it would become a huge size.
    const std::size_t kept =
        platform::utf16CutLength(units, static_cast<std::size_t>(std::max<qsizetype>(maxUnits, 0)));
    return kept == units.size() ? text : text.left(static_cast<qsizetype>(kept));
}

} // namespace quor::model
