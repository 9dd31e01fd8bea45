/*
 * Plays the shell's notification area in memory: what the code under test asks for goes into a
 * call log and into maps of live menus, icons and masks. Native handles are plain numbers from one
 * shared counter, and releasing one erases its map entry, so a second release is counted as a bad
 * handle. The inject methods go the other way and emit the signals a shell would cause.
 */
#include "support/RecordingNotificationArea.h"

#include <algorithm>

namespace quor::test {

bool RecordingNotificationArea::addIcon(const platform::NotifyIconRecord& record)
{
    // Recorded even when no tray is present and the add is answered with false, so a test sees
    // failed attempts as well.
    calls_.push_back({Operation::Add, record});
    callbackMessages_[record.window] = record.callbackMessage;
    return trayPresent_;
}

bool RecordingNotificationArea::modifyIcon(const platform::NotifyIconRecord& record)
{
    calls_.push_back({Operation::Modify, record});
    return true;
}

bool RecordingNotificationArea::deleteIcon(const platform::NotifyIconRecord& record)
{
    calls_.push_back({Operation::Delete, record});
    // The callback message stays, so a mouse action injected after the delete still carries it.
    menus_.erase(record.window);
    return true;
}

bool RecordingNotificationArea::setIconMenu(platform::NotifyWindowId window, QMenu* menu)
{
    // Counted before the refusal, so menuHandOvers() includes menus the shell did not take.
    ++menuHandOvers_;
    if (!showsMenus_) {
        return false;
    }
    menus_[window] = menu;
    return true;
}

QMenu* RecordingNotificationArea::iconMenu(platform::NotifyWindowId window) const
{
    const auto it = menus_.find(window);
    return it == menus_.end() ? nullptr : it->second;
}

platform::NativeBitmapHandle RecordingNotificationArea::createMaskBitmap(QSize size, const QByteArray& rows)
{
    // The counter is raised first, so 0 is never a live handle; a mask, an icon and another mask
    // get 1, 2 and 3.
    masks_.emplace(++lastHandle_, Mask{size, rows});
    peakMasks_ = std::max(peakMasks_, liveMasks());
    return lastHandle_;
}

bool RecordingNotificationArea::deleteMaskBitmap(platform::NativeBitmapHandle bitmap)
{
    if (masks_.erase(bitmap) == 0) {
        ++badHandles_;
        return false;
    }
    return true;
}

platform::NativeIconHandle RecordingNotificationArea::createIcon(const QImage& colour,
                                                                 platform::NativeBitmapHandle andMask)
{
    // The mask must still be alive here, but may be deleted once the icon exists.
    if (!masks_.contains(andMask)) {
        ++badHandles_;
        return 0;
    }
    icons_.emplace(++lastHandle_, Icon{colour, andMask});
    peakIcons_ = std::max(peakIcons_, liveIcons());
    return lastHandle_;
}

bool RecordingNotificationArea::destroyIcon(platform::NativeIconHandle icon)
{
    if (icons_.erase(icon) == 0) {
        ++badHandles_;
        return false;
    }
    return true;
}

const RecordingNotificationArea::Icon* RecordingNotificationArea::icon(platform::NativeIconHandle handle) const
{
    const auto it = icons_.find(handle);
    return it == icons_.end() ? nullptr : &it->second;
}

const RecordingNotificationArea::Mask* RecordingNotificationArea::mask(platform::NativeBitmapHandle handle) const
{
    const auto it = masks_.find(handle);
    return it == masks_.end() ? nullptr : &it->second;
}

void RecordingNotificationArea::injectMouse(platform::NotifyWindowId window, platform::NotifyAction action)
{
    const auto it = callbackMessages_.find(window);
    // A window that never had an icon added reports message 0.
    emit notified(window, it == callbackMessages_.end() ? 0 : it->second, std::uint32_t(action));
}

void RecordingNotificationArea::injectTaskbarCreated()
{
    // The new task bar knows no icons, nor their menus.
    menus_.clear();
    // Emitted after the menus are dropped, so those handed over by a directly connected slot are
    // kept.
    emit taskbarCreated();
}

} // namespace quor::test
