/*
 * Speaks to the settings manager over D-Bus with sd-bus, in two ways. Calls on the first interface
 * wait for the answer: each keeps its reply and error in a Call, and finish() turns the outcome
 * into a bool and the text in `error_`. Calls on the second interface go through
 * sendWithoutReply(), which does not wait and leaves `error_` alone. Results reach the caller's
 * pointers only after the whole reply was read, so a failed call leaves them unchanged.
 */
#include "mpv/SettingsManagerClient.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace quor::mpv {

namespace {

constexpr const char* kInterface = "com.kestrune.Quor.IQuorSettingsManager";
// Used only for the messages sent without waiting for a reply.
constexpr const char* kInterface2 = "com.kestrune.Quor.IQuorSettingsManager2";

// Owns the reply and the error of one call.
struct Call {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    Call() = default;
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call()
    {
        // Both releases accept the initial state, so a call that failed before any reply came
        // needs no special case. Strings and arrays read from the reply point into it and end here
        // too.
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
    }
};

} // namespace

// sd-bus reports failure as a negative number. The error's name is null when the call itself went
// through but its reply did not have the expected types, hence the fallback text. A success clears
// the text of an earlier failure.
bool SettingsManagerClient::finish(int result, const char* errorName)
{
    if (result >= 0) {
        error_.clear();
        return true;
    }
    error_ = errorName != nullptr ? errorName : "a reply that could not be read";
    return false;
}

bool SettingsManagerClient::callPlain(const char* method)
{
    Call call;
    // The empty signature means that the method takes no arguments.
    const int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, method,
                                          &call.error, &call.reply, "");
    return finish(result, call.error.name);
}

bool SettingsManagerClient::callWithInt(const char* method, std::int32_t value)
{
    Call call;
    const int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, method,
                                          &call.error, &call.reply, "i", value);
    return finish(result, call.error.name);
}

bool SettingsManagerClient::registerClient(const char* method, std::int32_t processId, std::string* eventName)
{
    Call call;
    int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, method, &call.error,
                                    &call.reply, "i", processId);
    const char* name = nullptr;
    if (result >= 0) {
        // `name` points into the reply's memory, so it is copied into `eventName` while `call`
        // still exists.
        result = sd_bus_message_read(call.reply, "s", &name);
    }
    if (!finish(result, call.error.name)) {
        return false;
    }
    *eventName = name != nullptr ? name : "";
    return true;
}

bool SettingsManagerClient::registerDecoder(std::int32_t processId, std::string* eventName)
{
    return registerClient("RegisterDecoder", processId, eventName);
}

bool SettingsManagerClient::registerDemux(std::int32_t processId, std::string* eventName)
{
    return registerClient("RegisterDemux", processId, eventName);
}

// The reply carries a boolean, then an array of 32-bit integers, and must be read in that order.
// The array may have any length; the caller learns it from the size of `values`.
bool SettingsManagerClient::getDecoderSettings(std::vector<std::int32_t>* values, bool* filled)
{
    Call call;
    int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface,
                                    "GetDecoderSettings", &call.error, &call.reply, "");
    // sd-bus stores a D-Bus boolean in an int, so a bool here would be too small for what it
    // writes.
    int answered = 0;
    const void* data = nullptr;
    std::size_t size = 0;
    if (result >= 0) {
        result = sd_bus_message_read(call.reply, "b", &answered);
    }
    if (result >= 0) {
        result = sd_bus_message_read_array(call.reply, 'i', &data, &size);
    }
    if (!finish(result, call.error.name)) {
        return false;
    }
    // sd-bus gives the array's size in bytes: 20 bytes make 5 values.
    values->assign(size / sizeof(std::int32_t), 0);
    // An empty array may come with a null pointer, which memcpy must not be given even for a size
    // of 0.
    if (!values->empty()) {
        std::memcpy(values->data(), data, values->size() * sizeof(std::int32_t));
    }
    *filled = answered != 0;
    return true;
}

bool SettingsManagerClient::unregisterDecoder()
{
    return callPlain("UnregisterDecoder");
}

bool SettingsManagerClient::unregisterDemux()
{
    return callPlain("UnregisterDemux");
}

bool SettingsManagerClient::release()
{
    return callPlain("Release");
}

bool SettingsManagerClient::clearContents()
{
    return callPlain("ClearContents");
}

bool SettingsManagerClient::setTitle(const std::string& title)
{
    Call call;
    // D-Bus strings are UTF-8 without zero bytes, so the text must be valid before it gets here,
    // and c_str() would end it at the first zero.
    const int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, "SetTitle",
                                          &call.error, &call.reply, "s", title.c_str());
    return finish(result, call.error.name);
}

bool SettingsManagerClient::addTrack(const char* method, std::int32_t id, const std::string& name,
                                     const std::string& language)
{
    Call call;
    // The signature fixes the order and the types of the variadic arguments, which the compiler
    // cannot check: an integer, then two strings.
    const int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, method,
                                          &call.error, &call.reply, "iss", id, name.c_str(), language.c_str());
    return finish(result, call.error.name);
}

bool SettingsManagerClient::addAudioTrack(std::int32_t id, const std::string& name, const std::string& language)
{
    return addTrack("AddAudioTrack", id, name, language);
}

bool SettingsManagerClient::addSubtitleTrack(std::int32_t id, const std::string& name, const std::string& language)
{
    return addTrack("AddSubtitleTrack", id, name, language);
}

bool SettingsManagerClient::addChapter(std::int32_t id, const std::string& name)
{
    return addEntry("AddChapter", id, name);
}

