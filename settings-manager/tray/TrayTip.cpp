/*
 * Cuts a tool tip to 63 UTF-16 units, then encodes it character by character into the zero-filled
 * field while the bytes fit.
 */
#include "tray/TrayTip.h"

#include <QStringEncoder>

#include <algorithm>

namespace quor::tray {

std::array<char, platform::NotifyIconRecord::TipCapacity> encodeTip(const QString& toolTip)
{
    constexpr qsizetype maxCharacters = platform::NotifyIconRecord::TipCapacity - 1;
    std::array<char, platform::NotifyIconRecord::TipCapacity> tip{};

    QStringView text = QStringView(toolTip).left(maxCharacters);
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        text.chop(1); // the 63rd unit starts a pair whose second half is cut off
    }

    QStringEncoder encoder(QStringEncoder::System);
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is encoded as one piece, since neither half is a character alone.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = encoder.encode(text.mid(i, units));
        // With 62 bytes used, a two-byte character stops the loop.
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
