#pragma once

#include <QString>

#include <cstdint>

namespace quor::com {

// Who makes the call being served on this thread.
struct Caller {
    // The caller's connection (its unique bus name, ":1.42"), which a client
    // keeps for as long as it plays; empty for a call made in-process.
    QString connection;
    // The process of that connection as the bus reports it (its credentials,
    // not what the client claims); 0 for a call made in-process or when the
    // bus cannot tell.
    std::int64_t processId = 0;
};

// The caller of the call being served on this thread; empty outside a call
// that came over the bus, for example when the object is called directly in
// the same process.
Caller currentCaller();

// Names the caller for the calls made on this thread while it lives (the
// stub puts one around each call it passes on).
class CallerScope {
public:
    explicit CallerScope(Caller caller);
    ~CallerScope();
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

private:
    Caller previous_;
};

// An object served to the clients may implement this beside its interface to
// hear when a caller has left the bus (ended, was killed, closed its
// connection), before the references that caller held are given back.
class ICallerWatch {
public:
    virtual void callerLeft(const QString& connection) = 0;

protected:
    ~ICallerWatch() = default;
};

} // namespace quor::com
