#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace quor::adecconf {

// The decoder filter's key, HKEY_CURRENT_USER\Software\Solvane Pack\MpaDecFilter,
// open for the life of the object. A key that could not be opened answers
// every read with nothing and ignores every write.
class SettingsKey {
public:
    static constexpr const char* path = "Software\\Solvane Pack\\MpaDecFilter";

    static SettingsKey openForReading();
    // Creates the key when it is missing.
    static SettingsKey createForWriting();

    SettingsKey(SettingsKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;
    SettingsKey& operator=(SettingsKey&&) = delete;
    ~SettingsKey();

    bool isOpen() const { return key_ != nullptr; }

    // The value as a signed 32-bit integer, whatever its registry type, when
    // its data is exactly 4 bytes; nothing when it is missing, shorter or
    // longer.
    std::optional<std::int32_t> read(const char* name) const;
    // Stores the number as a REG_DWORD; a failed write has no effect.
    void write(const char* name, std::int32_t value) const;

private:
    explicit SettingsKey(HKEY key) : key_(key) {}

    HKEY key_;
};

} // namespace quor::adecconf
