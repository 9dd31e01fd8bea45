#include "windows/MenuNavigator.h"

#include "windows/NavigatorButtons.h"

#include "platform/TextCut.h"

#include <QAction>
#include <QBitmap>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstring>

#include "resources/navigator_skin.xpm"
#include "resources/navigator_sprites.xpm"
#include "resources/tray_icon.xpm"

using quor::windows::buttonAt;
using quor::windows::buttonNamed;
using quor::windows::navigatorButtons;
using quor::windows::withinRect;

namespace {

constexpr QRgb outsideColour = qRgb(255, 0, 255);
constexpr QPoint titleBaseline(95, 45);
// The skin's title panel runs from x 90 to 218; the text keeps 5 pixels off each side.
constexpr int titleWidth = 118;
constexpr QColor titleColour(0, 0, 100);

} // namespace

MenuNavigator::MenuNavigator(quor::windows::DesktopTraits desktop) : desktop_(desktop), skin_(navigator_skin_xpm)
{
    setWindowTitle(QCoreApplication::translate("QWidget", "Quor Menu Navigator"));
    setWindowIcon(QPixmap(tray_icon_xpm));
    setMouseTracking(true);
    // The skin covers every pixel of the shape.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    if (!desktop_.maskShapesDrawing) {
        // The compositor shows every pixel of the surface: the outside of the
        // shape is drawn clear, and no title bar is drawn around it.
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowFlag(Qt::FramelessWindowHint);
    }
    move(200, 200);
    setFixedSize(skin_.size());
    buildShapeMask();
}

MenuNavigator::~MenuNavigator() = default;

// The sheet of hovered and pressed buttons is wanted only once the pointer
// comes over the window, which may never happen while a movie plays.
void MenuNavigator::loadSprites()
{
    if (sprites_.isNull()) {
        sprites_ = QPixmap(navigator_sprites_xpm);
        spriteImage_ = sprites_.toImage();
    }
}

void MenuNavigator::buildShapeMask()
{
    // Every pixel of the skin that is not the outside colour belongs to the
    // shape: Qt::MaskInColor leaves the pixels of that colour out.
    const QBitmap shape = skin_.createMaskFromColor(QColor::fromRgb(outsideColour), Qt::MaskInColor);
    setMask(shape);
    face_ = skin_;
    if (!desktop_.maskShapesDrawing)
        face_.setMask(shape);
}

void MenuNavigator::setPopupMenu(QMenu* menu, QAction* navigatorEntry)
{
    popup_ = menu;
    navigatorEntry_ = navigatorEntry;
}

void MenuNavigator::setCommandSink(CommandSink sink)
{
    sink_ = std::move(sink);
}

void MenuNavigator::clearCommandSink()
{
    sink_ = nullptr;
}

void MenuNavigator::setTitle(const QString& title)
{
    title_ = title;
}

QString MenuNavigator::shownTitle() const
{
    // A character outside the basic plane is kept whole or left out, never halved.
    const std::u16string_view units(QStringView(title_).utf16(), static_cast<std::size_t>(title_.size()));
    const auto whole = [&units](qsizetype cut) {
        return static_cast<qsizetype>(quor::platform::utf16CutLength(units, static_cast<std::size_t>(cut)));
    };
    const QFontMetrics metrics(font());
    if (title_.size() <= titleLength && metrics.horizontalAdvance(title_) <= titleWidth)
        return title_;
    // At most titleLength characters, and fewer when the font would run them
    // past the panel, so that the "..." is seen.
    const QString more = QStringLiteral("...");
    qsizetype cut = whole(std::min<qsizetype>(title_.size(), titleLength));
    while (cut > 0 && metrics.horizontalAdvance(title_.left(cut) + more) > titleWidth)
        cut = whole(cut - 1);
    return title_.left(cut) + more;
}

void MenuNavigator::setStaysOnTop(bool onTop)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flags takes a shown window off the screen; put it back as it was.
    const bool shown = !isHidden();
    const Qt::WindowStates states = windowState();
    const QPoint place = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    move(place);
    if (shown) {
        setWindowState(states);
        show();
    }
}

