#pragma once

#include "platform/NotificationArea.h"

#include <QString>

#include <array>

namespace quor::tray {

// The tip field of the notification-area record for a tool tip: its first 63
// characters in the local 8-bit encoding, ending with a zero byte and zero-filled
// behind it. Characters that would not fit completely into the 63 bytes before
// the terminator are left out, so a multi-byte character is never cut. A null or
// empty tool tip gives an all-zero field.
std::array<char, platform::NotifyIconRecord::TipCapacity> encodeTip(const QString& toolTip);

} // namespace quor::tray
