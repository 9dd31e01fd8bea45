// The module's descriptor and its entry points: VLC opens the interface
// (`--extraintf=quor`) in its own start-up and closes it as it quits.

#include "vlc/VlcControl.h"

#include "vlc/VlcHeaders.h"

#include <vlc_plugin.h>

#include <atomic>
#include <exception>

namespace {

// One copy a process: a second `--extraintf=quor` would be a second player
// in one VLC.
std::atomic<bool> running{false};

int Open(vlc_object_t* object)
{
    auto* intf = reinterpret_cast<intf_thread_t*>(object);
    if (running.exchange(true)) {
        msg_Warn(intf, "loaded twice; this copy stays out of the way");
        return VLC_EGENERIC;
    }
    // Nothing may escape into VLC: it plays on without the module.
    try {
        intf->p_sys = reinterpret_cast<intf_sys_t*>(new quor::vlc::VlcControl(intf));
        return VLC_SUCCESS;
    } catch (const std::exception& error) {
        msg_Err(intf, "not started: %s", error.what());
    }
    running = false;
    return VLC_EGENERIC;
}

void Close(vlc_object_t* object)
{
    auto* intf = reinterpret_cast<intf_thread_t*>(object);
    delete reinterpret_cast<quor::vlc::VlcControl*>(intf->p_sys);
    running = false;
}

} // namespace

vlc_module_begin()
    set_shortname("quor")
    set_description("Settings manager's player bridge")
    set_category(CAT_INTERFACE)
    set_subcategory(SUBCAT_INTERFACE_CONTROL)
    set_capability("interface", 0)
    set_callbacks(Open, Close)
vlc_module_end()
