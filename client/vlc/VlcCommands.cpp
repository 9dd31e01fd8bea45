// The module's player side of the commands and the decoder settings: the
// tray's and the navigator's commands, and the picture, applied to VLC.

#include "vlc/VlcControl.h"

#include "vlc/VlcHeaders.h"

#include <cstdlib>
#include <cstring>

namespace quor::vlc {

namespace {

// The navigator's words and VLC's navigation of a disc's menus. MENU goes
// to the disc's own menu.
struct NavigationWord {
    const char* word;
    int query;
};
constexpr NavigationWord kNavigation[] = {
    {"UP", INPUT_NAV_UP},       {"DOWN", INPUT_NAV_DOWN},         {"LEFT", INPUT_NAV_LEFT},
    {"RIGHT", INPUT_NAV_RIGHT}, {"SELECT", INPUT_NAV_ACTIVATE}, {"MENU", INPUT_NAV_MENU},
};

// The vouts of the input, each held; release with releaseAll.
std::vector<vout_thread_t*> voutsOf(input_thread_t* input)
{
    vout_thread_t** list = nullptr;
    size_t count = 0;
    if (input == nullptr || input_Control(input, INPUT_GET_VOUTS, &list, &count) != VLC_SUCCESS) {
        return {};
    }
    std::vector<vout_thread_t*> vouts(list, list + count);
    std::free(list);
    return vouts;
}

// Sets a variable on the playlist, from which the next inputs' vouts and
// filters inherit it, and on each vout that plays now, which hands it to
// its filters.
template <typename Set>
void setEverywhere(playlist_t* playlist, const std::vector<vout_thread_t*>& vouts, const char* name, int type,
                   Set set)
{
    var_Create(playlist, name, type | VLC_VAR_DOINHERIT);
    set(VLC_OBJECT(playlist), name);
    for (vout_thread_t* vout : vouts) {
        var_Create(vout, name, type | VLC_VAR_DOINHERIT);
        set(VLC_OBJECT(vout), name);
    }
}

} // namespace

void VlcControl::applyCommands()
{
    for (const auto& [command, argument] : server_.takeCommands()) {
        apply(command, argument);
    }
}

void VlcControl::apply(const std::string& command, std::int32_t argument)
{
    if (input_ == nullptr) {
        log("nothing plays for " + command);
        return;
    }
    if (command == "SET_AUDIO_TRACK") {
        var_SetInteger(input_, "audio-es", argument);
    } else if (command == "SET_SUBTITLE_TRACK") {
        var_SetInteger(input_, "spu-es", argument);
    } else if (command == "SET_AUDIO_OFF") {
        var_SetInteger(input_, "audio-es", -1);
    } else if (command == "SET_SUBTITLE_OFF") {
        var_SetInteger(input_, "spu-es", -1);
    } else if (command == "SET_CHAPTER" && argument >= 1) {
        var_SetInteger(input_, "chapter", argument - 1);
    } else if (command == "SET_MENU" && disc_ && argument >= 1) {
        var_SetInteger(input_, "title", argument);
    } else {
        for (const NavigationWord& navigation : kNavigation) {
            if (command == navigation.word) {
                if (!disc_) {
                    break; // a file has no menus to steer
                }
                input_Control(input_, navigation.query);
                return;
            }
        }
        log("this player does not do " + command + " " + std::to_string(argument) + " here");
    }
}

void VlcControl::applyPicture()
{
    const std::optional<DecoderValues> values = server_.fetchDecoderSettings();
    if (!values) {
        return;
    }
    const VlcPicture wanted = vlcPicture(*values);
    const std::vector<vout_thread_t*> vouts = voutsOf(input_);
    const auto setFloat = [&](const char* name, float now, float before) {
        if (now != before) {
            setEverywhere(playlist_, vouts, name, VLC_VAR_FLOAT,
                          [now](vlc_object_t* object, const char* variable) { var_SetFloat(object, variable, now); });
        }
    };
    const auto setInteger = [&](const char* name, std::optional<int> now, std::optional<int> before) {
        if (now && now != before) {
            setEverywhere(playlist_, vouts, name, VLC_VAR_INTEGER, [value = *now](vlc_object_t* object, const char* variable) {
                var_SetInteger(object, variable, value);
            });
        }
    };
    setFloat("brightness", wanted.brightness, picture_.brightness);
    setFloat("contrast", wanted.contrast, picture_.contrast);
    setFloat("saturation", wanted.saturation, picture_.saturation);
    setInteger("postproc-q", wanted.postProcessing, picture_.postProcessing);
    setInteger("sepia-intensity", wanted.sepiaIntensity, picture_.sepiaIntensity);
    if (wanted.grainVariance && wanted.grainVariance != picture_.grainVariance) {
        setFloat("grain-variance", static_cast<float>(*wanted.grainVariance), -1.0F);
    }
    if (wanted.aspectRatio != picture_.aspectRatio) {
        setEverywhere(playlist_, vouts, "aspect-ratio", VLC_VAR_STRING,
                      [&wanted](vlc_object_t* object, const char* variable) {
                          var_SetString(object, variable, wanted.aspectRatio.c_str());
                      });
    }
    if (wanted.filters() != picture_.filters()) {
        char* current = var_GetString(playlist_, "video-filter");
        const std::string chain = filterChain(current != nullptr ? current : "", wanted.filters());
        std::free(current);
        setEverywhere(playlist_, vouts, "video-filter", VLC_VAR_STRING,
                      [&chain](vlc_object_t* object, const char* variable) {
                          var_SetString(object, variable, chain.c_str());
                      });
    }
    picture_ = wanted;
    for (vout_thread_t* vout : vouts) {
        vlc_object_release(vout);
    }
}

} // namespace quor::vlc
