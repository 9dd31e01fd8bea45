#pragma once

#include "model/TrackMark.h"
#include "mpv/ServerActivation.h"

#include <cstdint>
#include <string>
#include <vector>

struct sd_bus;

namespace quor::mpv {

// The calls of IQuorSettingsManager the bridge makes, as plain synchronous
// D-Bus calls to the activated object. Every call answers false on failure and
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

private:
    bool registerClient(const char* method, std::int32_t processId, std::string* eventName);
    bool addEntry(const char* method, std::int32_t id, const std::string& name);
    bool addTrack(const char* method, std::int32_t id, const std::string& name, const std::string& language);
    bool callPlain(const char* method);
    bool callWithInt(const char* method, std::int32_t value);
    bool finish(int result, const char* errorName);

    sd_bus* bus_;
    ActivatedObject object_;
    std::string error_;
};

} // namespace quor::mpv
