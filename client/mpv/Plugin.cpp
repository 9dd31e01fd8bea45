// The entry point mpv calls in a thread of its own when it loads the plug-in
// (`--script=quor.so`); the plug-in lives until the function returns.

#include "mpv/Bridge.h"

#include <mpv/client.h>

#include <cstdio>
#include <exception>

extern "C" MPV_EXPORT int mpv_open_cplugin(mpv_handle* handle)
{
    // Nothing may escape into mpv's thread: the player plays on without us.
    try {
        quor::mpv::Bridge bridge(handle);
        return bridge.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[quor] stopped: %s\n", error.what());
    }
    return -1;
}
