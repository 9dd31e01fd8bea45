#pragma once

// The preferred audio and subtitle languages in a registry, as the settings
// manager reads them.

#include "platform/registry/Registry.h"

#include <cstdint>

namespace quor::test {

// The preferred audio and subtitle languages (positions in the settings
// manager's language table), used for every movie.
inline bool storePreferredLanguages(platform::Registry& registry, std::uint32_t audio, std::uint32_t subtitle)
{
    platform::RegistryKey key;
    return registry.createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "CONFIG", key) ==
               platform::RegStatus::Ok &&
           registry.setValue(key, "AudioDefaultId", platform::ValueType::Dword, platform::dwordBytes(audio)) ==
               platform::RegStatus::Ok &&
           registry.setValue(key, "SubtitleDefaultId", platform::ValueType::Dword, platform::dwordBytes(subtitle)) ==
               platform::RegStatus::Ok &&
           registry.setValue(key, "UseAudioDefaults", platform::ValueType::Dword, platform::dwordBytes(1)) ==
               platform::RegStatus::Ok;
}

} // namespace quor::test