const char* MenuNavigator::activeButton() const
{
    return active_ < 0 ? nullptr : navigatorButtons()[static_cast<std::size_t>(active_)].name;
}

MenuNavigator::ButtonState MenuNavigator::buttonState(const char* name) const
{
    const int index = buttonNamed(name);
    return index < 0 ? ButtonState::Normal : states_[static_cast<std::size_t>(index)];
}

void MenuNavigator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The face replaces what the window held, its clear pixels included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, face_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (active_ >= 0) {
        const auto& button = navigatorButtons()[static_cast<std::size_t>(active_)];
        const ButtonState state = states_[static_cast<std::size_t>(active_)];
        if (state != ButtonState::Normal) {
            const QPoint origin = state == ButtonState::Hover ? button.hover : button.pressed;
            painter.drawPixmap(button.rect.topLeft(), sprites_, QRect(origin, button.rect.size()));
        }
    }
    if (!title_.isEmpty()) {
        painter.setPen(titleColour);
        painter.setFont(font());
        painter.drawText(titleBaseline, shownTitle());
    }
}

void MenuNavigator::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        // The pressed point stays under the cursor; pos() is the frame's origin.
        const QPoint frameOffset = pos() - geometry().topLeft();
        move(event->globalPosition().toPoint() - pressPoint_ + frameOffset);
        return;
    }
    loadSprites();
    const int hit = buttonAt(event->position().toPoint(), spriteImage_);
    if (hit >= 0 && states_[static_cast<std::size_t>(hit)] == ButtonState::Normal)
        states_[static_cast<std::size_t>(hit)] = ButtonState::Hover;
    if (hit != active_) {
        active_ = hit;
        update();
    }
}

void MenuNavigator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    const QPoint point = event->position().toPoint();
    if (active_ < 0) {
        // A window that cannot place itself asks the compositor to move it
        // with the pointer; where it will not, the drag moves it by hand.
        if (!desktop_.windowsPlaceThemselves && windowHandle() != nullptr && windowHandle()->startSystemMove())
            return;
        dragging_ = true;
        pressPoint_ = point;
        return;
    }
    auto& state = states_[static_cast<std::size_t>(active_)];
    if (withinRect(navigatorButtons()[static_cast<std::size_t>(active_)], point)) {
        state = ButtonState::Pressed;
    } else {
        state = ButtonState::Normal;
        active_ = -1;
    }
    update();
}

void MenuNavigator::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() == Qt::RightButton) {
        popUpMenu(global);
        return;
    }
    if (active_ >= 0 && states_[static_cast<std::size_t>(active_)] == ButtonState::Pressed) {
        // The action may hide the window; the states are settled all the same.
        const int button = active_;
        perform(button, global);
        states_[static_cast<std::size_t>(button)] = ButtonState::Hover;
    }
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (static_cast<int>(i) != active_)
            states_[i] = ButtonState::Normal;
    }
    dragging_ = false;
    update();
}

void MenuNavigator::perform(int button, QPoint globalPosition)
{
    const char* name = navigatorButtons()[static_cast<std::size_t>(button)].name;
    if (std::strcmp(name, "MINIMIZE") == 0) {
        showMinimized();
    } else if (std::strcmp(name, "CLOSE") == 0) {
        hide();
        if (popup_ && navigatorEntry_)
            navigatorEntry_->setChecked(false);
    } else if (std::strcmp(name, "MENU") == 0) {
        popUpMenu(globalPosition);
    } else if (sink_) {
        // OK sends "SELECT"; the direction buttons send their own names.
        sink_(std::strcmp(name, "OK") == 0 ? QStringLiteral("SELECT") : QString::fromLatin1(name));
    }
}

void MenuNavigator::popUpMenu(QPoint globalPosition)
{
    if (popup_)
        popup_->popup(globalPosition);
}
