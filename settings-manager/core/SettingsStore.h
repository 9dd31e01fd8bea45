#pragma once

#include "core/SettingsRecords.h"

#include <functional>
#include <mutex>

namespace quor::platform {
class Registry;
}

namespace quor::core {

// Keeps the two settings records and moves them to and from the current
// user's registry: one REG_DWORD value per field under a key created with the
// class "CONFIG". The key is opened and closed once per value, so a value
// written meanwhile by another program is picked up on the next load.
//
// Each record has its own lock, held for a whole load, save or read, so the
// GUI thread and a client's thread may use the store at the same time.
class SettingsStore {
public:
    static constexpr const char* decoderKey = "Software\\Kestrune\\Quor4Windows";
    static constexpr const char* preferencesKey = "Software\\Kestrune\\QuorToolbar";
    static constexpr const char* keyClass = "CONFIG";

    explicit SettingsStore(platform::Registry& registry);

    // Loads read every value in turn; a missing value, or one larger than 4
    // bytes, leaves its field as it is. They stop with false at a key that
    // cannot be created or opened, keeping what was read until then.
    bool loadDecoderSettings(DecoderSettings* loaded = nullptr);
    bool loadToolbarPreferences();
    // Saves stop with false at a key that cannot be created or opened.
    bool saveDecoderSettings();
    bool saveToolbarPreferences();
    // Reads the decoder settings as the registry holds them now, lets edit
    // change them (when given) and saves them, all under the record's lock:
    // a value edit leaves alone keeps what another program wrote meanwhile.
    // The record takes the edit even when the registry cannot be reached.
    bool updateDecoderSettings(const std::function<void(DecoderSettings&)>& edit);

    DecoderSettings decoderSettings() const;
    void setDecoderSettings(const DecoderSettings& settings);
    ToolbarPreferences toolbarPreferences() const;
    void setToolbarPreferences(const ToolbarPreferences& preferences);

    static std::int32_t levelFromMask(std::uint32_t mask);
    static std::uint32_t maskFromLevel(std::int32_t level);

private:
    platform::Registry& registry_;
    mutable std::mutex decoderMutex_;
    mutable std::mutex preferencesMutex_;
    DecoderSettings decoder_;
    ToolbarPreferences preferences_;
};

} // namespace quor::core
