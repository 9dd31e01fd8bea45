#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>

class QMenu;

// The shell's notification area: the place where a program without a main window
// keeps its icon. A program adds an icon for one of its windows, modifies it and
// deletes it again; the shell reports mouse actions on the icon back to that window
// and announces "TaskbarCreated" when its task bar was re-created (the icons have
// to be added again then).
namespace quor::platform {

using NotifyWindowId = quintptr;
// Native icon and bitmap handles; 0 is "no handle".
using NativeIconHandle = std::uintptr_t;
using NativeBitmapHandle = std::uintptr_t;

// Which fields of a NotifyIconRecord are valid.
enum NotifyIconFlag : std::uint32_t {
    NotifyMessage = 0x1,
    NotifyIcon = 0x2,
    NotifyTip = 0x4,
};

// The mouse actions the shell reports with the callback message.
enum class NotifyAction : std::uint32_t {
    ContextMenu = 0x7B,
    MouseMove = 0x200,
    LeftButtonDown = 0x201,
    LeftButtonUp = 0x202,
    LeftButtonDoubleClick = 0x203,
    RightButtonDown = 0x204,
    RightButtonUp = 0x205,
    RightButtonDoubleClick = 0x206,
    MiddleButtonDown = 0x207,
    MiddleButtonUp = 0x208,
    MiddleButtonDoubleClick = 0x209,
};

// One icon of the notification area. For a delete only the window is set.
struct NotifyIconRecord {
    static constexpr int TipCapacity = 64;

    NotifyWindowId window = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    NativeIconHandle icon = 0;
    // Text in the local 8-bit encoding, terminated by a zero byte.
    std::array<char, TipCapacity> tip{};

    friend bool operator==(const NotifyIconRecord&, const NotifyIconRecord&) = default;
};

class NotificationArea : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~NotificationArea() override = default;

    // The shell's add, modify and delete operations; true when the shell took it.
    virtual bool addIcon(const NotifyIconRecord& record) = 0;
    virtual bool modifyIcon(const NotifyIconRecord& record) = 0;
    virtual bool deleteIcon(const NotifyIconRecord& record) = 0;

    // A monochrome bitmap of size.width() by size.height(), one bit per pixel,
    // most significant bit first, each row padded to a multiple of 16 bits.
    // Returns 0 when the bits do not fill the bitmap. The caller deletes it.
    virtual NativeBitmapHandle createMaskBitmap(QSize size, const QByteArray& rows) = 0;
    virtual bool deleteMaskBitmap(NativeBitmapHandle bitmap) = 0;

    // An icon from its colour picture and its AND mask (a bit of 1 leaves the
    // screen pixel as it is, so it marks a transparent pixel). The icon does not
    // take the mask over; the caller destroys the icon and deletes the mask.
    virtual NativeIconHandle createIcon(const QImage& colour, NativeBitmapHandle andMask) = 0;
    virtual bool destroyIcon(NativeIconHandle icon) = 0;

    // Hands the menu of the added icon of `window` to the shell (not owned; null
    // takes it back). A shell that shows an icon's menu itself, where and when
    // it wants, answers true: the program then leaves the menu to it. A shell
    // that only reports the mouse actions answers false and the program pops
    // the menu up itself; so does this default.
    virtual bool setIconMenu(NotifyWindowId window, QMenu* menu);

    // Whether the program may pop a menu up at the pointer by itself, where no
    // window of its own is under the pointer (a click on the icon). X11 lets it;
    // a Wayland compositor places popups only next to a surface of the program.
    // This default: it may.
    virtual bool popsUpMenusAtPointer() const;

    // Where the added icon of `window` is on the screen (global coordinates);
    // empty where the shell does not say (this default).
    virtual QRect iconGeometry(NotifyWindowId window) const;

signals:
    // The shell sends `message` (the callback message of the icon's record) to
    // `window` with the mouse action (a NotifyAction, or another code).
    void notified(quor::platform::NotifyWindowId window, std::uint32_t message, std::uint32_t action);
    // The broadcast "TaskbarCreated": the shell's icons have to be added again.
    void taskbarCreated();
};

inline bool NotificationArea::setIconMenu(NotifyWindowId /*window*/, QMenu* /*menu*/)
{
    return false;
}

inline bool NotificationArea::popsUpMenusAtPointer() const
{
    return true;
}

inline QRect NotificationArea::iconGeometry(NotifyWindowId /*window*/) const
{
    return {};
}

} // namespace quor::platform
