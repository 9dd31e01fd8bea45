#include "windows/AlertWindowImpl.h"

#include "ui_AlertWindow.h"

#include "platform/Memory.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>

#include "resources/alert_banner.xpm"
#include "resources/close_glyph.xpm"

namespace {

constexpr int fadeTicks = 20;
constexpr int fadeOutStart = 100;
constexpr int lastTick = 121;
constexpr QColor headerFill(114, 157, 198);

// The window's opacity at tick t: a fade in over the first fadeTicks, a fade
// out over the fadeTicks after fadeOutStart, fully opaque in between.
double opacityAt(int t)
{
    if (t >= 0 && t < fadeTicks)
        return static_cast<double>(t) / fadeTicks;
    if (t > fadeOutStart && t <= fadeOutStart + fadeTicks)
        return static_cast<double>(fadeOutStart + fadeTicks - t) / fadeTicks;
    return 1.0;
}

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Where windows place themselves (X11), the alert is a notice that no window
// manager frames, moves or lists in a task bar, as a tool tip is; a Wayland
// compositor gets a frameless tool window, which it places itself.
Qt::WindowFlags alertWindowFlags(quor::windows::DesktopTraits desktop)
{
    const Qt::WindowFlags notice = Qt::CustomizeWindowHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    return notice | (desktop.windowsPlaceThemselves ? Qt::ToolTip : Qt::Tool);
}

} // namespace

AlertWindowImpl::AlertWindowImpl(quor::windows::DesktopTraits desktop)
    : AlertWindow(nullptr, nullptr, alertWindowFlags(desktop)), desktop_(desktop), banner_(alert_banner_xpm),
      closeGlyph_(close_glyph_xpm)
{
    // A notice, not a window to type into: showing it leaves the focus where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    ui->paintFrame->setAttribute(Qt::WA_OpaquePaintEvent);
    ui->paintFrame->installEventFilter(this);
}

AlertWindowImpl::~AlertWindowImpl() = default;

QString AlertWindowImpl::composeText(int audioTracks, int subtitleTracks, int menus,
                                     const QByteArray& interfaceLanguage)
{
    const QString start = tr("This file ");
    const QString verb = tr("contains");
    const QString conjunction = tr("and");
    const QString tail = tr("that may only be available when played on computers or Quor Brimon Certified devices");
    const QString separator = tr(", ");

    QStringList features;
    if (menus > 0)
        features << tr("Quor menus");
    if (subtitleTracks > 0)
        features << tr("subtitles");
    if (audioTracks > 1)
        features << tr("multiple audio tracks");

    QString text = start;
    if (interfaceLanguage == "ja") {
        text += tail + features.join(conjunction) + verb;
    } else if (!features.isEmpty()) {
        text += verb + u' ';
        for (qsizetype i = 0; i < features.size(); ++i) {
            if (i > 0)
                text += i == features.size() - 1 ? u' ' + conjunction + u' ' : separator;
            text += features.at(i);
        }
        text += u' ' + tail;
    }
    return text + u'.';
}

QString AlertWindowImpl::chosenTracksLine(const QString& audio, const QString& subtitle)
{
    if (audio.isEmpty() && subtitle.isEmpty()) {
        return {};
    }
    const QString none = tr("none");
    return tr("Playing: audio %1, subtitles %2").arg(audio.isEmpty() ? none : audio, subtitle.isEmpty() ? none : subtitle);
}

void AlertWindowImpl::setChosenTracks(const QString& audio, const QString& subtitle)
{
    chosenLine_ = chosenTracksLine(audio, subtitle);
}

void AlertWindowImpl::prepare(int audioTracks, int subtitleTracks, int menus, int /*chapters*/, NotifyWriter notify,
                              const QByteArray& interfaceLanguage, const QRect& keepClear)
{
    notify_ = std::move(notify);
    ui->checkBox->setChecked(false);
    QString text = composeText(audioTracks, subtitleTracks, menus, interfaceLanguage);
    if (!chosenLine_.isEmpty()) {
        text += u'\n' + chosenLine_;
    }
    ui->label->setText(text);
    adjustSize();
    placeOnPrimaryScreen(keepClear);
    ticks_ = 0;
    if (desktop_.windowOpacity)
        setWindowOpacity(0.0);
}

void AlertWindowImpl::placeOnPrimaryScreen(const QRect& keepClear)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // Right edge 10 pixels in from the screen's, bottom edge 5 above the task
    // bar (the panels that the available area leaves out).
    const QRect whole = screen->geometry();
    const QRect available = screen->availableGeometry();
    const int x = whole.x() + whole.width() - width() - 10;
    int y = whole.y() + whole.height() - height() - (whole.bottom() - available.bottom()) - 5;
    // A tray that claims no room of the screen is still not covered: the
    // alert stands 5 pixels above the icon.
    if (keepClear.isValid() && QRect(x, y, width(), height()).intersects(keepClear))
        y = keepClear.top() - height() - 5;
    move(x, y);
}

void AlertWindowImpl::tick()
{
    if (ticks_ == lastTick) {
        writePreference();
        hide();
    } else if (desktop_.windowOpacity) {
        setWindowOpacity(opacityAt(ticks_));
    }
    ++ticks_;
}

void AlertWindowImpl::writePreference()
{
    if (notify_)
        notify_(ui->checkBox->isChecked() ? 0 : 1);
}

// The animation only has something to show while the window is on screen, so
// the timer rests while it is hidden; a new showing starts it again.
void AlertWindowImpl::showEvent(QShowEvent* event)
{
    AlertWindow::showEvent(event);
    if (!timer_.isActive())
        timer_.start(tickMilliseconds, this);
}

void AlertWindowImpl::hideEvent(QHideEvent* event)
{
    timer_.stop();
    AlertWindow::hideEvent(event);
    // Once the hiding is over, the window goes with the image behind it.
    QMetaObject::invokeMethod(this, &AlertWindowImpl::releaseWindow, Qt::QueuedConnection);
}

// A hidden alert holds nothing that its next showing cannot make again: the
// native window and its backing image (the size of the whole alert) are
// released, and show() creates them anew. What its painting allocated goes
// back to the system with them: a server waits long after its alert.
void AlertWindowImpl::releaseWindow()
{
    if (isHidden() && testAttribute(Qt::WA_WState_Created)) {
        destroy();
        quor::platform::returnFreeMemory();
    }
}

void AlertWindowImpl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        tick();
    else
        AlertWindow::timerEvent(event);
}

void AlertWindowImpl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

bool AlertWindowImpl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->paintFrame && event->type() == QEvent::Paint) {
        paintHeader();
        return true; // the banner covers the frame's own drawing
    }
    return AlertWindow::eventFilter(watched, event);
}

void AlertWindowImpl::paintHeader()
{
    QWidget* frame = ui->paintFrame;
    QPainter painter(frame);
    const int fw = frame->width();
    const int fh = frame->height();
    painter.drawPixmap(0, 0, banner_);
    if (fw > banner_.width())
        painter.fillRect(banner_.width(), 0, fw - banner_.width(), fh, headerFill);
    painter.drawPixmap(fw - 17, (fh - 1 - 11) / 2, closeGlyph_);
}

void AlertWindowImpl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    closePressed_ = within(p.x(), width() - 20, width() - 5) && within(p.y(), 5, 20);
}

void AlertWindowImpl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (closePressed_ && within(p.x(), width() - 15, width() - 3) && within(p.y(), 5, 20)) {
        closePressed_ = false;
        writePreference();
        hide();
    }
}
