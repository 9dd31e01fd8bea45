// The menu navigator driven with mouse events as the window system delivers
// them: hover, press, release, drag, and what each button does.

#include "windows/MenuNavigator.h"

#include "resources/navigator_skin.xpm"
#include "resources/navigator_sprites.xpm"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

// Drives a MenuNavigator window through synthetic mouse events and checks what comes out: command
// words, button states, window position and painted pixels. Most tests share one navigator, built
// and shown by init(), whose command sink appends to words_; a test can therefore compare the
// whole list of words sent so far. Tests that depend on the desktop build their own navigator from
// one of two fixed DesktopTraits values instead. Those values also travel through test data
// columns, which is why the type is declared to Qt's meta type system here, at global scope and
// ahead of its use.
Q_DECLARE_METATYPE(quor::windows::DesktopTraits)

namespace {

const QPoint titleArea(150, 70); // skin, but no button
// Centre of the OK button, whose 25 by 25 pixel square starts at (30, 30) and so covers 30 to 54
// in both directions.
const QPoint centreOk(42, 42);

// Delivers one event synchronously, so its effects can be checked as soon as the call returns. The
// global position is worked out from where the widget stands at that moment, so a window that has
// moved gets matching coordinates.
void send(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons down after the event: a press includes its own button, a release no
    // longer does. Moves sent here also report no button held, so tests that drag build their own
    // move event.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(local), QPointF(widget.mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void moveTo(QWidget& widget, QPoint local)
{
    send(widget, QEvent::MouseMove, local);
}

// The move comes first so that the button under the point is already hovered when the press
// arrives, as with a real mouse.
void click(QWidget& widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    moveTo(widget, local);
    send(widget, QEvent::MouseButtonPress, local, button);
    send(widget, QEvent::MouseButtonRelease, local, button);
}

using quor::windows::DesktopTraits;

// Naming the platform makes both ways of handling the desktop testable on whatever platform the
// test runs on. Both constants are initialised before main() creates the QApplication, so
// forPlatform() has to work without one.
const DesktopTraits placing = DesktopTraits::forPlatform(u"xcb");
const DesktopTraits compositing = DesktopTraits::forPlatform(u"wayland");

// What the window system shows of the window when the mask does not cut the
// drawing: every pixel the navigator paints, over a clear surface.
QImage drawnSurface(MenuNavigator& navigator)
{
    // Starts from full transparency, so a pixel the navigator leaves unpainted can be told from
    // one painted in black.
    QImage surface(navigator.size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    // DrawWindowBackground is left out on purpose: the widget's background would fill the clear
    // pixels. IgnoreMask lets drawing outside the mask reach the image, where it would otherwise
    // be clipped away.
    navigator.render(&surface, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    // Undoes the premultiplied alpha so that pixels compare directly with skin and sprite images
    // in the same format.
    return surface.convertToFormat(QImage::Format_ARGB32);
}

QString active(const MenuNavigator& navigator)
{
    // A null name means no button is active; it becomes a null QString, which compares equal to an
    // empty one.
    const char* name = navigator.activeButton();
    return name == nullptr ? QString() : QString::fromLatin1(name);
}

} // namespace

// Qt Test runs the private slots as tests, apart from init() and cleanup(), which surround each
// test or data row, and the slots ending in _data, which supply rows to the test of the same name.
class MenuNavigatorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MenuNavigator> navigator_;
    // Words received through the sink, in order of arrival; repeated words would show up as extra
    // entries.
    QStringList words_;

private slots:
    void init()
    {
        words_.clear();
        navigator_ = std::make_unique<MenuNavigator>();
        // The lambda captures this, which is sound because the test object outlives the navigator
        // that cleanup() destroys.
        navigator_->setCommandSink([this](const QString& word) { words_ << word; });
        navigator_->show();
        // Rendering, mapping to global coordinates and window state need a window that is really
        // up. If this check fails, Qt Test skips the test body.
        QVERIFY(QTest::qWaitForWindowExposed(navigator_.get()));
    }

    void cleanup() { navigator_.reset(); }

    void startsHiddenAt200WithTheSkinSize()
    {
        // The shared navigator is already shown, so the state right after construction needs a
        // second one.
        MenuNavigator fresh;
        QVERIFY(fresh.isHidden());
        QCOMPARE(fresh.pos(), QPoint(200, 200));
        QCOMPARE(fresh.size(), QSize(224, 85));
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Quor Menu Navigator"));
    }

    // Everything but the magenta surround belongs to the window.
    void maskFollowsTheSkin()
    {
        const QImage skin = QPixmap(navigator_skin_xpm).toImage().convertToFormat(QImage::Format_RGB32);
        const QRegion mask = navigator_->mask();
        int inside = 0;
        for (int y = 0; y < skin.height(); ++y) {
            for (int x = 0; x < skin.width(); ++x) {
                // The mask macro drops the alpha byte, leaving the comparison to red, green and
                // blue alone.
                const bool magenta = (skin.pixel(x, y) & RGB_MASK) == (qRgb(255, 0, 255) & RGB_MASK);
                QCOMPARE(mask.contains(QPoint(x, y)), !magenta);
                inside += magenta ? 0 : 1;
            }
        }
        // Guards against a skin that is all magenta or has none, for which the loop would pass
        // without showing that the mask cuts anything.
        QVERIFY(inside > 0 && inside < skin.width() * skin.height());
    }

    // Where UP and LEFT overlap the shapes decide; the list order only breaks a tie.
    void hoverFollowsTheShapes()
    {
        // This point and the next, (20, 25), mirror each other across the diagonal between the two
        // buttons. If list order alone decided, both would give the same button.
        moveTo(*navigator_, QPoint(25, 20));
        QCOMPARE(active(*navigator_), QStringLiteral("UP"));
        moveTo(*navigator_, QPoint(20, 25));
        QCOMPARE(active(*navigator_), QStringLiteral("LEFT"));
        // Leaving a button clears the active one but leaves the states alone.
        QCOMPARE(navigator_->buttonState("UP"), MenuNavigator::ButtonState::Hover);
        // A point over no button: the active name goes, yet LEFT keeps its hover state until a
        // release settles it.
        moveTo(*navigator_, titleArea);
        QCOMPARE(active(*navigator_), QString());
        QCOMPARE(navigator_->buttonState("LEFT"), MenuNavigator::ButtonState::Hover);
        // The end of a release settles every button that is not active.
        click(*navigator_, titleArea);
        QCOMPARE(navigator_->buttonState("UP"), MenuNavigator::ButtonState::Normal);
        QCOMPARE(navigator_->buttonState("LEFT"), MenuNavigator::ButtonState::Normal);
    }

    // A hovered button is drawn from the sprite sheet over the skin, and
    // nothing else of the window changes.
    void hoverDrawsTheButtonFromTheSprites()
    {
        const QImage before = navigator_->grab().toImage();
        moveTo(*navigator_, centreOk);
        QCOMPARE(active(*navigator_), QStringLiteral("OK"));
        const QImage hovered = navigator_->grab().toImage();
        const QRect ok(30, 30, 25, 25);
        // The picture of the hovered OK button sits at (0, 28) in the sprite sheet and has the
        // button's own size.
        const QImage sprite = QPixmap(navigator_sprites_xpm).toImage().copy(QRect(QPoint(0, 28), ok.size()));
        QCOMPARE(hovered.copy(ok).convertToFormat(QImage::Format_RGB32), sprite.convertToFormat(QImage::Format_RGB32));
        // The strips compared are rows 0 to 29, above OK, and columns 55 to 223, to its right: 55
        // + 169 = 224, the skin's width.
        QCOMPARE(hovered.copy(0, 0, 224, 30), before.copy(0, 0, 224, 30));
        QCOMPARE(hovered.copy(55, 0, 169, 85), before.copy(55, 0, 169, 85));
    }

    void dragKeepsThePressedPointUnderTheCursor()
    {
        navigator_->move(300, 300);
        moveTo(*navigator_, titleArea);
        // With the window at (300, 300) the grabbed point is (450, 370) on the screen. It has to
        // be taken before the drag, since the mapping follows the window.
        const QPoint grabbed = navigator_->mapToGlobal(titleArea);
        send(*navigator_, QEvent::MouseButtonPress, titleArea);
        QVERIFY(navigator_->isDragging());

        const QPoint cursor = grabbed + QPoint(40, -25);
        // Built by hand because send() would report no held button and derive the global position
        // from the local one. Here the left button is down and the global position is ahead of the
        // window.
        QMouseEvent drag(QEvent::MouseMove, QPointF(titleArea), QPointF(cursor), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(navigator_.get(), &drag);
        // The cursor is at (490, 345); taking off the grabbed offset (150, 70) gives (340, 275).
        QCOMPARE(navigator_->pos(), QPoint(340, 275));
        QCOMPARE(navigator_->mapFromGlobal(cursor), titleArea);

        send(*navigator_, QEvent::MouseButtonRelease, navigator_->mapFromGlobal(cursor));
        QVERIFY(!navigator_->isDragging());
        // Checks that the release really ended the drag. Local (5, 5) is (345, 280) on the screen,
        // so a drag still holding offset (150, 70) would pull the window to (195, 210).
        moveTo(*navigator_, QPoint(5, 5));
        QCOMPARE(navigator_->pos(), QPoint(340, 275));
    }

    void releaseCountsOnlyOverThePressedButton()
    {
        moveTo(*navigator_, centreOk);
        send(*navigator_, QEvent::MouseButtonPress, centreOk);
        QCOMPARE(navigator_->buttonState("OK"), MenuNavigator::ButtonState::Pressed);
        // This move reports no held button, so what was pressed has to be remembered from the
        // press event.
        moveTo(*navigator_, titleArea);
        send(*navigator_, QEvent::MouseButtonRelease, titleArea);
        QVERIFY(words_.isEmpty());
        QCOMPARE(navigator_->buttonState("OK"), MenuNavigator::ButtonState::Normal);

        // Off the button and back on before the release: it counts.
        moveTo(*navigator_, centreOk);
        send(*navigator_, QEvent::MouseButtonPress, centreOk);
        moveTo(*navigator_, titleArea);
        moveTo(*navigator_, centreOk);
        send(*navigator_, QEvent::MouseButtonRelease, centreOk);
        // Comparing the whole list shows two things at once: the abandoned first press added
        // nothing, and the second sent its word exactly once. The word for OK is SELECT, not the
        // button's name.
        QCOMPARE(words_, QStringList{QStringLiteral("SELECT")});
        // The cursor is still over the button, so it goes back to hover instead of normal.
        QCOMPARE(navigator_->buttonState("OK"), MenuNavigator::ButtonState::Hover);
    }

    void buttonsSendTheirWords_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("word");
        QTest::newRow("UP") << QPoint(42, 17) << "UP";
        QTest::newRow("DOWN") << QPoint(42, 66) << "DOWN";
        QTest::newRow("LEFT") << QPoint(17, 42) << "LEFT";
        QTest::newRow("RIGHT") << QPoint(66, 42) << "RIGHT";
        QTest::newRow("OK") << centreOk << "SELECT";
        // An empty word stands for no word at all; the test turns it into an empty list.
        QTest::newRow("MENU sends nothing") << QPoint(79, 71) << "";
    }

    void buttonsSendTheirWords()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, word);
        click(*navigator_, point);
        // Exactly one word per click: sending on both press and release would give two and fail
        // here.
        QCOMPARE(words_, word.isEmpty() ? QStringList() : QStringList{word});

        // Without a receiver the buttons only change their pictures.
        navigator_->clearCommandSink();
        click(*navigator_, point);
        // The count stays where the first click left it, so the second click reached no receiver.
        QCOMPARE(words_.size(), word.isEmpty() ? 0 : 1);
        QVERIFY(navigator_->activeButton() != nullptr);
    }

