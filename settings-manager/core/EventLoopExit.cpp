/*
 * Queues an exit with code 0 on the application object's thread, so other threads can request it;
 * without an application nothing happens.
 */
#include "core/EventLoopExit.h"

#include <QCoreApplication>

namespace quor::core {

void requestEventLoopExit()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

} // namespace quor::core
