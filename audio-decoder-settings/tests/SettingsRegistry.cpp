/*
 * Prepares the settings key in HKEY_CURRENT_USER for a test and reads back what the dialog left
 * there. Writing runs from store through storeDword and storeRaw to createKey, which makes the key
 * on first use; the reading functions just open it, so looking never creates it. No handle is kept
 * between calls, and the registry itself is the shared state. A test therefore calls clear() first
 * and then either stores values or blocks the key.
 */
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace settings_registry {
namespace {

constexpr const wchar_t* parentPath = L"Software\\Solvane Pack";
constexpr const wchar_t* keyPath = L"Software\\Solvane Pack\\MpaDecFilter";

// Opens the key, or creates it along with its parent. The caller closes the handle; null means
// failure.
HKEY createKey()
{
    HKEY key = nullptr;
    const LONG error = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                       nullptr, &key, nullptr);
    return error == ERROR_SUCCESS ? key : nullptr;
}

} // namespace

void clear()
{
    const LONG error = RegDeleteTreeW(HKEY_CURRENT_USER, parentPath);
    // Not found is fine, as there is then nothing to remove.
    ASSERT_TRUE(error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND) << "RegDeleteTreeW: " << error;
    // The result is ignored because the parent may already be gone; the check below decides.
    RegDeleteKeyW(HKEY_CURRENT_USER, parentPath);
    ASSERT_FALSE(keyExists());
}

bool keyExists()
{
    HKEY key = nullptr;
    // Any failure to open counts as no key.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

void storeRaw(const std::wstring& name, DWORD type, const std::vector<BYTE>& data)
{
    HKEY key = createKey();
    ASSERT_NE(key, nullptr);
    // Not fatal, so that the handle is still closed after a failure.
    EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    RegCloseKey(key);
}

void storeDword(const std::wstring& name, std::int32_t value)
{
    std::vector<BYTE> data(4);
    // Copies the bytes in the machine's order, little-endian on Windows, and keeps the sign: -23
    // becomes E9 FF FF FF.
    std::memcpy(data.data(), &value, 4);
    storeRaw(name, REG_DWORD, data);
}

void store(const Values& values)
{
    for (const auto& [name, value] : values) {
        storeDword(name, value);
    }
}

Values stored()
{
    Values values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return values;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // The call overwrites nameLength and size with the actual lengths, so both must be set to
        // the buffer sizes again for each value.
        DWORD nameLength = 256;
        DWORD type = 0;
        BYTE data[16];
        DWORD size = sizeof data;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) {
            break;
        }
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << "value " << index;
        EXPECT_EQ(size, 4u) << "value " << index;
        std::int32_t value = 0;
        std::memcpy(&value, data, 4);
        // The returned length leaves out the terminating null, as the map key must.
        values[std::wstring(name, nameLength)] = value;
    }
    RegCloseKey(key);
    return values;
}

// All parameters have the same type, so the compiler does not notice swapped arguments.
Values seven(std::int32_t sampleFormat, std::int32_t normalize, std::int32_t boost, std::int32_t ac3SpeakerConfig,
             std::int32_t ac3DynamicRangeControl, std::int32_t dtsSpeakerConfig, std::int32_t aacSpeakerConfig)
{
    return {{L"SampleFormat", sampleFormat},
            {L"Normalize", normalize},
            {L"Boost", boost},
            {L"AC3SpeakerConfig", ac3SpeakerConfig},
            {L"AC3DynamicRangeControl", ac3DynamicRangeControl},
            {L"DTSSpeakerConfig", dtsSpeakerConfig},
            {L"AACSpeakerConfig", aacSpeakerConfig}};
}

bool makeKeyUncreatable()
{
    HKEY parent = nullptr;
    // The volatile option takes effect just when the key is newly created; an existing parent
    // would be opened as it is.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, parentPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &parent, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(parent);
    // Tries the real thing: Windows refuses a non-volatile key below a volatile one, so null is
    // the wanted outcome.
    HKEY key = createKey();
    if (key != nullptr) {
        RegCloseKey(key);
        RegDeleteKeyW(HKEY_CURRENT_USER, keyPath);
        return false;
    }
    return true;
}

} // namespace settings_registry
