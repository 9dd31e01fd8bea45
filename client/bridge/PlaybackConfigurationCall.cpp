/*
 * Makes one bus call that may last indefinitely, in a worker thread that can be told to give up.
 * start() claims `pending_` and launches run(), which logs whatever failure call() answers and
 * then releases the claim. call() sends the request and turns a poll() loop over the bus and
 * `stop_` until the answer, a failure or the stop. The destructor signals, joins and closes, in
 * that order.
 */
#include "bridge/PlaybackConfigurationCall.h"

#include "bridge/BusCall.h"
#include "bridge/BusConnection.h"
#include "bridge/SettingsManagerWire.h"

#include <systemd/sd-bus.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quor::bridge {

namespace {

// The user may keep the dialog open for as long as they like.
constexpr std::uint64_t kNoTimeout = std::numeric_limits<std::uint64_t>::max();

// What sd-bus itself waits for (none once the connection is up and the call
// has no time limit), in milliseconds for poll(); -1 for no limit.
int pollTimeout(sd_bus* bus)
{
    // sd-bus gives an absolute CLOCK_MONOTONIC time in microseconds, hence the subtraction of the
    // same clock below.
    std::uint64_t until = 0;
    if (sd_bus_get_timeout(bus, &until) < 0 || until == std::numeric_limits<std::uint64_t>::max()) {
        return -1;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t current =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
    if (until <= current) {
        return 0;
    }
    // Rounded up, so that 1 µs left waits 1 ms instead of spinning with 0. The cap keeps the value
    // within an int; waking early is harmless, as the loop asks again.
    return static_cast<int>(std::min<std::uint64_t>((until - current + 999) / 1000, 60000));
}

// Lives on the stack of call(), so the slot that points to it must be released before call()
// returns.
struct Answer {
    bool arrived = false;
    std::string error;
};

// Runs inside sd_bus_process() in the call's own thread, so the fields need no lock. An error
// reply counts as arrived as well.
int noteAnswer(sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/)
{
    auto* answer = static_cast<Answer*>(userdata);
    answer->arrived = true;
    if (const sd_bus_error* error = sd_bus_message_get_error(reply); error != nullptr) {
        answer->error = error->name != nullptr ? error->name : "an error";
    }
    return 0;
}

} // namespace

PlaybackConfigurationCall::PlaybackConfigurationCall(ActivatedObject object,
                                                     std::function<void(const std::string&)> log)
    : object_(std::move(object)), log_(std::move(log)), stop_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

PlaybackConfigurationCall::~PlaybackConfigurationCall()
{
    // Nothing reads the counter back, so the descriptor stays readable and a stop written before
    // the thread reaches poll() is not missed.
    const std::uint64_t one = 1;
    if (stop_ >= 0 && write(stop_, &one, sizeof one) < 0) {
        // An eventfd's counter takes a 1 unless it is near its end, which it never is here.
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    if (stop_ >= 0) {
        close(stop_);
    }
}

bool PlaybackConfigurationCall::start()
{
    // Testing and claiming in one atomic step lets just one of two simultaneous callers go on.
    if (pending_.exchange(true)) {
        return false;
    }
    // The thread of the previous call has ended (it cleared `pending_` last).
    if (thread_.joinable()) {
        // A finished thread stays joinable until joined, and assigning over a joinable std::thread
        // terminates the process.
        thread_.join();
    }
    thread_ = std::thread(&PlaybackConfigurationCall::run, this);
    return true;
}

void PlaybackConfigurationCall::run()
{
    if (const std::string failure = call(); !failure.empty()) {
        log_("the playback configuration call failed: " + failure);
    }
    pending_ = false;
}

std::string PlaybackConfigurationCall::call()
{
    BusConnection bus;
    if (!bus.open()) {
        return bus.error();
    }
    // poll() ignores a negative descriptor, so the destructor could not wake this thread and its
    // join might wait for as long as the dialog is open.
    if (stop_ < 0) {
        return "no descriptor to end the call with";
    }
    sd_bus_message* message = nullptr;
    if (const int result = wire::newCall<wire::IQuorSettingsManager::ShowPlaybackConfiguration>(
            bus.bus(), {object_.server, object_.path}, &message);
        result < 0) {
        sd_bus_message_unref(message);
        return std::strerror(-result);
    }
    Answer answer;
    sd_bus_slot* slot = nullptr;
    const int sent = sd_bus_call_async(bus.bus(), &slot, message, noteAnswer, &answer, kNoTimeout);
    sd_bus_message_unref(message);
    if (sent < 0) {
        return std::strerror(-sent);
    }
    std::string failure;
    bool stopped = false;
    while (!answer.arrived && !stopped) {
        int processed = 0;
        // Work until nothing is left: sd-bus may already hold messages it has read, which poll()
        // on the socket would not report.
        while ((processed = sd_bus_process(bus.bus(), nullptr)) > 0) {
        }
        if (processed < 0) {
            failure = std::strerror(-processed);
            break;
        }
        if (answer.arrived) {
            break;
        }
        const int events = sd_bus_get_events(bus.bus());
        if (events < 0) {
            failure = std::strerror(-events);
            break;
        }
        pollfd descriptors[] = {{sd_bus_get_fd(bus.bus()), static_cast<short>(events), 0}, {stop_, POLLIN, 0}};
        // After an interruption `revents` is still 0, so the loop simply goes round again.
        if (poll(descriptors, 2, pollTimeout(bus.bus())) < 0 && errno != EINTR) {
            failure = std::strerror(errno);
            break;
        }
        stopped = (descriptors[1].revents & POLLIN) != 0;
    }
    // Unreferencing the slot abandons a call still pending.
    sd_bus_slot_unref(slot);
    // A stop leaves both texts empty, so an abandoned call is not logged as a failure.
    return !answer.error.empty() ? answer.error : failure;
}

} // namespace quor::bridge
