/*
 * Feeds mouse notifications into a TrayIcon through a recording notification area and checks what
 * comes of them. A notification carries a window id, a message and an action but no position; the
 * icon turns it into one QMouseEvent to itself at the cursor's position, and opens the menu or
 * emits doubleClicked where the action calls for it. An event filter on the icon notes that event.
 * init() builds a fresh area, menu and icon for each test run.
 */
#include "support/RecordingNotificationArea.h"
#include "tray/TrayIcon.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using quor::platform::NotifyAction;
using quor::test::RecordingNotificationArea;

namespace {

// The values are copied out because the event itself is gone once its delivery ends.
struct SeenEvent {
    QEvent::Type type;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    QPoint globalPos;
};

// Notes the mouse events that reach the tray icon.
class MouseEventLog : public QObject {
public:
    std::vector<SeenEvent> events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
            events.push_back({mouse->type(), mouse->button(), mouse->buttons(), mouse->globalPosition().toPoint()});
        }
        // The base class returns false, so the event still goes on to the icon, whose reaction is
        // tested.
        return QObject::eventFilter(watched, event);
    }
};

QPixmap opaquePicture()
{
    QPixmap picture(16, 14);
    picture.fill(Qt::darkCyan);
    return picture;
}

} // namespace

Q_DECLARE_METATYPE(NotifyAction)

class TrayIconMouseTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        area_ = std::make_unique<RecordingNotificationArea>();
        menu_ = std::make_unique<QMenu>();
        menu_->addAction("Entry");
        // The icon is given the menu and the area, so both are made before it, and cleanup()
        // destroys the icon ahead of them.
        tray_ = std::make_unique<TrayIcon>(opaquePicture(), "tip", menu_.get(), *area_);
        tray_->show();
        // The id is read from the first call the area recorded, so show() has to come before this
        // line.
        window_ = area_->calls().front().record.window;
        // The injected actions have no position, so this is where the event and the menu are
        // expected.
        QCursor::setPos(120, 90);
    }
    void cleanup()
    {
        tray_.reset();
        menu_.reset();
        area_.reset();
    }

    void actions_data()
    {
        QTest::addColumn<NotifyAction>("action");
        QTest::addColumn<int>("type");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opensMenu");
        QTest::addColumn<bool>("emitsDoubleClicked");
        const int release = QEvent::MouseButtonRelease;
        const int press = QEvent::MouseButtonPress;
        const int dbl = QEvent::MouseButtonDblClick;
        // ContextMenu arrives as a right button release. The menu opens on a left or right
        // release; presses, middle buttons and double clicks leave it closed, and only the left
        // double click emits doubleClicked.
        QTest::newRow("context menu") << NotifyAction::ContextMenu << release << Qt::RightButton << true << false;
        QTest::newRow("move") << NotifyAction::MouseMove << int(QEvent::MouseMove) << Qt::NoButton << false << false;
        QTest::newRow("left down") << NotifyAction::LeftButtonDown << press << Qt::LeftButton << false << false;
        QTest::newRow("left up") << NotifyAction::LeftButtonUp << release << Qt::LeftButton << true << false;
        QTest::newRow("left double") << NotifyAction::LeftButtonDoubleClick << dbl << Qt::LeftButton << false << true;
        QTest::newRow("right down") << NotifyAction::RightButtonDown << press << Qt::RightButton << false << false;
        QTest::newRow("right up") << NotifyAction::RightButtonUp << release << Qt::RightButton << true << false;
        QTest::newRow("right double") << NotifyAction::RightButtonDoubleClick << dbl << Qt::RightButton << false
                                      << false;
        QTest::newRow("middle down") << NotifyAction::MiddleButtonDown << press << Qt::MiddleButton << false << false;
        QTest::newRow("middle up") << NotifyAction::MiddleButtonUp << release << Qt::MiddleButton << false << false;
        QTest::newRow("middle double") << NotifyAction::MiddleButtonDoubleClick << dbl << Qt::MiddleButton << false
                                       << false;
    }
    void actions()
    {
        QFETCH(NotifyAction, action);
        QFETCH(int, type);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opensMenu);
        QFETCH(bool, emitsDoubleClicked);
        MouseEventLog log;
        tray_->installEventFilter(&log);
        QSignalSpy menuShown(menu_.get(), &QMenu::aboutToShow);
        QSignalSpy doubleClicked(tray_.get(), &TrayIcon::doubleClicked);
        QSignalSpy clicked(tray_.get(), &TrayIcon::clicked);

        area_->injectMouse(window_, action);

        // Delivered before the shell's call returns, as one mouse event.
        QCOMPARE(log.events.size(), 1u);
        QCOMPARE(int(log.events[0].type), type);
        QCOMPARE(log.events[0].button, button);
        // The button is in buttons() even for a release, where an ordinary Qt event leaves the
        // released button out.
        QCOMPARE(log.events[0].buttons, Qt::MouseButtons(button));
        QCOMPARE(log.events[0].globalPos, QPoint(120, 90));

        // Read without running the event loop, so the menu has to be opened within injectMouse, by
        // a call that does not block.
        QCOMPARE(menu_->isVisible(), opensMenu);
        QCOMPARE(menuShown.size(), opensMenu ? 1 : 0);
        if (opensMenu) {
            QCOMPARE(menu_->pos(), QPoint(120, 90));
        }
        QCOMPARE(doubleClicked.size(), emitsDoubleClicked ? 1 : 0);
        if (emitsDoubleClicked) {
            QCOMPARE(doubleClicked.front().front().toPoint(), QPoint(120, 90));
        }
        QCOMPARE(clicked.size(), 0);
    }

    void otherNotificationsAreIgnored()
    {
        MouseEventLog log;
        tray_->installEventFilter(&log);

        // LeftButtonUp opens the menu in actions(), so each emit here differs from that case in
        // one thing: the window, the message, the action code, and last the icon being hidden.
        emit area_->notified(window_ + 1, TrayIcon::CallbackMessage, std::uint32_t(NotifyAction::LeftButtonUp));
        emit area_->notified(window_, TrayIcon::CallbackMessage + 1, std::uint32_t(NotifyAction::LeftButtonUp));
        emit area_->notified(window_, TrayIcon::CallbackMessage, 0x20A); // wheel: not an icon action
        tray_->hide();
        emit area_->notified(window_, TrayIcon::CallbackMessage, std::uint32_t(NotifyAction::LeftButtonUp));

        QVERIFY(log.events.empty());
        QVERIFY(!menu_->isVisible());
    }

    void releaseWithoutMenuDoesNothing()
    {
        RecordingNotificationArea area;
        TrayIcon tray(opaquePicture(), "tip", nullptr, area);
        tray.show();
        MouseEventLog log;
        tray.installEventFilter(&log);

        area.injectMouse(area.calls().front().record.window, NotifyAction::RightButtonUp);

        // The event is delivered even with no menu to open. The fixture's menu was given to
        // another icon and must stay closed.
        QCOMPARE(log.events.size(), 1u);
        QVERIFY(!menu_->isVisible());
    }

    void menuThatWasDeletedIsNotUsed()
    {
        // The icon was given this menu and outlives it here. cleanup() resets the pointer once
        // more, which does nothing when it is empty.
        menu_.reset();
        area_->injectMouse(window_, NotifyAction::LeftButtonUp); // must not touch the deleted menu
        QVERIFY(tray_->isInstalled());
    }

private:
    // Members are destroyed in reverse order, so the icon goes before the menu and the area even
    // without cleanup().
    std::unique_ptr<RecordingNotificationArea> area_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<TrayIcon> tray_;
    quor::platform::NotifyWindowId window_ = 0;
};

QTEST_MAIN(TrayIconMouseTest)
#include "TrayIconMouseTest.moc"
