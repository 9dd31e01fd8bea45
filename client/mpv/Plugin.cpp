// The entry point mpv calls in a thread of its own when it loads the plug-in
// (from a scripts folder, or `--script=quor.so`); the plug-in lives until the
// function returns.

#include "mpv/Bridge.h"

#include <mpv/client.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

// The package links the plug-in into the system's mpv scripts folder, so
// every user's mpv loads it. A user turns it off for himself as for any mpv
// script, with the script option `quor-enabled=no` (in his mpv.conf:
// `script-opts-append=quor-enabled=no`); the prefix is the plug-in's name, as
// mpv's own scripts read theirs (not the client name, which mpv numbers for a
// second copy). "yes" or no option: on.
bool switchedOffByUser(mpv_handle* mpv)
{
    const std::string key = "quor-enabled";
    mpv_node options{};
    if (mpv_get_property(mpv, "script-opts", MPV_FORMAT_NODE, &options) < 0) {
        return false;
    }
    bool off = false;
    if (options.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list& list = *options.u.list;
        for (int i = 0; i < list.num; ++i) {
            if (key == list.keys[i] && list.values[i].format == MPV_FORMAT_STRING) {
                const char* value = list.values[i].u.string;
                off = std::strcmp(value, "no") == 0;
                if (!off && std::strcmp(value, "yes") != 0) {
                    const std::string text = "[quor] " + key + "=" + value + " is neither yes nor no; the plug-in stays on";
                    const char* print[] = {"print-text", text.c_str(), nullptr};
                    mpv_command(mpv, print);
                }
            }
        }
    }
    mpv_free_node_contents(&options);
    return off;
}

// One copy a process: a link of the user's own beside the system's (or a
// --script naming it again) loads the same object a second time, and two
// copies would be two players in one mpv.
std::atomic<bool> running{false};

} // namespace

extern "C" MPV_EXPORT int mpv_open_cplugin(mpv_handle* handle)
{
    const bool off = switchedOffByUser(handle);
    if (running.exchange(true)) {
        if (!off) {
            const char* print[] = {"print-text", "[quor] loaded twice; this copy stays out of the way", nullptr};
            mpv_command(handle, print);
        }
        return 0;
    }
    if (off) {
        return 0;
    }
    // Nothing may escape into mpv's thread: the player plays on without us.
    try {
        quor::mpv::Bridge bridge(handle);
        return bridge.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[quor] stopped: %s\n", error.what());
    }
    return -1;
}
