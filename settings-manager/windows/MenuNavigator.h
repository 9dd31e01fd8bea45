#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "windows/DesktopTraits.h"

#include <array>
#include <functional>

class QAction;
class QMenu;

// The on-screen remote control: a skinned window whose direction and OK
// buttons send navigation words to the player's demultiplexer, whose MENU
// button (and right mouse button) pops up the tray menu, and which shows the
// movie's title. Dragging the skin outside the buttons moves the window.
// On X11 it is an undecorated tool window: a window manager draws no title
// bar over the skin. Where the mask does not cut what is drawn (Wayland), the
// window is translucent outside the shape and frameless, and the compositor
// moves it.
//
// Kept in the global namespace like the other windows of the program.
class MenuNavigator : public QWidget {
public:
    enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2 };

    // Hands a navigation word ("UP", "DOWN", "LEFT", "RIGHT", "SELECT") to the
    // player. The receiver decides whether a player is there to hear it.
    using CommandSink = std::function<void(const QString& word)>;

    static constexpr int titleLength = 20;

    explicit MenuNavigator(quor::windows::DesktopTraits desktop = quor::windows::DesktopTraits::current());
    ~MenuNavigator() override;

    // The main tray menu and its "Quor Menu Navigator" entry; not owned.
    void setPopupMenu(QMenu* menu, QAction* navigatorEntry);
    void setCommandSink(CommandSink sink);
    void clearCommandSink();

    // The caller repaints.
    void setTitle(const QString& title);
    QString title() const { return title_; }
    // The title as painted: at most titleLength characters, then "...", and
    // fewer when they would not fit the skin's title panel in the window's font.
    QString shownTitle() const;

    // Moves the window into or out of the desktop's topmost band, keeping its
    // place, size and whether it is shown or minimised.
    void setStaysOnTop(bool onTop);

    // Name of the button under the cursor, or nullptr.
    const char* activeButton() const;
    ButtonState buttonState(const char* name) const;
    bool isDragging() const { return dragging_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildShapeMask();
    void loadSprites();
    void perform(int button, QPoint globalPosition);
    void popUpMenu(QPoint globalPosition);

    quor::windows::DesktopTraits desktop_;
    QPixmap skin_;
    // The skin as drawn: where the mask does not shape the drawing, the
    // outside colour is made transparent.
    QPixmap face_;
    QPixmap sprites_;
    QImage spriteImage_;
    std::array<ButtonState, 8> states_{};
    int active_ = -1;
    bool dragging_ = false;
    QPoint pressPoint_;
    QPointer<QMenu> popup_;
    QPointer<QAction> navigatorEntry_;
    CommandSink sink_;
    QString title_;
};
