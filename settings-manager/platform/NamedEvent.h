#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace quor::platform {

namespace detail {
class EventSegment;
}

// A named auto-reset event shared by the processes of one user in one scope.
//
// The scope keeps the events of one desktop session apart from those of every
// other: the same name in two scopes is two events. The settings manager and
// its clients use the id of the session bus they share.
//
// create() makes the event of a name or opens the one that exists; it starts
// not signalled. set() releases one waiter: a process blocked in wait() if
// there is one, otherwise the next wait(); several sets while nobody waits count
// as one. A wait that is released resets the event.
//
// The event of a name exists while any live process holds a handle to it; when
// the last one closes (or its process ends or is killed), the name is free and
// the next create() makes a new, non-signalled event.
//
// A handle may be used by several threads of the process that created it, but
// not closed while another thread uses it. After fork() the child has to create
// its own handle.
class NamedEvent {
public:
    enum class WaitResult { Signalled, TimedOut, Failed, Interrupted };

    static constexpr std::size_t kMaxNameLength = 200;
    static constexpr std::size_t kMaxScopeLength = 64;
    // Passed to wait(): no time limit.
    static constexpr std::chrono::milliseconds kInfinite{-1};

    // Names are 1 to kMaxNameLength bytes without '/' and NUL, case-sensitive.
    static bool isValidName(std::string_view name);

    // Scopes are 1 to kMaxScopeLength ASCII letters, digits, '_' and '-'
    // (a bus id is 32 hexadecimal digits).
    static bool isValidScope(std::string_view scope);

    // Creates or opens the event `name` of `scope`. On failure the handle is
    // closed and error() tells why: invalid_argument for a scope or name that
    // is not valid, permission_denied when the place of the event is taken by
    // something that is not the user's own, or what the system answered when
    // no place could be made (platform/README.md says where events live).
    static NamedEvent create(std::string_view scope, std::string_view name);

    NamedEvent();
    ~NamedEvent();
    NamedEvent(NamedEvent&& other) noexcept;
    NamedEvent& operator=(NamedEvent&& other) noexcept;
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    bool isOpen() const { return segment_ != nullptr; }
    // True when create() opened an event that another handle already held.
    bool alreadyExisted() const { return existed_; }
    std::error_code error() const { return error_; }
    // The directory or file where create() failed (empty when the name or the
    // scope was refused), so that a message can say exactly what is wrong.
    const std::string& errorPlace() const { return errorPlace_; }
    const std::string& name() const { return name_; }
    const std::string& scope() const { return scope_; }

    // False when the handle is closed or the shared state is unusable.
    bool set();
    // Waits until the event is released to this call or the time is up; a
    // negative timeout (or one over a year) waits without limit, zero only tests.
    WaitResult wait(std::chrono::milliseconds timeout);
    // Ends the wait() that another thread of this process is in on this handle
    // at once, and every later one: they answer Interrupted. A set() of
    // another process still goes to a waiter; other handles' waits are not
    // ended (a waiter woken on their side goes back to waiting). So a thread
    // waits without a time limit and is still ended without delay.
    void interruptWaits();
    void close();

private:
    std::unique_ptr<detail::EventSegment> segment_;
    std::string name_;
    std::string scope_;
    bool existed_ = false;
    std::error_code error_;
    std::string errorPlace_;
};

} // namespace quor::platform
