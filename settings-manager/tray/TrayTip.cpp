/*
 * Turns a tool tip into the fixed-size byte field of the notification-area record: the text is cut
 * in UTF-16 units first, then encoded character by character until the bytes run out.
 */
#include "tray/TrayTip.h"

#include "platform/TextCut.h"

#include <QStringEncoder>

#include <algorithm>
#include <string_view>

namespace quor::tray {

std::array<char, platform::NotifyIconRecord::TipCapacity> encodeTip(const QString& toolTip)
{
    constexpr qsizetype maxCharacters = platform::NotifyIconRecord::TipCapacity - 1;
    std::array<char, platform::NotifyIconRecord::TipCapacity> tip{};

    const std::u16string_view whole(QStringView(toolTip).utf16(), static_cast<std::size_t>(toolTip.size()));
    const QStringView text =
        QStringView(toolTip).left(static_cast<qsizetype>(platform::utf16CutLength(whole, maxCharacters)));

    QStringEncoder encoder(QStringEncoder::System);
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = encoder.encode(text.mid(i, units));
        // With 62 bytes used, a two-byte character would make 64 and ends the loop; the
        // zero-filled array supplies the terminator.
        if (used + bytes.size() > maxCharacters) {
            break;
        }
        std::copy(bytes.begin(), bytes.end(), tip.begin() + used);
        used += bytes.size();
        i += units;
    }
    return tip;
}

} // namespace quor::tray
