#pragma once

// The identity of the session bus the server is registered on.

#include <memory>
#include <string>

class QDBusPendingCall;

namespace quor::com {

// The id of the session bus (org.freedesktop.DBus.GetId: 32 hexadecimal
// digits), the same for every connection to that bus. The clients' wake-up
// events are kept in its scope. Empty when there is no bus.
std::string sessionBusId();

// The same question, asked when this is made and answered by answer(). The
// bus answers a connection's calls in their order, so a call made after this
// one brings its answer with it: asked before a call that is waited for
// anyway, it costs no wait of its own.
class SessionBusIdQuestion {
public:
    SessionBusIdQuestion();
    ~SessionBusIdQuestion();
    SessionBusIdQuestion(const SessionBusIdQuestion&) = delete;
    SessionBusIdQuestion& operator=(const SessionBusIdQuestion&) = delete;
    // Waits for the answer unless it is here; empty when there is no bus.
    std::string answer();

private:
    std::unique_ptr<QDBusPendingCall> call_;
};

} // namespace quor::com
