#pragma once

#include <QPoint>
#include <QRect>

#include <optional>
#include <span>

class QImage;

namespace quor::windows {

// One button of the menu navigator: where it sits on the skin and where its
// pictures live in the sprite sheet. Pictures and hit shapes have the size of
// the button's rectangle.
struct NavigatorButton {
    const char* name;               // internal key, also the command word
    QRect rect;                     // widget coordinates on the skin
    QPoint hover;                   // hover picture in the sprite sheet
    QPoint pressed;                 // pressed picture in the sprite sheet
    std::optional<QPoint> hitShape; // black-is-outside mask; none for plain rectangles
};

// The eight buttons in hit-test order.
std::span<const NavigatorButton> navigatorButtons();

// Index into navigatorButtons() of the button with this name, or -1.
int buttonNamed(const char* name);

// Whether point lies on the button's rectangle, its right and bottom edges included.
bool withinRect(const NavigatorButton& button, QPoint point);

// Index into navigatorButtons() of the first button under point, or -1.
// Rectangles include their right and bottom edges; a button with a hit shape
// is hit only where the shape's pixel in sprites is not black.
int buttonAt(QPoint point, const QImage& sprites);

} // namespace quor::windows
