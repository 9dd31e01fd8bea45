/*
 * Reads and writes 32-bit numbers under one fixed key of the current user. Either factory turns a
 * failure into a null handle, and read, write and the destructor each test for it, so callers can
 * go on without a check of their own.
 */
#include "SettingsKey.h"

#include <cstring>

namespace quor::adecconf {

SettingsKey SettingsKey::openForReading()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        key = nullptr;
    }
    return SettingsKey(key);
}

SettingsKey SettingsKey::createForWriting()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        key = nullptr;
    }
    return SettingsKey(key);
}

SettingsKey::~SettingsKey()
{
    if (key_ != nullptr) {
        RegCloseKey(key_);
    }
}

std::optional<std::int32_t> SettingsKey::read(const char* name) const
{
    if (key_ == nullptr) {
        return std::nullopt;
    }
    BYTE data[4] = {};
    DWORD size = sizeof data;
    // A larger value answers ERROR_MORE_DATA; a shorter one would leave bytes
    // of the number unset, so it counts as missing too.
    if (RegQueryValueExA(key_, name, nullptr, nullptr, data, &size) != ERROR_SUCCESS || size != sizeof data) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    // The bytes are taken in the machine's own order, little-endian on Windows: 10 00 00 00 reads
    // as 16.
    std::memcpy(&value, data, sizeof value);
    return value;
}

void SettingsKey::write(const char* name, std::int32_t value) const
{
    if (key_ == nullptr) {
        return;
    }
    BYTE data[4];
    std::memcpy(data, &value, sizeof data);
    // A negative number keeps its bit pattern: -2 is stored as 0xFFFFFFFE, and read gives -2 back.
    RegSetValueExA(key_, name, 0, REG_DWORD, data, sizeof data);
}

} // namespace quor::adecconf
