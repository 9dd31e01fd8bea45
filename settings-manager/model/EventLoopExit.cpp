/*
 * Queues the exit on the application object's own thread, so the caller never waits; without an
 * application object the request is dropped.
 */
#include "model/EventLoopExit.h"

#include <QCoreApplication>

namespace quor::model {

void requestEventLoopExit()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

} // namespace quor::model