bool SettingsManagerClient::addMenu(std::int32_t id, const std::string& name)
{
    return addEntry("AddMenu", id, name);
}

// Chapters and menus share this form, an id and a name; only the method's name tells them apart.
bool SettingsManagerClient::addEntry(const char* method, std::int32_t id, const std::string& name)
{
    Call call;
    const int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, method,
                                          &call.error, &call.reply, "is", id, name.c_str());
    return finish(result, call.error.name);
}

bool SettingsManagerClient::setDuration(std::int32_t seconds)
{
    return callWithInt("SetDuration", seconds);
}

bool SettingsManagerClient::setFileSize(std::int64_t bytes)
{
    // Two halves as bit patterns, as the interface carries a 64-bit size.
    const auto value = static_cast<std::uint64_t>(bytes);
    // The unsigned steps keep the bits unchanged. A size of 5368709120 (5 GiB) goes out as high 1
    // and low 1073741824; 3221225472 (3 GiB) as high 0 and low -1073741824, so the receiver must
    // take the low half as unsigned before joining them.
    const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 32));
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xffffffffu));
    Call call;
    const int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, "SetFileSize",
                                          &call.error, &call.reply, "ii", high, low);
    return finish(result, call.error.name);
}

// The message is built by hand because the blob goes in as one block of bytes, which may include
// zeros; the variadic call would want each element as an argument of its own. Its length follows
// as a separate integer. Each step runs only if the one before succeeded, and the first failure is
// what finish() reports.
bool SettingsManagerClient::setMetadata(const std::string& blob)
{
    Call call;
    sd_bus_message* message = nullptr;
    int result = sd_bus_message_new_method_call(bus_, &message, object_.server.c_str(), object_.path.c_str(),
                                                kInterface, "SetMetadata");
    if (result >= 0) {
        result = sd_bus_message_append_array(message, 'y', blob.data(), blob.size());
    }
    if (result >= 0) {
        result = sd_bus_message_append(message, "i", static_cast<std::int32_t>(blob.size()));
    }
    if (result >= 0) {
        result = sd_bus_call(bus_, message, 0, &call.error, &call.reply);
    }
    // The request is released on every path, also when it was never created and is still null; the
    // reply belongs to `call`.
    sd_bus_message_unref(message);
    return finish(result, call.error.name);
}

bool SettingsManagerClient::contentsComplete()
{
    return callPlain("ContentsComplete");
}

bool SettingsManagerClient::setCurrentAudioTrack(model::TrackMark mark)
{
    // The mark is sent as the plain number that clientPosition() gives for it.
    return callWithInt("SetCurrentAudioTrack", mark.clientPosition());
}

bool SettingsManagerClient::setCurrentSubtitleTrack(model::TrackMark mark)
{
    return callWithInt("SetCurrentSubtitleTrack", mark.clientPosition());
}

bool SettingsManagerClient::getCommand(std::string* command, std::int32_t* argument)
{
    Call call;
    int result = sd_bus_call_method(bus_, object_.server.c_str(), object_.path.c_str(), kInterface, "GetCommand",
                                    &call.error, &call.reply, "");
    const char* text = nullptr;
    std::int32_t value = 0;
    if (result >= 0) {
        // `text` belongs to the reply, so it is copied out before `call` releases it.
        result = sd_bus_message_read(call.reply, "si", &text, &value);
    }
    if (!finish(result, call.error.name)) {
        return false;
    }
    *command = text != nullptr ? text : "";
    *argument = value;
    return true;
}

// `append` adds the arguments and answers sd-bus's result, so a negative one stops the message
// from being sent. True means only that sd-bus took the message: whether the server knows the
// method or accepted the values is not learned.
template <typename Append> bool SettingsManagerClient::sendWithoutReply(const char* method, Append append)
{
    sd_bus_message* message = nullptr;
    int result = sd_bus_message_new_method_call(bus_, &message, object_.server.c_str(), object_.path.c_str(),
                                                kInterface2, method);
    if (result >= 0) {
        // Marks the message as wanting no reply, so that the server need not send one.
        result = sd_bus_message_set_expect_reply(message, 0);
    }
    if (result >= 0) {
        result = append(message);
    }
    if (result >= 0) {
        result = sd_bus_send(bus_, message, nullptr);
    }
    sd_bus_message_unref(message);
    return result >= 0;
}

bool SettingsManagerClient::setTrackFlags(TrackKind kind, std::int32_t id, std::uint32_t flags)
{
    return sendWithoutReply("SetTrackFlags", [&](sd_bus_message* message) {
        // The kind travels as its enumerator's number, so renumbering TrackKind would change what
        // the server receives.
        return sd_bus_message_append(message, "iiu", static_cast<std::int32_t>(kind), id, flags);
    });
}

bool SettingsManagerClient::setMediaIdentity(const std::string& movie, const std::string& series)
{
    return sendWithoutReply("SetMediaIdentity", [&](sd_bus_message* message) {
        return sd_bus_message_append(message, "ss", movie.c_str(), series.c_str());
    });
}

bool SettingsManagerClient::setFileName(const std::string& name)
{
    return sendWithoutReply("SetFileName",
                            [&](sd_bus_message* message) { return sd_bus_message_append(message, "s", name.c_str()); });
}

// Each round handles one piece of waiting work on the connection without blocking. The loop ends
// at 0, when nothing is left, and also at a negative result, so a broken connection cannot keep it
// spinning.
void SettingsManagerClient::dropUnaskedMessages()
{
    // No handler is registered: a reply nobody waits for is dropped.
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
}

} // namespace quor::mpv
