#pragma once

#include <QStringView>

namespace quor::windows {

// What the desktop lets a top-level window do by itself. X11 (and the
// offscreen platform the tests use) lets it do everything; a Wayland
// compositor keeps placement, the drawn shape and the window's opacity to
// itself, so the windows ask it or do without.
struct DesktopTraits {
    // move() places the window, and a drag can move it by hand.
    bool windowsPlaceThemselves = true;
    // setMask() cuts what is seen as well as where the pointer counts.
    bool maskShapesDrawing = true;
    // setWindowOpacity() fades the window.
    bool windowOpacity = true;

    // The traits of the Qt platform plug-in of that name ("xcb", "wayland-egl", ...).
    static DesktopTraits forPlatform(QStringView platformName);
    // The traits of the platform this process runs on.
    static DesktopTraits current();
};

} // namespace quor::windows
