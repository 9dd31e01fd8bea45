#pragma once

#include <QString>

#include <cstdint>

namespace quor::videoinfo {

// "hh:mm:ss"; the hours take as many digits as they need.
QString formatDuration(std::int32_t seconds);
// dividend / divisor with exactly two decimals ("29.97"); divisor must not be 0.
QString formatFrameRate(std::uint32_t dividend, std::uint32_t divisor);
// Whole megabytes ("1 MB"), or whole kilobytes below one megabyte ("1023 KB").
QString formatFileSize(std::int64_t bytes);

} // namespace quor::videoinfo
