/*
 * Sends mpv only the settings whose value differs from the one last accepted, which applied_
 * remembers by name.
 */
#include "mpv/MpvSettingsApplier.h"

#include <mpv/client.h>

namespace quor::mpv {

MpvSettingsApplier::MpvSettingsApplier(mpv_handle* mpv) : mpv_(mpv)
{
    // Records the default values without sending them, so a setting that still has its default is
    // skipped by the first apply.
    for (const MpvSetting& setting : mpvSettings(DecoderValues{})) {
        applied_[setting.name] = setting.value;
    }
}

bool MpvSettingsApplier::applyOne(const MpvSetting& setting)
{
    if (setting.kind == MpvSetting::Kind::Property) {
        return mpv_set_property_string(mpv_, setting.name.c_str(), setting.value.c_str()) >= 0;
    }
    // The label names the filter within mpv's chain, so a later call can replace or remove this
    // one without touching others; an empty value means removal.
    const std::string label = "@" + setting.name;
    if (setting.value.empty()) {
        const char* remove[] = {"vf", "remove", label.c_str(), nullptr};
        return mpv_command(mpv_, remove) >= 0;
    }
    const std::string filter = label + ":lavfi=[" + setting.value + "]";
    const char* add[] = {"vf", "add", filter.c_str(), nullptr};
    return mpv_command(mpv_, add) >= 0;
}

std::vector<std::string> MpvSettingsApplier::apply(const std::vector<MpvSetting>& settings)
{
    std::vector<std::string> refused;
    for (const MpvSetting& setting : settings) {
        if (const auto previous = applied_.find(setting.name);
            previous != applied_.end() && previous->second == setting.value) {
            continue;
        }
        if (applyOne(setting)) {
            applied_[setting.name] = setting.value;
        } else {
            refused.push_back("mpv refused " + setting.name + " = " + setting.value);
            // Tried again at the next wake-up.
            applied_.erase(setting.name);
        }
    }
    return refused;
}

} // namespace quor::mpv
