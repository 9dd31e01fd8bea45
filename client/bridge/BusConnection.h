#pragma once

#include <chrono>
#include <functional>
#include <string>

struct sd_bus;

namespace quor::bridge {

// The bridge's own connection to the user's session bus (sd-bus; the address
// comes from DBUS_SESSION_BUS_ADDRESS when it is set). Used by one thread.
// Method calls on it give up after callTimeout, so a server that hangs cannot
// hold the player's quit for long.
class BusConnection {
public:
    static constexpr std::chrono::seconds callTimeout{5};

    BusConnection();
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // False when there is no session bus; error() tells why.
    bool open();
    bool isOpen() const { return bus_ != nullptr; }
    const std::string& error() const { return error_; }
    sd_bus* bus() const { return bus_; }

    // org.freedesktop.DBus.GetId: the scope of the clients' named events.
    std::string busId();
    // The unique name owning `name`, empty when nobody does.
    std::string nameOwner(const std::string& name);
    // Waits until `name` has an owner or `timeout` is up; stops early when
    // `keepWaiting` answers false (it is asked every few tens of milliseconds).
    bool waitForOwner(const std::string& name, std::chrono::milliseconds timeout,
                      const std::function<bool()>& keepWaiting);

private:
    sd_bus* bus_ = nullptr;
    std::string error_;
};

} // namespace quor::bridge
