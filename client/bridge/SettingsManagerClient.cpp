/*
 * Turns the client's methods into D-Bus calls on one activated object, in three ways. A call
 * either blocks for its answer, goes out with no answer wanted, or is queued with a slot whose
 * answer a callback takes later. The first kind leaves its outcome in the shared error text. The
 * third also uses the list of awaited slots and the name of the first failed call, which outlasts
 * later successes. Answers to queued calls are dispatched only while the connection is processed,
 * so a caller has to keep collecting or waiting until none is awaited.
 */
#include "bridge/SettingsManagerClient.h"

#include "bridge/BusCall.h"
#include "bridge/SettingsManagerWire.h"

#include <systemd/sd-bus.h>

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstring>

namespace quor::bridge {

namespace {

namespace first = wire::IQuorSettingsManager;
namespace second = wire::IQuorSettingsManager2;

// Owns the messages and the error of one call.
struct Call {
    // The pointers start null and sd-bus accepts null in its unref functions, so a call that fails
    // at any stage can simply leave scope.
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* message = nullptr;
    sd_bus_message* reply = nullptr;
    Call() = default;
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call()
    {
        sd_bus_message_unref(reply);
        sd_bus_message_unref(message);
        sd_bus_error_free(&error);
    }
};

} // namespace

// Giving up a slot cancels its callback. Without this the connection, which is not closed here,
// could later call replied() with a pointer to a destroyed client.
SettingsManagerClient::~SettingsManagerClient()
{
    for (const auto& [slot, name] : awaited_) {
        sd_bus_slot_unref(slot);
    }
}

// sd-bus reports failure as a negative number, so zero counts as success. Success also clears the
// text of an earlier failure, so error() has to be read before the next call that ends here.
bool SettingsManagerClient::finish(int result, const char* errorName)
{
    if (result >= 0) {
        error_.clear();
        return true;
    }
    // The name is null when the failure did not fill the D-Bus error, as when a reply arrived but
    // its values did not match.
    error_ = errorName != nullptr ? errorName : "a reply that could not be read";
    return false;
}

// A call that waits for its reply; `reply` receives it when it is read.
template <const wire::Method& M, typename... In> bool SettingsManagerClient::call(const In&... in)
{
    Call call;
    int result = wire::newCall<M>(bus_, {object_.server, object_.path}, &call.message, in...);
    if (result >= 0) {
        // A time-out of 0 selects sd-bus's default limit, so a silent server ends the call with an
        // error instead of blocking for good.
        result = sd_bus_call(bus_, call.message, 0, &call.error, &call.reply);
    }
    return finish(result, call.error.name);
}

template <const wire::Method& M, typename... In> bool SettingsManagerClient::send(const In&... in)
{
    // The reply flag is switched off below, so a method with output values would lose them; the
    // compiler rejects such a use.
    static_assert(std::string_view(M.out).empty(), "a call that answers something is not sent without waiting");
    Call call;
    int result = wire::newCall<M>(bus_, {object_.server, object_.path}, &call.message, in...);
    if (result >= 0) {
        result = sd_bus_message_set_expect_reply(call.message, 0);
    }
    if (result >= 0) {
        result = sd_bus_send(bus_, call.message, nullptr);
    }
    // The result bypasses finish(), so a failure here leaves error() as it was.
    return result >= 0;
}

// A call whose answer replied() takes when collectReplies() or another
// call's wait reads it.
template <const wire::Method& M, typename... In> bool SettingsManagerClient::callLater(const In&... in)
{
    Call call;
    sd_bus_slot* slot = nullptr;
    int result = wire::newCall<M>(bus_, {object_.server, object_.path}, &call.message, in...);
    if (result >= 0) {
        // Passing the address of `slot` makes the caller its owner: the reference has to be kept,
        // since dropping it would cancel the answer.
        result = sd_bus_call_async(bus_, &slot, call.message, &SettingsManagerClient::replied, this, 0);
    }
    if (result >= 0) {
        awaited_.emplace_back(slot, M.member);
    } else if (failedCall_ == nullptr) {
        // Only the first failure is named; later ones often just follow from it.
        failedCall_ = M.member;
    }
    return finish(result, "a call that could not be sent");
}

// Runs inside sd_bus_process() for each queued call's answer, including the error sd-bus makes up
// when the time-out passes. The slot identifies the call, as two calls of the same method may be
// awaited at once.
int SettingsManagerClient::replied(sd_bus_message* reply, void* client, sd_bus_error* /*error*/)
{
    auto* self = static_cast<SettingsManagerClient*>(client);
    sd_bus_slot* slot = sd_bus_get_current_slot(sd_bus_message_get_bus(reply));
    const auto found = std::find_if(self->awaited_.begin(), self->awaited_.end(),
                                    [slot](const auto& awaited) { return awaited.first == slot; });
    if (found == self->awaited_.end()) {
        return 0;
    }
    if (const sd_bus_error* failure = sd_bus_message_get_error(reply); failure != nullptr && self->failedCall_ == nullptr) {
        // The name and text are taken before the entry is erased, and the text is copied because
        // the reply belongs to sd-bus.
        self->failedCall_ = found->second;
        self->error_ = failure->name != nullptr ? failure->name : "an error";
    }
    sd_bus_slot_unref(found->first);
    self->awaited_.erase(found);
    return 0;
}

bool SettingsManagerClient::collectReplies()
{
    int result = 0;
    // A positive result means some work was done and more may be waiting; 0 means nothing is left
    // to do for now.
    while ((result = sd_bus_process(bus_, nullptr)) > 0) {
    }
    if (result < 0 && failedCall_ == nullptr) {
        // Entries are appended in sending order, so the front one is the oldest call still
        // unanswered and gets the blame for the broken connection.
        failedCall_ = awaited_.empty() ? "the connection" : awaited_.front().second;
        error_ = std::string("a connection that failed: ") + std::strerror(-result);
    }
    return failedCall_ == nullptr;
}

bool SettingsManagerClient::waitForReplies(int interrupt)
{
    // Messages sd-bus has already read into its own queue would not wake poll(), so they are
    // handled first. With nothing awaited there is no reason to sleep.
    if (!collectReplies() || awaited_.empty()) {
        return failedCall_ == nullptr;
    }
    const int events = sd_bus_get_events(bus_);
    pollfd fds[2] = {{sd_bus_get_fd(bus_), static_cast<short>(events < 0 ? POLLIN : events), 0},
                     {interrupt, POLLIN, 0}};
    std::uint64_t until = 0;
    int timeout = -1;
    if (sd_bus_get_timeout(bus_, &until) > 0 && until != UINT64_MAX) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t nowUsec = std::uint64_t(now.tv_sec) * 1000000 + std::uint64_t(now.tv_nsec) / 1000;
        // sd-bus gives an absolute CLOCK_MONOTONIC time in microseconds, while poll() wants
        // milliseconds from now. Rounding up avoids waking just before the deadline: 1500
        // microseconds left become (1500 + 999) / 1000 = 2 ms. A deadline already passed gives 0,
        // and no deadline leaves -1, which waits without limit.
        timeout = until > nowUsec ? static_cast<int>((until - nowUsec + 999) / 1000) : 0;
    }
    // The result is not needed: whether data, the interrupt, a signal or the time-out ended the
    // sleep, collecting is the next step. Answers may still be awaited afterwards.
    poll(fds, 2, timeout);
    return collectReplies();
}

