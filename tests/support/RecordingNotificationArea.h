#pragma once

#include "platform/NotificationArea.h"

#include <map>
#include <vector>

namespace quor::test {

// A notification area that records every add, modify and delete with the record
// it was given, keeps the native icons and masks it handed out (so that leaks and
// double releases show), and lets a test play the shell: report mouse actions and
// announce "TaskbarCreated".
class RecordingNotificationArea final : public platform::NotificationArea {
    Q_OBJECT

public:
    enum class Operation { Add, Modify, Delete };
    struct Call {
        Operation operation;
        platform::NotifyIconRecord record;
    };
    struct Icon {
        QImage colour;
        platform::NativeBitmapHandle mask = 0;
    };
    struct Mask {
        QSize size;
        QByteArray rows;
    };

    using platform::NotificationArea::NotificationArea;

    bool addIcon(const platform::NotifyIconRecord& record) override;
    bool modifyIcon(const platform::NotifyIconRecord& record) override;
    bool deleteIcon(const platform::NotifyIconRecord& record) override;
    platform::NativeBitmapHandle createMaskBitmap(QSize size, const QByteArray& rows) override;
    bool deleteMaskBitmap(platform::NativeBitmapHandle bitmap) override;
    platform::NativeIconHandle createIcon(const QImage& colour, platform::NativeBitmapHandle andMask) override;
    bool destroyIcon(platform::NativeIconHandle icon) override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    int liveIcons() const { return int(icons_.size()); }
    int liveMasks() const { return int(masks_.size()); }
    // The most icons (masks) alive at the same time so far.
    int peakIcons() const { return peakIcons_; }
    int peakMasks() const { return peakMasks_; }
    // Releases of handles that were not alive, and icons made with a dead mask.
    int badHandles() const { return badHandles_; }

    // A live icon or mask; null when the handle is not alive.
    const Icon* icon(platform::NativeIconHandle handle) const;
    const Mask* mask(platform::NativeBitmapHandle handle) const;

    // The shell's side: a mouse action on the icon of `window`, sent with the
    // callback message of the last record added for that window.
    void injectMouse(platform::NotifyWindowId window, platform::NotifyAction action);
    void injectTaskbarCreated();

private:
    std::vector<Call> calls_;
    std::map<platform::NotifyWindowId, std::uint32_t> callbackMessages_;
    std::map<platform::NativeIconHandle, Icon> icons_;
    std::map<platform::NativeBitmapHandle, Mask> masks_;
    std::uintptr_t lastHandle_ = 0;
    int peakIcons_ = 0;
    int peakMasks_ = 0;
    int badHandles_ = 0;
};

} // namespace quor::test
