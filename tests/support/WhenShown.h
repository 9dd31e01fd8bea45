#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quor::test {

// Runs act once the widget is shown, from the event loop that shows it (a
// modal dialog's own loop, say). Looks every 10 ms; gives up after `limit`.
inline void whenShown(QWidget* widget, std::function<void()> act, int limit = 5000)
{
    auto* timer = new QTimer;
    QPointer<QWidget> watched(widget);
    int waited = 0;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watched, act = std::move(act), waited, limit]() mutable {
        waited += timer->interval();
        if (watched && watched->isVisible()) {
            timer->deleteLater();
            timer->stop();
            act();
        } else if (!watched || waited >= limit) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace quor::test
