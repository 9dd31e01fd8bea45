#pragma once

#include "windows/AlertWindow.h"
#include "windows/DesktopTraits.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QPixmap>
#include <QRect>

#include <cstdint>
#include <functional>

// The feature alert: a borderless notice at the lower right of the primary
// screen, above the task bar and clear of the tray icon, that no task bar
// lists, naming what a movie offers beyond one audio track. Each showing fades in over a second, stays about four and fades out;
// the close glyph ends it early. Where the desktop cannot set a window's
// opacity (Wayland), it appears and goes at once, with the same timings. Either end hands the "Disable alert
// messages" box back to the preference it was prepared with. Hidden, it keeps
// no native window: each showing makes one.
class AlertWindowImpl : public AlertWindow {
    Q_OBJECT

public:
    // Receives the new value of the notify preference: 1 to go on alerting, 0 to stop.
    using NotifyWriter = std::function<void(std::int32_t notifyUser)>;

    static constexpr int tickMilliseconds = 50;

    explicit AlertWindowImpl(quor::windows::DesktopTraits desktop = quor::windows::DesktopTraits::current());
    ~AlertWindowImpl() override;

    // Composes the text for the movie's counts in the interface language
    // ("ja" orders the sentence its own way), fits and places the window and
    // starts the animation from the beginning. The chapter count is not used.
    // keepClear (global coordinates, the tray icon's place where it is known)
    // is not covered: where the corner would cover it, the alert goes above it.
    void prepare(int audioTracks, int subtitleTracks, int menus, int chapters, NotifyWriter notify,
                 const QByteArray& interfaceLanguage, const QRect& keepClear = QRect());
    // The tracks that were chosen, named in a line of their own under the
    // text by the next prepare() (empty names: no line).
    void setChosenTracks(const QString& audio, const QString& subtitle);

    // One step of the animation; the window's timer calls it every tickMilliseconds.
    void tick();
    int tickCount() const { return ticks_; }
    static QString chosenTracksLine(const QString& audio, const QString& subtitle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QString composeText(int audioTracks, int subtitleTracks, int menus, const QByteArray& interfaceLanguage);
    void placeOnPrimaryScreen(const QRect& keepClear);
    void paintHeader();
    void writePreference();
    void releaseWindow();

    quor::windows::DesktopTraits desktop_;
    QPixmap banner_;
    QPixmap closeGlyph_;
    QBasicTimer timer_;
    std::int32_t ticks_ = 0;
    NotifyWriter notify_;
    QString chosenLine_;
    bool closePressed_ = false;
};
