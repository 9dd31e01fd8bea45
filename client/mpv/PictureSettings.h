#pragma once

#include "bridge/DecoderSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quor::mpv {

// The decoder settings and their player-neutral meaning come from the bridge.
using bridge::DecoderValue;
using enum bridge::DecoderValue;
using bridge::DecoderValues;

// One change to mpv: a property given a value, or the filter of mpv's `vf`
// chain under the label `name`, a lavfi graph; an empty graph means that the
// labelled filter is not wanted.
struct MpvSetting {
    enum class Kind { Property, Filter };
    Kind kind = Kind::Property;
    std::string name;
    std::string value;

    bool operator==(const MpvSetting&) const = default;
};

inline constexpr const char* kPostProcessingLabel = "quorpp";
inline constexpr const char* kFilmEffectLabel = "quorfilm";

// What the decoder settings ask of mpv, always these six in this order:
// `brightness`, `contrast`, `saturation`, `video-aspect-override`, the
// post-processing filter and the film effect filter. Values out of range are
// taken at the nearer end of their range; the settings without a counterpart
// in mpv are not looked at.
std::vector<MpvSetting> mpvSettings(const DecoderValues& values);

} // namespace quor::mpv
