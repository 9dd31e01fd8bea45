// The feature alert: its form, the sentence it composes, its animation and
// the close glyph, and the preference it hands back at the end of a showing.

#include "windows/AlertWindowImpl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <optional>

namespace {

// The fixed end of each expected sentence; the rows add the full stop themselves, because in
// Japanese order more text follows the tail.
const QString tail =
    QStringLiteral("that may only be available when played on computers or Quor Brimon Certified devices");

// Delivers one event straight to the widget, past the window system. sendEvent returns after the
// event was handled, so the callers can check the result on the next line.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint local)
{
    // The left button is the cause of both events, but on release it no longer counts as held, so
    // the set of held buttons is empty.
    QMouseEvent event(type, QPointF(local), QPointF(widget.mapToGlobal(local)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Press and release hit the same point, so a click acts only where the alert accepts both.
void clickAt(QWidget& widget, QPoint local)
{
    sendMouse(widget, QEvent::MouseButtonPress, local);
    sendMouse(widget, QEvent::MouseButtonRelease, local);
}

} // namespace

// Most cases call tick() directly and never enter the event loop, so the alert's own timer cannot
// add ticks between the checks. The cases on the native window and the timer do run the loop.
class AlertWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AlertWindowImpl> alert_;
    // Empty until the alert hands back the preference: 1 keeps the alerts, 0 stops them. Being
    // empty shows that the callback has not run, which a plain number could not.
    std::optional<std::int32_t> written_;

    // The alert must be prepared before each showing, as that sets its sentence and its callback.
    // The callback writes into this object, which outlives the alert.
    void prepareAndShow(int audio = 2, int subtitles = 1, int menus = 1, const QByteArray& language = "en")
    {
        alert_->prepare(
            audio, subtitles, menus, 0, [this](std::int32_t value) { written_ = value; }, language);
        alert_->show();
    }
    QString text() const { return alert_->findChild<QLabel*>(QStringLiteral("label"))->text(); }
    QCheckBox* checkBox() const { return alert_->findChild<QCheckBox*>(QStringLiteral("checkBox")); }

private slots:
    void init()
    {
        // Cleared for each case, so that a value from an earlier one cannot pass for a new answer.
        written_.reset();
        alert_ = std::make_unique<AlertWindowImpl>();
    }

    // Destroying the alert here also ends its timer before the next case begins.
    void cleanup() { alert_.reset(); }

    void formAsDesigned()
    {
        QCOMPARE(alert_->objectName(), QStringLiteral("AlertWindow"));
        QCOMPARE(alert_->windowTitle(), QStringLiteral("Quor Alert"));
        QVERIFY(alert_->isHidden());
        const Qt::WindowFlags flags = alert_->windowFlags();
        QVERIFY(flags.testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        QCOMPARE(alert_->palette().color(QPalette::Window), QColor(255, 255, 255));

        auto* outer = alert_->findChild<QLayout*>(QStringLiteral("AlertWindowLayout"));
        auto* inner = alert_->findChild<QLayout*>(QStringLiteral("layout1"));
        auto* frame = alert_->findChild<QFrame*>(QStringLiteral("paintFrame"));
        // Checked before the pointers are used: a renamed child fails here instead of crashing
        // below.
        QVERIFY(outer && inner && frame && checkBox());
        QCOMPARE(outer->contentsMargins(), QMargins(2, 2, 2, 2));
        QCOMPARE(outer->spacing(), 6);
        // With this constraint the layout keeps the window at its size hint, so the alert grows
        // and shrinks with its sentence.
        QCOMPARE(outer->sizeConstraint(), QLayout::SetFixedSize);
        QCOMPARE(inner->contentsMargins(), QMargins(5, 5, 5, 5));
        QCOMPARE(outer->itemAt(0)->widget(), frame);
        QCOMPARE(outer->itemAt(1)->layout(), inner);
        QCOMPARE(frame->minimumSize(), QSize(195, 26));
        // Minimum and maximum height are both 26, so the frame can stretch only in width.
        QCOMPARE(frame->maximumSize(), QSize(32767, 26));
        QCOMPARE(checkBox()->text(), QStringLiteral("Disable alert messages"));
        // Lower bounds only, because the real size depends on the font that draws the sentence.
        QVERIFY(alert_->width() >= 214 && alert_->height() >= 93);
    }

    void sentence_data()
    {
        QTest::addColumn<int>("audio");
        QTest::addColumn<int>("subtitles");
        QTest::addColumn<int>("menus");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("expected");

        // Audio is named from two tracks on; the rows with one track leave it out, while a single
        // subtitle or menu is enough.
        QTest::newRow("two audio tracks only")
            << 2 << 0 << 0 << QByteArray("en") << "This file contains multiple audio tracks " + tail + ".";
        QTest::newRow("menus and subtitles")
            << 1 << 3 << 2 << QByteArray("en") << "This file contains Quor menus and subtitles " + tail + ".";
        // "de" gets the English sentence and word order; only the "ja" row differs.
        QTest::newRow("one audio track and subtitles")
            << 1 << 1 << 0 << QByteArray("de") << "This file contains subtitles " + tail + ".";
        QTest::newRow("all three") << 4 << 1 << 1 << QByteArray("en")
                                   << "This file contains Quor menus, subtitles and multiple audio tracks " + tail +
                                          ".";
        // With no feature both the verb and the tail drop out, and the space before the full stop
        // stays.
        QTest::newRow("nothing to name") << 1 << 0 << 0 << QByteArray("en") << "This file .";
        // The verb moves to the end, and the features are joined by "and" without spaces or
        // commas.
        QTest::newRow("ja: tail, features joined, verb")
            << 2 << 1 << 1 << QByteArray("ja")
            << "This file " + tail + "Quor menusandsubtitlesandmultiple audio trackscontains.";
    }

    void sentence()
    {
        QFETCH(int, audio);
        QFETCH(int, subtitles);
        QFETCH(int, menus);
        QFETCH(QByteArray, language);
        QFETCH(QString, expected);
        // The sentence is ready after prepare alone, without a showing, and a null callback is
        // accepted here.
        alert_->prepare(audio, subtitles, menus, 7, nullptr, language);
        QCOMPARE(text(), expected);
    }

    // A notice that no task bar lists: on X11 of the tool tip's kind, which
    // no window manager takes in; a Wayland compositor gets a tool window.
    void noticeOfNoTaskBar_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<Qt::WindowType>("type");
        QTest::newRow("X11") << QStringLiteral("xcb") << Qt::ToolTip;
        QTest::newRow("Wayland") << QStringLiteral("wayland") << Qt::Tool;
    }
    void noticeOfNoTaskBar()
    {
        QFETCH(QString, platform);
        QFETCH(Qt::WindowType, type);
        // The traits are built from a platform's name, so both rows can run on whatever platform
        // the test itself uses.
        const AlertWindowImpl alert(quor::windows::DesktopTraits::forPlatform(platform));
        QCOMPARE(alert.windowType(), type);
        QVERIFY(alert.windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    }

    // A tray that takes no room from the screen's available area (trayer
    // without a strut) still keeps its icon in sight: where the corner would
    // cover the icon, the alert stands 5 pixels above it; an icon elsewhere
    // changes nothing.
    void placedClearOfTheTrayIcon_data()
    {
        QTest::addColumn<QRect>("icon");
        QTest::addColumn<bool>("moved");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::right() is left + width - 1, so a 24 pixel icon starting at right() - 23 ends
        // exactly on the screen's last column; the same holds for the bottom row.
        QTest::newRow("in the corner") << QRect(screen.right() - 23, available.bottom() - 23, 24, 24) << true;
        QTest::newRow("at the left") << QRect(screen.left(), available.bottom() - 23, 24, 24) << false;
        // A null rectangle stands for an icon whose place is not known; it intersects nothing, so
        // the last check of the test holds for it as well.
        QTest::newRow("unknown") << QRect() << false;
    }
    void placedClearOfTheTrayIcon()
    {
        QFETCH(QRect, icon);
        QFETCH(bool, moved);
        alert_->prepare(2, 1, 1, 0, nullptr, "en", icon);
        alert_->show();
        const QRect frame = alert_->frameGeometry();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The right edge is measured from the whole screen, the bottom edge from the available
        // area, so only a bar at the bottom shifts the alert.
        QCOMPARE(frame.right(), QGuiApplication::primaryScreen()->geometry().right() - 10);
        // On an 800x600 screen without a bar the corner icon covers rows 576 to 599. The alert
        // would end at row 594, over the icon; moved, it ends at 576 - 6 = 570, which leaves rows
        // 571 to 575 free.
        QCOMPARE(frame.bottom(), moved ? icon.top() - 6 : available.bottom() - 5);
        QVERIFY(!frame.intersects(icon));
    }

    void placedAboveTheTaskBarAtTheRight()
    {
        prepareAndShow();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        const QRect frame = alert_->frameGeometry();
        QCOMPARE(frame.right(), screen->geometry().right() - 10);
        QCOMPARE(frame.bottom(), available.bottom() - 5);
        QCOMPARE(alert_->size(), alert_->sizeHint());
    }

    void opacityOverTheTicks()
    {
        prepareAndShow();
        QCOMPARE(alert_->windowOpacity(), 0.0);
        // The opacity rises by 1/20 a tick, is full from 20 to 100 and falls again as (120 -
        // t)/20: 19/20 = 0.95 at tick 19 and again at tick 101.
        const QMap<int, double> expected{{0, 0.0}, {19, 0.95}, {20, 1.0}, {100, 1.0}, {101, 0.95}, {120, 0.0}};
        for (int t = 0; t <= 120; ++t) {
            // The count is read before the call: tick() works with the current count and then
            // raises it.
            QCOMPARE(alert_->tickCount(), t);
            alert_->tick();
            // QWidget keeps the opacity in steps of 1/255, so 0.95 comes back as 242/255, about
            // 0.949.
            if (expected.contains(t))
                QVERIFY2(qAbs(alert_->windowOpacity() - expected.value(t)) <= 1.0 / 255,
                         qPrintable(QString::number(t)));
            QVERIFY(alert_->isVisible());
            QVERIFY(!written_);
        }
        // At 120 the alert is already transparent but still shown; the call after that hides it
        // and hands back the preference.
        alert_->tick(); // 121
        QVERIFY(alert_->isHidden());
        QCOMPARE(written_, std::optional<std::int32_t>(1));
    }

    // A desktop that cannot set a window's opacity is never asked to: the
    // alert is whole from the first tick to its end, which comes as late as
    // the fading one's.
    void withoutOpacityShowsWholeForTheSameTime()
    {
        // Set before the alert is made, so that a Qt warning about opacity fails the test even if
        // it comes during construction.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("opacity")));
        alert_ = std::make_unique<AlertWindowImpl>(quor::windows::DesktopTraits::forPlatform(u"wayland"));
        prepareAndShow();
        for (int t = 0; t <= 120; ++t) {
            QCOMPARE(alert_->tickCount(), t);
            alert_->tick();
            // An exact comparison is right here: 1.0 is the value a window has when its opacity
            // was never set.
            QVERIFY2(alert_->windowOpacity() == 1.0, qPrintable(QString::number(t)));
            QVERIFY(alert_->isVisible());
            QVERIFY(!written_);
        }
        alert_->tick(); // 121
        QVERIFY(alert_->isHidden());
        QCOMPARE(written_, std::optional<std::int32_t>(1));
    }

    void timeOutWithTheBoxCheckedStopsAlerts()
    {
        prepareAndShow();
        checkBox()->setChecked(true);
        // 122 calls, for the counts 0 to 121; the last one ends the showing.
        for (int t = 0; t <= 121; ++t)
            alert_->tick();
        QCOMPARE(written_, std::optional<std::int32_t>(0));

        // The next showing starts unchecked and from the beginning.
        written_.reset();
        // The same alert object is prepared again, so the checked box and the run-out count must
        // both be reset, or the new showing would end at once or stop the alerts unasked.
        prepareAndShow();
        QVERIFY(!checkBox()->isChecked());
        QCOMPARE(alert_->tickCount(), 0);
    }

    void closeGlyph_data()
    {
        QTest::addColumn<int>("fromRight");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("closes");
        // A click closes only where the area for the press and the one for the release overlap. At
        // y = 12 that covers w - 15 to w - 5, and the rows at 18 and 4 lie just outside.
        QTest::newRow("w - 18: pressed but released outside") << 18 << 12 << false;
        QTest::newRow("w - 10") << 10 << 12 << true;
        QTest::newRow("w - 15") << 15 << 12 << true;
        QTest::newRow("w - 5") << 5 << 12 << true;
        QTest::newRow("w - 4: release only") << 4 << 12 << false;
        QTest::newRow("below the glyph") << 10 << 21 << false;
    }

    void closeGlyph()
    {
        QFETCH(int, fromRight);
        QFETCH(int, y);
        QFETCH(bool, closes);
        prepareAndShow();
        // Measured from the right edge, because the alert's width changes with its text and font.
        clickAt(*alert_, QPoint(alert_->width() - fromRight, y));
        QCOMPARE(alert_->isHidden(), closes);
        // The preference is handed back exactly when the alert closes; a click that misses must
        // not report anything.
        QCOMPARE(written_.has_value(), closes);
        if (closes)
            QCOMPARE(*written_, 1); // the box was left unchecked
    }

    void pressElsewhereThenReleaseOnTheGlyphKeepsTheAlert()
    {
        prepareAndShow();
        // The release alone would be on the glyph, so this shows that the press has to start there
        // too.
        sendMouse(*alert_, QEvent::MouseButtonPress, QPoint(20, 40));
        sendMouse(*alert_, QEvent::MouseButtonRelease, QPoint(alert_->width() - 10, 12));
        QVERIFY(alert_->isVisible());
    }

    void closeBeforeAnyPrepareOnlyHides()
    {
        // Without prepare there is no callback to call, and closing must cope with that.
        alert_->show();
        clickAt(*alert_, QPoint(alert_->width() - 10, 12));
        QVERIFY(alert_->isHidden());
        QVERIFY(!written_);
    }

    void hiddenAlertLetsItsWindowGo_data()
    {
        QTest::addColumn<bool>("byGlyph");
        QTest::newRow("timed out") << false;
        QTest::newRow("closed with the glyph") << true;
    }

    // Hidden, the alert keeps no native window (nor the image behind it); the
    // next showing makes one again, in its place, animated from the start.
    void hiddenAlertLetsItsWindowGo()
    {
        QFETCH(bool, byGlyph);
        prepareAndShow();
        // The native window has to exist first, or its disappearance below would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(alert_.get()));
        const QRect shownAt = alert_->frameGeometry();
        if (byGlyph) {
            clickAt(*alert_, QPoint(alert_->width() - 10, 12));
        } else {
            for (int t = 0; t <= 121; ++t)
                alert_->tick();
        }
        QVERIFY(alert_->isHidden());
        // Waited for, since the window is let go through the event loop and not inside the call
        // that hides the alert.
        QTRY_VERIFY(alert_->windowHandle() == nullptr);

        prepareAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(alert_.get()));
        QCOMPARE(alert_->frameGeometry(), shownAt);
        QCOMPARE(alert_->windowOpacity(), 0.0);
        // Here the timer does the ticking; two ticks show that it was started again with the new
        // window.
        QTRY_VERIFY(alert_->tickCount() >= 2);
        QVERIFY(alert_->isVisible());
    }

    // A showing that comes before the hidden window was let go keeps it.
    void showingAgainAtOnceKeepsTheWindow()
    {
        prepareAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(alert_.get()));
        alert_->hide();
        // Follows hide() with no event loop in between, so the old window is still there to be
        // kept.
        prepareAndShow();
        // Gives a release still queued by hide() its chance to run; it must leave a window that is
        // shown again alone.
        QCoreApplication::processEvents();
        QVERIFY(alert_->isVisible());
        QVERIFY(alert_->windowHandle() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(alert_.get()));
    }

    // The animation's timer runs while the alert is shown and rests while it is hidden.
    void timerRestsWhileHidden()
    {
        prepareAndShow();
        QTRY_VERIFY(alert_->tickCount() >= 2);
        alert_->hide();
        const int stopped = alert_->tickCount();
        // A timer still running would raise the count about four times in this span.
        QTest::qWait(4 * AlertWindowImpl::tickMilliseconds);
        QCOMPARE(alert_->tickCount(), stopped);
    }
};

QTEST_MAIN(AlertWindowTest)
#include "AlertWindowTest.moc"
