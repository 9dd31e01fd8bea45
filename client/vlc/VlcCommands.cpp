// The module's player side of the commands and the decoder settings: the
// tray's and the navigator's commands, and the picture, applied to VLC.

#include "vlc/VlcControl.h"

#include "vlc/VlcHeaders.h"

#include <cstdlib>
#include <cstring>

namespace quor::vlc {

namespace {

// VLC's navigation of a disc's menus for the navigator's words.
int navigationQuery(bridge::Command::Navigation navigation)
{
    using Navigation = bridge::Command::Navigation;
    switch (navigation) {
    case Navigation::Up:
        return INPUT_NAV_UP;
    case Navigation::Down:
        return INPUT_NAV_DOWN;
    case Navigation::Left:
        return INPUT_NAV_LEFT;
    case Navigation::Right:
        return INPUT_NAV_RIGHT;
    case Navigation::Select:
        return INPUT_NAV_ACTIVATE;
    case Navigation::None:
        break;
    }
    return -1;
}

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

void VlcControl::apply(const bridge::Command& command)
{
    using Kind = bridge::Command::Kind;
    const std::string what = command.word + " " + std::to_string(command.argument);
    msg_Dbg(intf_, "command %s", what.c_str());
    if (input_ == nullptr) {
        log("nothing plays for " + what);
        return;
    }
    switch (command.kind) {
    case Kind::AudioTrack:
        var_SetInteger(input_, "audio-es", command.argument);
        return;
    case Kind::SubtitleTrack:
        var_SetInteger(input_, "spu-es", command.argument);
        return;
    case Kind::AudioOff:
        var_SetInteger(input_, "audio-es", -1);
        return;
    case Kind::SubtitleOff:
        var_SetInteger(input_, "spu-es", -1);
        return;
    case Kind::Chapter:
        if (command.argument >= 1) {
            var_SetInteger(input_, "chapter", command.argument - 1);
            return;
        }
        break;
    case Kind::Menu:
        // A menu is a title of the disc, by its VLC number.
        if (disc_ && command.argument >= 1) {
            var_SetInteger(input_, "title", command.argument);
            return;
        }
        break;
    case Kind::Navigate:
        if (disc_ && navigationQuery(command.navigation) >= 0) {
            input_Control(input_, navigationQuery(command.navigation));
            return;
        }
        break;
    case Kind::Unknown:
        // The disc's own menu, for a navigator that has a word for it.
        if (disc_ && command.word == "MENU") {
            input_Control(input_, INPUT_NAV_MENU);
            return;
        }
        break;
    }
    // A file has no menus to steer.
    log("this player does not do " + what + " here");
}

void VlcControl::applyPicture(const bridge::DecoderValues& values)
{
    const VlcPicture wanted = vlcPicture(bridge::pictureOf(values));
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
