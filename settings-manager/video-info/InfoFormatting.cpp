/*
 * Turns raw numbers into the texts shown as video information.
 */
#include "video-info/InfoFormatting.h"

namespace quor::videoinfo {

QString formatDuration(std::int32_t seconds)
{
    // 3725 seconds give "01:02:05".
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

QString formatFrameRate(std::uint32_t dividend, std::uint32_t divisor)
{
    return QString::number(static_cast<double>(dividend) / static_cast<double>(divisor), 'f', 2);
}

QString formatFileSize(std::int64_t bytes)
{
    // Integer division rounds down: 1572864 bytes give "1 MB", and 1047552 bytes give "1023 KB".
    const std::int64_t megabytes = bytes / 1048576;
    return megabytes > 0 ? QString::number(megabytes) + QStringLiteral(" MB")
                         : QString::number(bytes / 1024) + QStringLiteral(" KB");
}

} // namespace quor::videoinfo
