#pragma once

#include <QString>

namespace quor::com {

// Who makes the call being served on this thread: the caller's connection
// (its unique bus name, ":1.42"), which a player keeps for as long as it
// plays. Empty outside a call that came over the bus, for example when the
// object is called directly in the same process.
QString currentCaller();

// Names the caller for the calls made on this thread while it lives (the
// stub puts one around each call it passes on).
class CallerScope {
public:
    explicit CallerScope(const QString& caller);
    ~CallerScope();
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

private:
    QString previous_;
};

// An object served to the clients may implement this beside its interface to
// hear when a caller has left the bus (ended, was killed, closed its
// connection), before the references that caller held are given back.
class ICallerWatch {
public:
    virtual void callerLeft(const QString& caller) = 0;

protected:
    ~ICallerWatch() = default;
};

} // namespace quor::com
