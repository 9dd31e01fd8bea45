/*
 * Runs one blocking dialog call on a worker thread. start() claims `pending_` and launches run(),
 * which has call() open a bus connection, send the request asynchronously and pump the bus until
 * noteAnswer() records the reply or `stopping_` is set. run() logs a failure and then clears
 * `pending_`, which lets start() accept the next call.
 */
#include "mpv/PlaybackConfigurationCall.h"

#include "mpv/BusConnection.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quor::mpv {

namespace {

constexpr const char* kInterface = "com.kestrune.Quor.IQuorSettingsManager";
// The user may keep the dialog open for as long as they like; the thread
// looks at `stopping_` between slices of waiting.
constexpr std::chrono::microseconds kWaitSlice{100000};
// sd-bus takes this value as no time limit; 0 would select its default limit and fail the call
// while the dialog is still open.
constexpr std::uint64_t kNoTimeout = std::numeric_limits<std::uint64_t>::max();

struct Answer {
    bool arrived = false;
    std::string error;
};

// Runs inside sd_bus_process() on the call's own thread, so `Answer` needs no lock. The error name
// is copied because it belongs to the reply.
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
    : object_(std::move(object)), log_(std::move(log))
{}

PlaybackConfigurationCall::~PlaybackConfigurationCall()
{
    // Set before the join, which would otherwise last until the user closes the dialog.
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool PlaybackConfigurationCall::start()
{
    if (pending_.exchange(true)) {
        return false;
    }
    // The thread of the previous call has ended (it cleared `pending_` last).
    if (thread_.joinable()) {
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
    sd_bus_message* message = nullptr;
    if (const int result = sd_bus_message_new_method_call(
            bus.bus(), &message, object_.server.c_str(), object_.path.c_str(), kInterface, "ShowPlaybackConfiguration");
        result < 0) {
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
    while (!answer.arrived && !stopping_) {
        int processed = 0;
        // Works off everything already queued before sleeping; a result of 0 means nothing is left
        // to process.
        while ((processed = sd_bus_process(bus.bus(), nullptr)) > 0) {
        }
        if (processed < 0) {
            failure = std::strerror(-processed);
            break;
        }
        if (!answer.arrived) {
            sd_bus_wait(bus.bus(), static_cast<std::uint64_t>(kWaitSlice.count()));
        }
    }
    // Unreferencing the slot abandons a call still pending.
    sd_bus_slot_unref(slot);
    // An error reply outranks a connection failure; a call abandoned by `stopping_` without either
    // gives an empty string, so run() logs nothing.
    return !answer.error.empty() ? answer.error : failure;
}

} // namespace quor::mpv
