#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The decoder filter's registry key as the tests see it, through the UTF-16
// registry functions: HKEY_CURRENT_USER\Software\Solvane Pack\MpaDecFilter.
namespace settings_registry {

using Values = std::map<std::wstring, std::int32_t>;

// Removes HKEY_CURRENT_USER\Software\Solvane Pack with everything below it.
void clear();
bool keyExists();
void storeDword(const std::wstring& name, std::int32_t value);
void storeRaw(const std::wstring& name, DWORD type, const std::vector<BYTE>& data);
void store(const Values& values);
// Every value of the key; a value that is not a 4-byte REG_DWORD fails the
// test. Empty when the key is missing.
Values stored();
// The seven values in the filter's order.
Values seven(std::int32_t sampleFormat, std::int32_t normalize, std::int32_t boost, std::int32_t ac3SpeakerConfig,
             std::int32_t ac3DynamicRangeControl, std::int32_t dtsSpeakerConfig, std::int32_t aacSpeakerConfig);
// Makes "Software\Solvane Pack" a volatile key, below which no lasting key
// can be created; answers whether creating the settings key now fails.
bool makeKeyUncreatable();

} // namespace settings_registry
