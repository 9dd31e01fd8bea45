#pragma once

#include "model/TrackMark.h"
#include "mpv/ServerActivation.h"

#include <cstdint>
#include <string>
#include <vector>

struct sd_bus;

namespace quor::mpv {

// The calls of IQuorSettingsManager the bridge makes, as plain synchronous
// D-Bus calls to the activated object, and the reports of
// IQuorSettingsManager2 on the same object, which wait for nothing. Every call answers false on failure and
// error() then names the D-Bus error; a call after a failure is still made
// (the caller decides when to give up).
class SettingsManagerClient {
public:
    SettingsManagerClient(sd_bus* bus, ActivatedObject object) : bus_(bus), object_(std::move(object)) {}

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
    bool setTitle(const std::string& title);
    bool addAudioTrack(std::int32_t id, const std::string& name, const std::string& language);
    bool addSubtitleTrack(std::int32_t id, const std::string& name, const std::string& language);
    bool addMenu(std::int32_t id, const std::string& name);
    bool addChapter(std::int32_t id, const std::string& name);
    bool setDuration(std::int32_t seconds);
    bool setFileSize(std::int64_t bytes);
    // The metadata blob, sent as bytes with their count.
    bool setMetadata(const std::string& blob);
    bool contentsComplete();
    // The track mpv plays, by its place in the tracks reported (the
    // interface's own numbering is made here).
    bool setCurrentAudioTrack(model::TrackMark mark);
    bool setCurrentSubtitleTrack(model::TrackMark mark);

    // The next command of the demultiplexer's queue; an empty command when the
    // queue is empty.
    bool getCommand(std::string* command, std::int32_t* argument);

    // The reports of the second interface (IQuorSettingsManager2). They need
    // no answer and are sent without waiting for one, flagged so that the
    // server sends none: a thousand tracks' flags cost no round trip, and a
    // server without that interface costs nothing (its error is never sent).
    // The bus keeps one connection's messages in order, so they arrive before
    // the next call that waits (ContentsComplete). False only when the
    // message could not be queued.
    enum class TrackKind : std::int32_t { Audio = 0, Subtitle = 1 };
    bool setTrackFlags(TrackKind kind, std::int32_t id, std::uint32_t flags);
    bool setMediaIdentity(const std::string& movie, const std::string& series);
    bool setFileName(const std::string& name);
    // Drops what came in unasked: an older server answers the reports above
    // with UnknownInterface errors all the same, which the calls that wait
    // leave queued on the connection (each later call would scan them).
    void dropUnaskedMessages();

private:
    bool registerClient(const char* method, std::int32_t processId, std::string* eventName);
    bool addEntry(const char* method, std::int32_t id, const std::string& name);
    bool addTrack(const char* method, std::int32_t id, const std::string& name, const std::string& language);
    bool callPlain(const char* method);
    bool callWithInt(const char* method, std::int32_t value);
    bool finish(int result, const char* errorName);
    // A call of the second interface, sent without waiting; `append` adds the
    // arguments.
    template <typename Append> bool sendWithoutReply(const char* method, Append append);

    sd_bus* bus_;
    ActivatedObject object_;
    std::string error_;
};

} // namespace quor::mpv