bool SettingsManagerClient::registerDecoder(std::int32_t processId, std::string* eventName)
{
    Call call;
    int result = wire::newCall<first::RegisterDecoder>(bus_, {object_.server, object_.path}, &call.message, processId);
    if (result >= 0) {
        result = sd_bus_call(bus_, call.message, 0, &call.error, &call.reply);
    }
    // The reply is read while `call` still holds it, and a failed read makes the whole call fail.
    if (result >= 0) {
        result = wire::readReply<first::RegisterDecoder>(call.reply, eventName);
    }
    return finish(result, call.error.name);
}

bool SettingsManagerClient::registerDemux(std::int32_t processId, std::string* eventName)
{
    Call call;
    int result = wire::newCall<first::RegisterDemux>(bus_, {object_.server, object_.path}, &call.message, processId);
    if (result >= 0) {
        result = sd_bus_call(bus_, call.message, 0, &call.error, &call.reply);
    }
    if (result >= 0) {
        result = wire::readReply<first::RegisterDemux>(call.reply, eventName);
    }
    return finish(result, call.error.name);
}

bool SettingsManagerClient::getDecoderSettings(std::vector<std::int32_t>* values, bool* filled)
{
    Call call;
    int result = wire::newCall<first::GetDecoderSettings>(bus_, {object_.server, object_.path}, &call.message);
    if (result >= 0) {
        result = sd_bus_call(bus_, call.message, 0, &call.error, &call.reply);
    }
    if (result >= 0) {
        // The output arguments follow the order of the reply, the flag before the values, which is
        // the reverse of this method's parameters.
        result = wire::readReply<first::GetDecoderSettings>(call.reply, filled, values);
    }
    return finish(result, call.error.name);
}

