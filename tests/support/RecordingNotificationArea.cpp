#include "support/RecordingNotificationArea.h"

#include <algorithm>

namespace quor::test {

bool RecordingNotificationArea::addIcon(const platform::NotifyIconRecord& record)
{
    m_calls.push_back({Operation::Add, record});
    m_callbackMessages[record.window] = record.callbackMessage;
    return true;
}

bool RecordingNotificationArea::modifyIcon(const platform::NotifyIconRecord& record)
{
    m_calls.push_back({Operation::Modify, record});
    return true;
}

bool RecordingNotificationArea::deleteIcon(const platform::NotifyIconRecord& record)
{
    m_calls.push_back({Operation::Delete, record});
    return true;
}

platform::NativeBitmapHandle RecordingNotificationArea::createMaskBitmap(QSize size, const QByteArray& rows)
{
    m_masks.emplace(++m_lastHandle, Mask{size, rows});
    m_peakMasks = std::max(m_peakMasks, liveMasks());
    return m_lastHandle;
}

bool RecordingNotificationArea::deleteMaskBitmap(platform::NativeBitmapHandle bitmap)
{
    if (m_masks.erase(bitmap) == 0) {
        ++m_badHandles;
        return false;
    }
    return true;
}

platform::NativeIconHandle RecordingNotificationArea::createIcon(const QImage& colour,
                                                                 platform::NativeBitmapHandle andMask)
{
    if (!m_masks.contains(andMask)) {
        ++m_badHandles;
        return 0;
    }
    m_icons.emplace(++m_lastHandle, Icon{colour, andMask});
    m_peakIcons = std::max(m_peakIcons, liveIcons());
    return m_lastHandle;
}

bool RecordingNotificationArea::destroyIcon(platform::NativeIconHandle icon)
{
    if (m_icons.erase(icon) == 0) {
        ++m_badHandles;
        return false;
    }
    return true;
}

const RecordingNotificationArea::Icon* RecordingNotificationArea::icon(platform::NativeIconHandle handle) const
{
    const auto it = m_icons.find(handle);
    return it == m_icons.end() ? nullptr : &it->second;
}

const RecordingNotificationArea::Mask* RecordingNotificationArea::mask(platform::NativeBitmapHandle handle) const
{
    const auto it = m_masks.find(handle);
    return it == m_masks.end() ? nullptr : &it->second;
}

void RecordingNotificationArea::injectMouse(platform::NotifyWindowId window, platform::NotifyAction action)
{
    const auto it = m_callbackMessages.find(window);
    emit notified(window, it == m_callbackMessages.end() ? 0 : it->second, std::uint32_t(action));
}

void RecordingNotificationArea::injectTaskbarCreated()
{
    emit taskbarCreated();
}

} // namespace quor::test
