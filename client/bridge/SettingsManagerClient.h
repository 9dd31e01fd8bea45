#pragma once

#include "bridge/Movie.h"
#include "bridge/ServerActivation.h"
#include "bridge/Wire.h"

#include "model/TrackMark.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>


namespace quor::bridge {

// The calls of IQuorSettingsManager and IQuorSettingsManager2 the bridge
// makes on the activated object, each checked at compile time against the
// interfaces' XML (bridge/SettingsManagerWire.h, generated).
//
// Calls that answer something, and those after which the bridge needs to
// know that the server took what came before (ClearContents,
// ContentsComplete, the current tracks, the registrations), wait for their
// reply; they answer false on failure and error() names the D-Bus error.
// The reports that need no answer (the title, tracks, flags, chapters,
// menus, duration, size, blob, identity and file name) are sent without
// waiting, flagged so that the server sends no reply: a thousand tracks cost
// no round trip. The bus keeps one connection's messages in order, so they
// arrive before the next call that waits. They answer false only when the
// message could not be queued. A call after a failure is still made (the
// caller decides when to give up).
class SettingsManagerClient {
public:
    SettingsManagerClient(sd_bus* bus, ActivatedObject object) : bus_(bus), object_(std::move(object)) {}
    ~SettingsManagerClient();
    SettingsManagerClient(const SettingsManagerClient&) = delete;
    SettingsManagerClient& operator=(const SettingsManagerClient&) = delete;

    const std::string& error() const { return error_; }

    bool registerDecoder(std::int32_t processId, std::string* eventName);
    bool registerDemux(std::int32_t processId, std::string* eventName);
    // The decoder settings as the server sent them (17 values unless it is
    // broken); `filled` false when the server could not read them.
    bool getDecoderSettings(std::vector<std::int32_t>* values, bool* filled);
    bool unregisterDecoder();
    bool unregisterDemux();
    bool release();

    bool clearContents();
    bool contentsComplete();
    // The track the player plays, by its place in the tracks reported (the
    // interface's own numbering is made here).
    bool setCurrentAudioTrack(model::TrackMark mark);
    bool setCurrentSubtitleTrack(model::TrackMark mark);
    // The same, with the answer awaited apart from the call (awaitReplies):
    // the player's own switch, whose answer must not hold back a command.
    bool reportCurrentAudioTrack(model::TrackMark mark);
    bool reportCurrentSubtitleTrack(model::TrackMark mark);

    // The answers of the reports above not yet come.
    bool awaitingReplies() const { return !awaited_.empty(); }
    // Handles what came in; false once an answer was an error (error() names
    // it, failedCall() the call) or the connection failed.
    bool collectReplies();
    // Sleeps until the connection has something to read, `interrupt` (a
    // descriptor) is readable, or the earliest answer's time-out; then
    // collectReplies().
    bool waitForReplies(int interrupt);
    const char* failedCall() const { return failedCall_; }
    // The next command of the demultiplexer's queue; an empty command when the
    // queue is empty.
    bool getCommand(std::string* command, std::int32_t* argument);

    // Sent without waiting.
    bool setTitle(const std::string& title);
    bool addAudioTrack(std::int32_t id, const std::string& name, const std::string& language);
    bool addSubtitleTrack(std::int32_t id, const std::string& name, const std::string& language);
    bool addMenu(std::int32_t id, const std::string& name);
    bool addChapter(std::int32_t id, const std::string& name);
    bool setDuration(std::int32_t seconds);
    bool setFileSize(std::int64_t bytes);
    // The metadata blob, sent as bytes with their count.
    bool setMetadata(const std::string& blob);
    bool setTrackFlags(TrackKind kind, std::int32_t id, std::uint32_t flags);
    bool setMediaIdentity(const std::string& movie, const std::string& series);
    bool setFileName(const std::string& name);

    // Drops what came in unasked: a server answers a report sent without
    // waiting with an error all the same when it refuses it (an older one
    // without the second interface, or one that takes this player for
    // another), which the calls that wait leave queued on the connection
    // (each later call would scan them). Answers how many were dropped.
    int dropUnaskedMessages();

private:
    template <const wire::Method& M, typename... In> bool call(const In&... in);
    template <const wire::Method& M, typename... In> bool send(const In&... in);
    template <const wire::Method& M, typename... In> bool callLater(const In&... in);
    bool finish(int result, const char* errorName);
    static int replied(sd_bus_message* reply, void* client, sd_bus_error* error);

    sd_bus* bus_;
    ActivatedObject object_;
    std::string error_;
    // The calls whose answers are awaited, by their slot (unreferenced, the
    // call's answer is ignored); the call that failed, when one did.
    std::vector<std::pair<sd_bus_slot*, const char*>> awaited_;
    const char* failedCall_ = nullptr;
};

} // namespace quor::bridge
