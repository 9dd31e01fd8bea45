#pragma once

#include "bridge/Command.h"
#include "bridge/DecoderSettings.h"
#include "bridge/Movie.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quor::bridge {

// What a plug-in gives the bridge: its player's side of the conversation.
struct PlayerCallbacks {
    // One line for the player's log, without a prefix ("lost the settings
    // manager: …"). Called from the plug-in's thread, and from the playback
    // configuration's thread when that call fails.
    std::function<void(const std::string&)> log;
    // Called from one of the bridge's waiting threads when the server set the
    // demultiplexer's or the decoder's event: the plug-in's thread is to call
    // dispatch() soon (mpv_wakeup, a condition, a pipe). Must not block.
    std::function<void()> wake;
    // A command of the tray or the navigator, called from dispatch() in the
    // plug-in's thread.
    std::function<void(const Command&)> command;
    // The decoder settings, called from start(), dispatch() and a
    // re-activation in the plug-in's thread, each time the server has new
    // ones (and once at start).
    std::function<void(const DecoderValues&)> decoderSettings;
};

// Both clients of the settings manager for one player process (its decoder
// and its demultiplexer), over a bus connection of its own (sd-bus), without
// Qt. Every call but showPlaybackConfiguration() is made in the thread that
// calls the bridge (the plug-in's; one thread), waits at most
// kCallTimeout and never throws. A server that cannot be had or stops
// answering costs one line through PlayerCallbacks::log; the bridge then
// makes no calls until the next reportMovie(), which activates a server again
// (one try a movie). Reports that need no answer are sent without waiting.
class PlayerBridge {
public:
    // Each call that waits gives up after this; the playback configuration
    // waits as long as its dialog is open.
    static constexpr std::chrono::seconds kCallTimeout{5};
    // The longest wait for a started server's bus name.
    static constexpr std::chrono::seconds kStartTimeout{10};

    explicit PlayerBridge(PlayerCallbacks callbacks);
    ~PlayerBridge(); // shutdown() when not yet done
    PlayerBridge(const PlayerBridge&) = delete;
    PlayerBridge& operator=(const PlayerBridge&) = delete;

    // Activation as a player does it (the class's LocalServer32 in the
    // registry, started without a shell when its bus name has no owner, a wait
    // of at most kStartTimeout for the name, CreateInstance), RegisterDecoder,
    // RegisterDemux, the threads that wait on their events, and the decoder
    // settings delivered once. False (with one line) when no server can be
    // had: the bridge then stays out of the way for the rest of the run, and
    // every other call does nothing.
    bool start();

    // A movie loaded: ClearContents, SetTitle, SetMediaIdentity, SetFileName,
    // the tracks (each followed by its SetTrackFlags), chapters, menus,
    // SetDuration, SetFileSize, SetMetadata, ContentsComplete, then the
    // current tracks. A server lost before is activated again first (its
    // decoder settings delivered), one try a movie.
    void reportMovie(const Movie& movie);
    // The player's tracks now, while the movie plays: the tracks not yet
    // reported are added (with their flags), then the current track of each
    // kind that grew. Nothing before the movie's report is complete.
    void reportTracks(const MovieTracks& tracks);
    // The user switched tracks in the player: the check mark follows. `id`
    // is a Track::id; none (or an id not reported) is "Off".
    void reportCurrentAudioTrack(std::optional<std::int64_t> id);
    void reportCurrentSubtitleTrack(std::optional<std::int64_t> id);
    // The player waits idle without a movie: the tray's contents are cleared.
    void reportIdle();
    // A new movie begins to load; what was reported of the last one no longer
    // takes added tracks.
    void forgetMovie();

    // After a wake: the decoder settings when their event was set, and ONE
    // command when the demultiplexer's was (the server sets the event again
    // while more commands wait), each handed to the callbacks.
    void dispatch();

    // ShowPlaybackConfiguration on a thread and a connection of its own (the
    // call lasts as long as the dialog). False while one is pending or no
    // server is had.
    bool showPlaybackConfiguration();

    // UnregisterDemux, UnregisterDecoder, Release (a server that fails one
    // of them is given up), a pending playback configuration abandoned, the
    // threads ended. Later calls do nothing.
    void shutdown();

    // A server is had and answers.
    bool connected() const;
    // The current movie's report reached ContentsComplete.
    bool movieReported() const;

private:
    class State;
    std::unique_ptr<State> state_;
};

} // namespace quor::bridge
