#include "windows/DesktopTraits.h"

#include <QGuiApplication>

namespace quor::windows {

DesktopTraits DesktopTraits::forPlatform(QStringView platformName)
{
    // Every Wayland plug-in ("wayland", "wayland-egl", ...) is named after the
    // protocol; Qt has no public query for what a plug-in can do.
    if (platformName.startsWith(u"wayland", Qt::CaseInsensitive))
        return {.windowsPlaceThemselves = false, .maskShapesDrawing = false, .windowOpacity = false};
    return {};
}

DesktopTraits DesktopTraits::current()
{
    return forPlatform(QGuiApplication::platformName());
}

} // namespace quor::windows