bool SettingsManagerClient::getCommand(std::string* command, std::int32_t* argument)
{
    Call call;
    int result = wire::newCall<first::GetCommand>(bus_, {object_.server, object_.path}, &call.message);
    if (result >= 0) {
        result = sd_bus_call(bus_, call.message, 0, &call.error, &call.reply);
    }
    if (result >= 0) {
        result = wire::readReply<first::GetCommand>(call.reply, command, argument);
    }
    return finish(result, call.error.name);
}

bool SettingsManagerClient::unregisterDecoder()
{
    return call<first::UnregisterDecoder>();
}

bool SettingsManagerClient::unregisterDemux()
{
    return call<first::UnregisterDemux>();
}

bool SettingsManagerClient::release()
{
    // The count Release answers is not looked at.
    return call<first::Release>();
}

bool SettingsManagerClient::clearContents()
{
    return call<first::ClearContents>();
}

bool SettingsManagerClient::contentsComplete()
{
    return call<first::ContentsComplete>();
}

bool SettingsManagerClient::setCurrentAudioTrack(model::TrackMark mark)
{
    return call<first::SetCurrentAudioTrack>(mark.clientPosition());
}

bool SettingsManagerClient::setCurrentSubtitleTrack(model::TrackMark mark)
{
    return call<first::SetCurrentSubtitleTrack>(mark.clientPosition());
}

// Makes the same server call as setCurrentAudioTrack(), but true means only that it was queued; a
// refusal shows up later through collectReplies() and failedCall().
bool SettingsManagerClient::reportCurrentAudioTrack(model::TrackMark mark)
{
    return callLater<first::SetCurrentAudioTrack>(mark.clientPosition());
}

bool SettingsManagerClient::reportCurrentSubtitleTrack(model::TrackMark mark)
{
    return callLater<first::SetCurrentSubtitleTrack>(mark.clientPosition());
}

bool SettingsManagerClient::setTitle(const std::string& title)
{
    return send<first::SetTitle>(title);
}

bool SettingsManagerClient::addAudioTrack(std::int32_t id, const std::string& name, const std::string& language)
{
    return send<first::AddAudioTrack>(id, name, language);
}

bool SettingsManagerClient::addSubtitleTrack(std::int32_t id, const std::string& name, const std::string& language)
{
    return send<first::AddSubtitleTrack>(id, name, language);
}

bool SettingsManagerClient::addMenu(std::int32_t id, const std::string& name)
{
    return send<first::AddMenu>(id, name);
}

bool SettingsManagerClient::addChapter(std::int32_t id, const std::string& name)
{
    return send<first::AddChapter>(id, name);
}

bool SettingsManagerClient::setDuration(std::int32_t seconds)
{
    return send<first::SetDuration>(seconds);
}

bool SettingsManagerClient::setFileSize(std::int64_t bytes)
{
    // Two halves as bit patterns, as the interface carries a 64-bit size.
    const auto value = static_cast<std::uint64_t>(bytes);
    // 5,000,000,000 bytes become high 1 and low 705,032,704. A low half with its top bit set
    // travels as a negative number: 3,000,000,000 gives high 0 and low -1,294,967,296, so the
    // receiver has to join the halves as unsigned.
    const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 32));
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xffffffffu));
    return send<first::SetFileSize>(high, low);
}

bool SettingsManagerClient::setMetadata(const std::string& blob)
{
    // The size is passed along with the pointer, so zero bytes inside the blob do not cut it
    // short.
    return send<first::SetMetadata>(wire::Bytes{blob.data(), blob.size()}, static_cast<std::int32_t>(blob.size()));
}

bool SettingsManagerClient::setTrackFlags(TrackKind kind, std::int32_t id, std::uint32_t flags)
{
    // The enumerator's number itself goes over the wire, so renumbering TrackKind would change
    // what the server is told.
    return send<second::SetTrackFlags>(static_cast<std::int32_t>(kind), id, flags);
}

bool SettingsManagerClient::setMediaIdentity(const std::string& movie, const std::string& series)
{
    return send<second::SetMediaIdentity>(movie, series);
}

bool SettingsManagerClient::setFileName(const std::string& name)
{
    return send<second::SetFileName>(name);
}

int SettingsManagerClient::dropUnaskedMessages()
{
    // No handler is registered: a message nobody waits for is dropped.
    int dropped = 0;
    sd_bus_message* message = nullptr;
    // Processing can make progress without handing out a message, for instance when it runs
    // replied() for an awaited answer, so a null message does not end the loop. A message that is
    // handed out belongs to this code and is released here.
    while (sd_bus_process(bus_, &message) > 0) {
        if (message != nullptr) {
            ++dropped;
            sd_bus_message_unref(message);
            message = nullptr;
        }
    }
    return dropped;
}

} // namespace quor::bridge
