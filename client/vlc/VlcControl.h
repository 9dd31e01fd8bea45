#pragma once

#include "vlc/VlcPicture.h"

#include "bridge/PlayerBridge.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

typedef struct intf_thread_t intf_thread_t;
typedef struct input_thread_t input_thread_t;
typedef struct playlist_t playlist_t;

namespace quor::vlc {

// The module's life in VLC: a thread of its own that is both clients of the
// settings manager, reports each input VLC plays, applies the tray's and
// the navigator's commands and the decoder settings to VLC, reports the
// user's own track switches and opens the playback configuration on a key.
// VLC's callbacks (the playlist's current input, the input's events, the
// key pressed) only note what happened and wake the thread: VLC's threads
// never wait for the bus. Variable callbacks are added and removed outside
// any callback.
class VlcControl {
public:
    explicit VlcControl(intf_thread_t* intf);
    // Stops the thread; the clients are unregistered before it ends.
    ~VlcControl();
    VlcControl(const VlcControl&) = delete;
    VlcControl& operator=(const VlcControl&) = delete;

private:
    // What VLC's callbacks noted for the thread.
    struct Pending {
        bool stop = false;
        bool inputSwitched = false;
        input_thread_t* input = nullptr; // held when inputSwitched
        bool changed = false;            // state, title or tracks of the input
        bool key = false;
        bool wake = false; // one of the server's events was set
    };

    // VLC's callbacks, in VlcControl.cpp.
    friend struct VlcCallbacks;
    void post(void (*note)(Pending&));
    void switchInputLater(input_thread_t* input);

    void run();
    void switchInput(input_thread_t* input);
    // The followed input's callback removed and its hold released.
    void detachInput();
    // The input's state, title or tracks changed: a first report once it
    // plays, a new report for another title of a disc, else the tracks
    // added and the current tracks.
    void update();
    void reportMovie();
    void reportTracks();
    void apply(const bridge::Command& command);
    void applyPicture(const bridge::DecoderValues& values);
    void log(const std::string& line);

    intf_thread_t* intf_;
    playlist_t* playlist_;
    bridge::PlayerBridge bridge_;
    // The input the thread follows (held, its event callback added).
    input_thread_t* input_ = nullptr;
    bool reported_ = false;
    bool disc_ = false;
    std::int64_t reportedTitle_ = -1;
    // The current tracks as last reported.
    std::optional<std::int64_t> reportedAudio_;
    std::optional<std::int64_t> reportedSubtitle_;
    std::size_t reportedAudioCount_ = 0;
    std::size_t reportedSubtitleCount_ = 0;
    VlcPicture picture_; // as last given to VLC; at first the picture as it is

    std::mutex mutex_;
    std::condition_variable woken_;
    Pending pending_;
    std::thread thread_;
};

} // namespace quor::vlc
