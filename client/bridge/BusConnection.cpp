/*
 * Opens the user's session bus and asks the bus daemon for its id and for the owner of a name.
 * open() must have succeeded before the other calls, because they share the bus_ handle that it
 * sets and the destructor closes. Waiting for an owner joins a signal match with repeated
 * GetNameOwner calls: the signal only prompts the question, and the answer decides.
 */
#include "bridge/BusConnection.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace quor::bridge {

namespace {

constexpr const char* kBusService = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kBusInterface = "org.freedesktop.DBus";
constexpr std::chrono::milliseconds kWaitSlice{50};

// Only raises the flag that waitForOwner() passes as userdata. NameOwnerChanged is also sent when
// a name is given up, so the signal alone does not prove that there is an owner.
int noteOwner(sd_bus_message* /*message*/, void* userdata, sd_bus_error* /*error*/)
{
    *static_cast<bool*>(userdata) = true;
    return 0;
}

} // namespace

BusConnection::BusConnection() = default;

BusConnection::~BusConnection()
{
    if (bus_ != nullptr) {
        sd_bus_flush_close_unref(bus_);
    }
}

bool BusConnection::open()
{
    sd_bus* bus = nullptr;
    if (const int result = sd_bus_open_user(&bus); result < 0) {
        error_ = std::string("no session bus: ") + std::strerror(-result);
        return false;
    }
    // sd-bus takes microseconds, so the 5 seconds become 5000000.
    const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(callTimeout);
    sd_bus_set_method_call_timeout(bus, static_cast<std::uint64_t>(timeout.count()));
    bus_ = bus;
    return true;
}

std::string BusConnection::busId()
{
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    std::string id;
    if (sd_bus_call_method(bus_, kBusService, kBusPath, kBusInterface, "GetId", &error, &reply, "") >= 0) {
        const char* text = nullptr;
        if (sd_bus_message_read(reply, "s", &text) >= 0 && text != nullptr) {
            id = text;
        }
    }
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return id;
}

// A call that fails, because nobody owns the name or no answer came in time, leaves `owner` empty.
std::string BusConnection::nameOwner(const std::string& name)
{
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    std::string owner;
    if (sd_bus_call_method(bus_, kBusService, kBusPath, kBusInterface, "GetNameOwner", &error, &reply, "s",
                           name.c_str()) >= 0) {
        const char* text = nullptr;
        if (sd_bus_message_read(reply, "s", &text) >= 0 && text != nullptr) {
            owner = text;
        }
    }
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return owner;
}

bool BusConnection::waitForOwner(const std::string& name, std::chrono::milliseconds timeout,
                                 const std::function<bool()>& keepWaiting)
{
    // Subscribe first, then ask: an owner that comes between the two is seen
    // either way.
    bool changed = false;
    sd_bus_slot* slot = nullptr;
    const std::string match = "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                              "member='NameOwnerChanged',arg0='" +
                              name + "'";
    if (sd_bus_add_match(bus_, &slot, match.c_str(), noteOwner, &changed) < 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool owned = !nameOwner(name).empty();
    while (!owned && std::chrono::steady_clock::now() < deadline && keepWaiting()) {
        int processed = 0;
        // One call handles at most one message, so this repeats until 0 says that nothing is
        // queued; noteOwner() runs in here.
        while ((processed = sd_bus_process(bus_, nullptr)) > 0) {
        }
        if (processed < 0) {
            break;
        }
        if (changed) {
            changed = false;
            owned = !nameOwner(name).empty();
            continue;
        }
        // Sleeps until there is traffic or 50 ms have passed, so that keepWaiting() is asked again
        // even on a silent bus.
        sd_bus_wait(bus_, static_cast<std::uint64_t>(std::chrono::microseconds(kWaitSlice).count()));
    }
    // Has to go before `changed` leaves scope, since the callback writes to it.
    sd_bus_slot_unref(slot);
    // A server we started may have ended because another took the name first.
    return owned || !nameOwner(name).empty();
}

} // namespace quor::bridge
