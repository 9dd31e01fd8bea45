/*
 * Finds a remote-control button by name or by cursor position in one fixed table. Both lookups
 * return a table index or -1, so the table's order links the results to navigatorButtons(). A
 * position must pass the rectangle test and then, where the button has one, the hit shape read
 * from the sprite sheet.
 */
#include "windows/NavigatorButtons.h"

#include <QImage>

#include <array>
#include <cstring>

namespace quor::windows {

namespace {

// Order matters where rectangles overlap: (25, 25) lies in both UP and LEFT, so UP's shape is
// tried first and LEFT gets the point only if that pixel is black.
const std::array<NavigatorButton, 8> kButtons{{
    {"MINIMIZE", QRect(186, 6, 14, 13), QPoint(0, 0), QPoint(14, 0), std::nullopt},
    {"CLOSE", QRect(203, 6, 14, 13), QPoint(28, 0), QPoint(30, 13), std::nullopt},
    {"MENU", QRect(72, 64, 15, 15), QPoint(0, 13), QPoint(15, 13), std::nullopt},
    {"OK", QRect(30, 30, 25, 25), QPoint(0, 28), QPoint(25, 28), std::nullopt},
    {"UP", QRect(19, 7, 47, 22), QPoint(91, 0), QPoint(44, 0), QPoint(96, 70)},
    {"LEFT", QRect(7, 19, 22, 47), QPoint(50, 22), QPoint(72, 22), QPoint(144, 48)},
    {"RIGHT", QRect(56, 19, 22, 47), QPoint(94, 22), QPoint(116, 22), QPoint(139, 0)},
    {"DOWN", QRect(19, 56, 47, 22), QPoint(0, 53), QPoint(0, 75), QPoint(48, 70)},
}};

bool shapeAllows(const NavigatorButton& button, QPoint point, const QImage& sprites)
{
    if (!button.hitShape)
        return true;
    // Carries the offset within the button over to its shape: (20, 10) on UP is offset (1, 3),
    // giving sheet pixel (97, 73).
    const QPoint pixel = *button.hitShape + (point - button.rect.topLeft());
    // The inclusive edge reaches one pixel past the shape; off the sheet counts as black.
    return sprites.valid(pixel) && (sprites.pixel(pixel) & RGB_MASK) != 0;
}

} // namespace

std::span<const NavigatorButton> navigatorButtons()
{
    return kButtons;
}

int buttonNamed(const char* name)
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        // Compares case-sensitively; name must not be null.
        if (std::strcmp(kButtons[i].name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool withinRect(const NavigatorButton& button, QPoint point)
{
    // QRect::right() would be x + width - 1, so the sum is spelled out: MINIMIZE accepts x from
    // 186 to 200.
    const QRect& rect = button.rect;
    return point.x() >= rect.x() && point.x() <= rect.x() + rect.width() && point.y() >= rect.y() &&
           point.y() <= rect.y() + rect.height();
}

int buttonAt(QPoint point, const QImage& sprites)
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const NavigatorButton& button = kButtons[i];
        if (withinRect(button, point) && shapeAllows(button, point, sprites))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace quor::windows
