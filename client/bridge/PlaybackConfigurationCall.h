#pragma once

#include "bridge/ServerActivation.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace quor::bridge {

// Asks the settings manager to show its playback configuration dialog
// (ShowPlaybackConfiguration). The call returns only when the user closes the
// dialog, so it is made in a thread of its own over a bus connection of its
// own (an sd-bus connection serves one thread): the plug-in's thread and the player
// go on meanwhile. One call at a time. The thread sleeps in poll() on the
// connection and on a descriptor of its own, without a time limit:
// destruction writes to that descriptor, which abandons a pending call at
// once (the dialog stays with the settings manager), and joins the thread.
class PlaybackConfigurationCall {
public:
    // `log` receives a line when the call fails; it is called from the
    // call's thread.
    PlaybackConfigurationCall(ActivatedObject object, std::function<void(const std::string&)> log);
    ~PlaybackConfigurationCall();
    PlaybackConfigurationCall(const PlaybackConfigurationCall&) = delete;
    PlaybackConfigurationCall& operator=(const PlaybackConfigurationCall&) = delete;

    // Starts the call; does nothing and answers false while one is pending.
    bool start();

private:
    void run();
    // Makes the call on a connection of its own and waits for the answer or
    // the stop; answers what failed, empty otherwise.
    std::string call();

    ActivatedObject object_;
    std::function<void(const std::string&)> log_;
    std::atomic<bool> pending_{false};
    // An eventfd: readable once the call is to be abandoned.
    int stop_ = -1;
    std::thread thread_;
};

} // namespace quor::bridge
