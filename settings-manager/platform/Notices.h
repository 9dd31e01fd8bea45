#pragma once

#include <QString>

namespace quor::platform {

// Passing notices to the user, as the desktop shows them: a bubble that
// comes up beside whatever he is doing and goes by itself.
class Notices {
public:
    virtual ~Notices() = default;

    // Hands the notice to the desktop's notice service. Answers whether it
    // could be sent; where the desktop has no such service it is not shown.
    virtual bool notify(const QString& summary, const QString& body) = 0;
};

// The desktop's notices: org.freedesktop.Notifications on the session bus
// (the service a desktop session runs, started by the bus when it is not
// running yet). The call does not wait for the service's answer.
class DesktopNotices : public Notices {
public:
    bool notify(const QString& summary, const QString& body) override;
};

} // namespace quor::platform
