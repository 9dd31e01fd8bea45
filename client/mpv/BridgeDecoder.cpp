// The plug-in's decoder side: the decoder settings applied to mpv's picture,
// and the key that opens the playback configuration.

#include "mpv/Bridge.h"

#include <mpv/client.h>

#include <cstring>
#include <string_view>

namespace quor::mpv {

namespace {

// The keys' binding, `script-binding quor/playback-configuration` in an
// input.conf; a key is bound only when the user has not bound it already.
// Ctrl+Shift+p (mpv's "Ctrl+P") is free in mpv's defaults and in Celluloid's,
// which takes Ctrl+p for its own preferences; Ctrl+p stays for mpv.
constexpr const char* kPlaybackConfigurationKeys[] = {"Ctrl+p", "Ctrl+P"};
constexpr const char* kPlaybackConfigurationBinding = "playback-configuration";
constexpr const char* kInputSection = "quor";

} // namespace

void Bridge::applyDecoderSettings(const bridge::DecoderValues& values)
{
    for (const std::string& refusal : picture_.apply(mpvSettings(values))) {
        log(refusal);
    }
}

void Bridge::bindPlaybackConfigurationKey()
{
    std::string bindings;
    for (const char* key : kPlaybackConfigurationKeys) {
        bindings += std::string(key) + " script-binding " + mpv_client_name(mpv_) + "/" +
                    kPlaybackConfigurationBinding + "\n";
    }
    const char* define[] = {"define-section", kInputSection, bindings.c_str(), "default", nullptr};
    // As mpv's own scripts enable theirs: a section without these flags keeps
    // mpv's cursor shown and its window from being dragged, and makes mpv's
    // core look at the cursor once a second while nothing else happens.
    const char* enable[] = {"enable-section", kInputSection, "allow-hide-cursor+allow-vo-dragging", nullptr};
    if (mpv_command(mpv_, define) < 0 || mpv_command(mpv_, enable) < 0) {
        log("cannot bind Ctrl+p and Ctrl+Shift+p to the playback configuration");
    }
}

void Bridge::handleMessage(const mpv_event_client_message& message)
{
    // A binding sends "key-binding", its name, the key's state ("d" down,
    // "u" up, "r" repeated, "p" pressed) and more.
    if (message.num_args < 3 || std::strcmp(message.args[0], "key-binding") != 0 ||
        std::strcmp(message.args[1], kPlaybackConfigurationBinding) != 0) {
        return;
    }
    const std::string_view state = message.args[2];
    if (!state.empty() && (state[0] == 'd' || state[0] == 'p')) {
        // While the dialog is open a second press does nothing.
        bridge_.showPlaybackConfiguration();
    }
}

} // namespace quor::mpv