    void closeUnchecksTheMenuEntryAndMinimizeDoesNot()
    {
        QMenu menu;
        QAction* entry = menu.addAction(QStringLiteral("Quor Menu Navigator"));
        entry->setCheckable(true);
        // Starting checked makes the later unchecking visible, and shows that minimizing leaves
        // the tick alone.
        entry->setChecked(true);
        navigator_->setPopupMenu(&menu, entry);

        click(*navigator_, QPoint(193, 12)); // MINIMIZE
        QVERIFY(navigator_->isMinimized());
        // Qt does not count a minimized window as hidden, which is what separates MINIMIZE from
        // CLOSE here.
        QVERIFY(!navigator_->isHidden());
        QVERIFY(entry->isChecked());

        // Brings the window back to its normal state before the next click is aimed at CLOSE.
        navigator_->showNormal();
        click(*navigator_, QPoint(210, 12)); // CLOSE
        QVERIFY(navigator_->isHidden());
        QVERIFY(!entry->isChecked());
    }

    void menuButtonAndRightButtonPopUpTheMenu()
    {
        click(*navigator_, QPoint(79, 71)); // no menu set: nothing to show
        click(*navigator_, titleArea, Qt::RightButton);

        QMenu menu;
        menu.addAction(QStringLiteral("entry"));
        // A null entry is allowed: the menu then opens without any item to keep in step with the
        // window.
        navigator_->setPopupMenu(&menu, nullptr);
        click(*navigator_, QPoint(79, 71));
        // The menu must still be open once click() has returned, so the navigator has to open it
        // without waiting for a choice.
        QVERIFY(menu.isVisible());
        // Closed again so that the next visibility check can be met only by the right click.
        menu.hide();

        click(*navigator_, titleArea, Qt::RightButton);
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.pos(), navigator_->mapToGlobal(titleArea));
        QVERIFY(!navigator_->isDragging()); // the right button never drags
        menu.hide();
    }

    void titleIsCutAfterTwentyCharacters_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("20 characters") << "Twenty characters ok"
                                       << "Twenty characters ok";
        QTest::newRow("25 characters") << "The Quiet Harbour, Part 2"
                                       << "The Quiet Harbour, P...";
        // Each group is 6 characters with its inner space, so three groups and two separators make
        // 20. The text takes 50 bytes in UTF-8, so a limit counted in bytes would cut it wrongly.
        QTest::newRow("Korean, 20") << QString::fromUtf8("바다의 노래 바다의 노래 바다의 노래")
                                    << QString::fromUtf8("바다의 노래 바다의 노래 바다의 노래");
        // 19 letters and a character above U+FFFF as the 20th and 21st code units.
        QTest::newRow("pair at the cut") << QString::fromUtf8("Nineteen characters\U0001F3AC!")
                                         << QString::fromUtf8("Nineteen characters...");
    }

    void titleIsCutAfterTwentyCharacters()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        // A font small enough for twenty characters to fit the display.
        QFont small = navigator_->font();
        small.setPixelSize(4);
        // Set before the title, so the small font applies whether the navigator measures when the
        // title is set or when it is read.
        navigator_->setFont(small);
        navigator_->setTitle(title);
        QCOMPARE(navigator_->shownTitle(), shown);
    }

    void titleIsCutToTheDisplayInTheDefaultFont_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("25 characters") << "The Quiet Harbour, Part 2";
        // Exactly 20 letters: the character limit leaves this title whole, so any cut comes from
        // its width.
        QTest::newRow("20 wide letters") << "WWWWWWWWWWWWWWWWWWWW";
        // Nine letters and five surrogate pairs are 19 code units, below the character limit. The
        // width limit must therefore find a cut among the pairs without splitting one.
        QTest::newRow("pairs") << QString::fromUtf8("MMMMMMMMM\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC");
    }

    // The title panel of the skin leaves 118 pixels from the baseline's start.
    void titleIsCutToTheDisplayInTheDefaultFont()
    {
        QFETCH(QString, title);
        const QFontMetrics metrics(navigator_->font());
        // A precondition on the test machine's font: the title cut to twenty characters must be
        // too wide, otherwise the width limit would have nothing to do and the checks below would
        // prove nothing.
        QVERIFY2(metrics.horizontalAdvance(title.left(20) + "...") > 118, "the font is narrow enough for twenty");
        navigator_->setTitle(title);
        const QString shown = navigator_->shownTitle();
        QVERIFY2(shown.endsWith(QStringLiteral("...")), qPrintable(shown));
        const QString kept = shown.chopped(3);
        QVERIFY(title.startsWith(kept));
        // A high surrogate at the end would be half of a pair. An empty rest is allowed, because a
        // wide font may leave room for the dots alone.
        QVERIFY(kept.isEmpty() || !kept.back().isHighSurrogate());
        QVERIFY(metrics.horizontalAdvance(shown) <= 118);
        // Not cut shorter than the display needs.
        const qsizetype next = title.at(kept.size()).isHighSurrogate() ? 2 : 1;
        // Together with the previous width check this pins the cut exactly: one more character,
        // counted as two code units if it is a pair, would no longer fit.
        QVERIFY(metrics.horizontalAdvance(title.left(kept.size() + next) + "...") > 118);
    }

    void titleIsPaintedInTheDisplay()
    {
        // Taken while no title has been set, so it serves as the empty display for the later
        // comparisons.
        const QImage before = navigator_->grab().toImage();
        navigator_->setTitle(QStringLiteral("Harbour"));
        const QImage after = navigator_->grab().toImage();
        const QRect display(95, 30, 100, 20);
        QVERIFY(before.copy(display) != after.copy(display));
        // The left 90 columns, which hold the direction buttons, must not change when a title is
        // painted.
        QCOMPARE(before.copy(0, 0, 90, 85), after.copy(0, 0, 90, 85));
        // A long title stays inside the panel, "..." included.
        navigator_->setTitle(QStringLiteral("The Quiet Harbour, Part 2"));
        const QImage cut = navigator_->grab().toImage();
        // Columns 214 to 223, the last ten of the window, right of the title panel.
        const QRect beyond(214, 28, 10, 28);
        QCOMPARE(cut.copy(beyond), before.copy(beyond));
        // Columns 180 to 213 end where the untouched strip begins. A change there shows that the
        // long title really runs to the right end of the panel, so the previous check is not met
        // by a short text.
        QVERIFY(cut.copy(QRect(180, 30, 34, 20)) != before.copy(QRect(180, 30, 34, 20)));
    }

    void surfaceOutsideTheShape_data()
    {
        QTest::addColumn<DesktopTraits>("desktop");
        QTest::addColumn<bool>("translucent");
        QTest::newRow("mask shapes the drawing: the skin as it is") << placing << false;
        QTest::newRow("compositor shows all: clear outside") << compositing << true;
    }

    // Inside the shape the skin is drawn opaque either way; outside it the
    // skin's own colour is kept where the mask hides it, and made clear where
    // the compositor would show it.
    void surfaceOutsideTheShape()
    {
        QFETCH(DesktopTraits, desktop);
        QFETCH(bool, translucent);
        // The traits are given to the constructor, so the shared navigator cannot be used for
        // these rows.
        MenuNavigator navigator(desktop);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        // Alpha is asked for only where the clear pixels would be seen. The window handle is
        // available because the navigator has been shown.
        QCOMPARE(navigator.windowHandle()->requestedFormat().hasAlpha(), translucent);

        const QImage skin = QPixmap(navigator_skin_xpm).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = drawnSurface(navigator);
        const QRegion shape = navigator.mask();
        for (int y = 0; y < skin.height(); ++y) {
            for (int x = 0; x < skin.width(); ++x) {
                const QPoint at(x, y);
                // With translucency, pixels outside the mask must be fully clear; in the other
                // cases the skin's own pixel is expected, the magenta surround included.
                const QRgb expected = translucent && !shape.contains(at) ? qRgba(0, 0, 0, 0) : skin.pixel(at);
                QVERIFY2(drawn.pixel(at) == expected, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
            }
        }
        // The hovered buttons are drawn over the skin all the same.
        moveTo(navigator, centreOk);
        const QImage sprite = QPixmap(navigator_sprites_xpm).toImage().copy(QRect(0, 28, 25, 25));
        QCOMPARE(drawnSurface(navigator).copy(QRect(30, 30, 25, 25)), sprite.convertToFormat(QImage::Format_ARGB32));
    }

    void titleBarAndStaysOnTop_data()
    {
        QTest::addColumn<DesktopTraits>("desktop");
        QTest::addColumn<Qt::WindowType>("type");
        QTest::newRow("X11: a tool window, no frame of the window manager") << placing << Qt::Tool;
        QTest::newRow("Wayland: no title bar drawn by the window") << compositing << Qt::Window;
    }

    // No title bar over the skin, neither from a window manager nor drawn by
    // the window itself, also after it moved in and out of the topmost band.
    void titleBarAndStaysOnTop()
    {
        QFETCH(DesktopTraits, desktop);
        QFETCH(Qt::WindowType, type);
        MenuNavigator navigator(desktop);
        // Going on and off again covers both changes of flags. Replacing the flags instead of
        // altering one could lose the frameless hint or the window type, so both are checked in
        // every round.
        for (const bool onTop : {false, true, false}) {
            navigator.setStaysOnTop(onTop);
            QCOMPARE(navigator.windowType(), type);
            QVERIFY(navigator.windowFlags().testFlag(Qt::FramelessWindowHint));
            QCOMPARE(navigator.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        }
    }

    // Where the compositor will not move the window (as here, offscreen), the
    // drag moves it by hand.
    void dragWithoutTheCompositorsMoveMovesByHand()
    {
        MenuNavigator navigator(compositing);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        // Makes sure the fallback is what gets tested: were the system to take over the move, the
        // position check at the end would say nothing about moving by hand.
        QVERIFY(!navigator.windowHandle()->startSystemMove());
        // Read instead of assumed, so the final check measures just the shift of (12, 7).
        const QPoint start = navigator.pos();
        moveTo(navigator, titleArea);
        send(navigator, QEvent::MouseButtonPress, titleArea);
        QVERIFY(navigator.isDragging());
        const QPoint cursor = navigator.mapToGlobal(titleArea) + QPoint(12, 7);
        QMouseEvent drag(QEvent::MouseMove, QPointF(titleArea), QPointF(cursor), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&navigator, &drag);
        QCOMPARE(navigator.pos(), start + QPoint(12, 7));
    }

    void staysOnTopSwitchesInPlace()
    {
        navigator_->move(250, 260);
        // The repeated true covers a call that changes nothing. Qt hides a widget when
        // setWindowFlags() replaces its flags, so visibility, position and size are checked after
        // each switch.
        for (const bool onTop : {false, true, true}) {
            navigator_->setStaysOnTop(onTop);
            QCOMPARE(navigator_->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            QVERIFY(!navigator_->isHidden());
            QCOMPARE(navigator_->pos(), QPoint(250, 260));
            QCOMPARE(navigator_->size(), QSize(224, 85));
        }
        navigator_->hide();
        // The flag was on, so this is a real change made while hidden, and it must not bring the
        // window back.
        navigator_->setStaysOnTop(false);
        QVERIFY(navigator_->isHidden());
    }
};

// Supplies main() with a QApplication, which widgets need. The generated moc file is included
// afterwards because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MenuNavigatorTest)
#include "MenuNavigatorTest.moc"
