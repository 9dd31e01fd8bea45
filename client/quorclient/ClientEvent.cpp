#include "quorclient/ClientEvent.h"

namespace quor::client {

platform::NamedEvent openClientEvent(const QString& eventName)
{
    return platform::NamedEvent::create(eventName.toStdString());
}

} // namespace quor::client
