#pragma once

#include "mpv/PictureSettings.h"

#include <map>
#include <string>
#include <vector>

struct mpv_handle;

namespace quor::mpv {

// Carries the decoder settings' wishes into mpv, touching only what changed
// since the last time, starting from the picture left as it is (the settings
// all 0): mpv's own configuration and the user's own changes to a property
// stay until the settings change that value. A filter goes into the `vf` chain under its label
// (`vf add @label:lavfi=[graph]`, which replaces a filter of that label in
// place) and leaves it with `vf remove @label`; the user's own filters are
// left alone.
class MpvSettingsApplier {
public:
    explicit MpvSettingsApplier(mpv_handle* mpv);

    // Answers a line for each change that mpv refused.
    std::vector<std::string> apply(const std::vector<MpvSetting>& settings);

private:
    bool applyOne(const MpvSetting& setting);

    mpv_handle* mpv_;
    std::map<std::string, std::string> applied_;
};

} // namespace quor::mpv
