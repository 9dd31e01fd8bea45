#include "model/EventLoopExit.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace quor::model {
namespace {

// GUI thread only: the holds, and the ends asked for while one was held.
int holds = 0;
std::vector<std::function<void()>> heldBack;

} // namespace

void requestEventLoopExit(std::function<void()> askAgain)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application,
            [askAgain = std::move(askAgain)]() mutable {
                if (holds > 0) {
                    heldBack.push_back(askAgain ? std::move(askAgain) : [] { requestEventLoopExit(); });
                    return;
                }
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
}

EventLoopExitHold::EventLoopExitHold()
{
    ++holds;
}

EventLoopExitHold::~EventLoopExitHold()
{
    if (--holds > 0) {
        return;
    }
    for (const std::function<void()>& ask : std::exchange(heldBack, {})) {
        ask();
    }
}

} // namespace quor::model
