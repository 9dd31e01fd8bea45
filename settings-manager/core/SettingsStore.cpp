/*
 * Copies two records of integer settings between memory and the registry, driven by tables that
 * pair each value name with a record member. The public methods take the record's mutex and then
 * run the shared load or save template over its table. Getters and setters touch only the copy in
 * memory, so a change made through a setter reaches the registry only with a later save. Two of
 * the decoder levels are stored as bit masks and converted on the way in and out.
 */
#include "core/SettingsStore.h"

#include "platform/registry/Registry.h"

#include <array>
#include <bit>

namespace quor::core {
namespace {

using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;

// One table row: the registry value name, the record member it fills, and whether the registry
// holds a mask in place of the plain number. A new setting needs only a new row, as long as its
// member is a 32-bit integer.
template <typename Record> struct Field {
    const char* name;
    std::int32_t Record::*member;
    bool storedAsMask = false;
};

// Store order: the order in which values are read and written.
constexpr std::array<Field<DecoderSettings>, 21> decoderFields = {{
    {"Postprocessing", &DecoderSettings::postprocessing},
    {"ATI Disable", &DecoderSettings::atiDisable},
    {"Brightness", &DecoderSettings::brightness},
    {"Saturation", &DecoderSettings::saturation},
    {"Contrast", &DecoderSettings::contrast},
    {"Warmth Strength", &DecoderSettings::warmthStrength},
    {"AspectRatio_X", &DecoderSettings::aspectRatioX},
    {"AspectRatio_Y", &DecoderSettings::aspectRatioY},
    {"Smooth Playback", &DecoderSettings::smoothPlayback},
    {"Warmth Filter", &DecoderSettings::warmthFilter},
    {"Extended Yuv Mode", &DecoderSettings::extendedYuvMode},
    {"Double Buffering", &DecoderSettings::doubleBuffering},
    {"Extended Overlay Mode", &DecoderSettings::extendedOverlayMode},
    {"Disable Logo", &DecoderSettings::disableLogo},
    {"Force Color Mode", &DecoderSettings::forceColorMode},
    {"Auto PP Level", &DecoderSettings::autoPPLevel},
    {"Auto PP", &DecoderSettings::autoPP},
    {"Disable PP", &DecoderSettings::disablePP},
    {"Dering PP Level", &DecoderSettings::deringPPLevel, true},
    {"Deblock PP Level", &DecoderSettings::deblockPPLevel, true},
    {"Support Generic Mpeg-4", &DecoderSettings::supportGenericMpeg4},
}};

constexpr std::array<Field<ToolbarPreferences>, 7> preferenceFields = {{
    {"UseAudioDefaults", &ToolbarPreferences::useAudioDefaults},
    {"AudioDefaultId", &ToolbarPreferences::audioDefaultId},
    {"SubtitleDefaultId", &ToolbarPreferences::subtitleDefaultId},
    {"MenuAlwaysOnTop", &ToolbarPreferences::menuAlwaysOnTop},
    {"EnableMenuNav", &ToolbarPreferences::enableMenuNav},
    {"NotifyUser", &ToolbarPreferences::notifyUser},
    {"PPLevel", &ToolbarPreferences::ppLevel},
}};

// Fills the record field by field, so a failure part way leaves earlier fields updated and later
// ones as they were. The caller must hold the record's mutex.
template <typename Record, std::size_t N>
bool load(platform::Registry& registry, const char* keyPath, const std::array<Field<Record>, N>& fields, Record& record)
{
    for (const Field<Record>& field : fields) {
        RegistryKey key;
        if (registry.createKey(Hive::CurrentUser, keyPath, SettingsStore::keyClass, key) != RegStatus::Ok) {
            return false;
        }
        // The value's type is not looked at: any 4 bytes are taken.
        const platform::QueryResult answer = registry.queryValue(key, field.name, sizeof(std::uint32_t));
        // A shorter value is skipped as well: the size must be exactly 4 bytes.
        if (answer.status == RegStatus::Ok && answer.data.size() == sizeof(std::uint32_t)) {
            // The bytes are put together lowest first, whatever the machine's own byte order: 01
            // 02 00 00 gives 0x0201, which is 513.
            const std::uint32_t stored =
                static_cast<std::uint32_t>(answer.data[0]) | static_cast<std::uint32_t>(answer.data[1]) << 8 |
                static_cast<std::uint32_t>(answer.data[2]) << 16 | static_cast<std::uint32_t>(answer.data[3]) << 24;
            record.*field.member =
                field.storedAsMask ? SettingsStore::levelFromMask(stored) : static_cast<std::int32_t>(stored);
        }
    }
    return true;
}

// Writes the fields in table order with the record's mutex held by the caller. True means that the
// key could be opened for each field, not that each value was written.
template <typename Record, std::size_t N>
bool save(platform::Registry& registry, const char* keyPath, const std::array<Field<Record>, N>& fields,
          const Record& record)
{
    for (const Field<Record>& field : fields) {
        RegistryKey key;
        if (registry.createKey(Hive::CurrentUser, keyPath, SettingsStore::keyClass, key) != RegStatus::Ok) {
            return false;
        }
        const std::int32_t value = record.*field.member;
        const std::uint32_t stored =
            field.storedAsMask ? SettingsStore::maskFromLevel(value) : static_cast<std::uint32_t>(value);
        // A failed write is not reported: the next value is still tried.
        registry.setValue(key, field.name, platform::ValueType::Dword, platform::dwordBytes(stored));
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore(platform::Registry& registry) : registry_(registry) {}

bool SettingsStore::loadDecoderSettings(DecoderSettings* loaded)
{
    std::lock_guard lock(decoderMutex_);
    const bool ok = load(registry_, decoderKey, decoderFields, decoder_);
    // The copy is handed out after a failed load too, and then holds whatever the record contains
    // at that point.
    if (loaded != nullptr) {
        *loaded = decoder_;
    }
    return ok;
}

bool SettingsStore::saveDecoderSettings()
{
    std::lock_guard lock(decoderMutex_);
    return save(registry_, decoderKey, decoderFields, decoder_);
}

// Calls the load and save templates directly, because the public methods would lock the same
// non-recursive mutex again. For the same reason edit must not call back into the store's decoder
// methods. Values put in by setDecoderSettings but not yet saved are replaced by the registry's
// where it has them.
bool SettingsStore::updateDecoderSettings(const std::function<void(DecoderSettings&)>& edit)
{
    std::lock_guard lock(decoderMutex_);
    const bool loaded = load(registry_, decoderKey, decoderFields, decoder_);
    if (edit) {
        edit(decoder_);
    }
    // Saving is tried even after a failed load; the result is true only if both succeeded.
    const bool saved = save(registry_, decoderKey, decoderFields, decoder_);
    return loaded && saved;
}

bool SettingsStore::loadToolbarPreferences()
{
    std::lock_guard lock(preferencesMutex_);
    return load(registry_, preferencesKey, preferenceFields, preferences_);
}

bool SettingsStore::saveToolbarPreferences()
{
    std::lock_guard lock(preferencesMutex_);
    return save(registry_, preferencesKey, preferenceFields, preferences_);
}

DecoderSettings SettingsStore::decoderSettings() const
{
    std::lock_guard lock(decoderMutex_);
    return decoder_;
}

void SettingsStore::setDecoderSettings(const DecoderSettings& settings)
{
    std::lock_guard lock(decoderMutex_);
    decoder_ = settings;
}

ToolbarPreferences SettingsStore::toolbarPreferences() const
{
    std::lock_guard lock(preferencesMutex_);
    return preferences_;
}

void SettingsStore::setToolbarPreferences(const ToolbarPreferences& preferences)
{
    std::lock_guard lock(preferencesMutex_);
    preferences_ = preferences;
}

// Counts the set bits wherever they stand: 0b0111 gives 3, and 0b0101 gives 2, which would be
// saved back as 0b0011.
std::int32_t SettingsStore::levelFromMask(std::uint32_t mask)
{
    return std::popcount(mask);
}

// Sets the lowest level bits: level 3 gives (1 << 3) - 1 = 7. Levels of zero or below give an
// empty mask.
std::uint32_t SettingsStore::maskFromLevel(std::int32_t level)
{
    if (level <= 0) {
        return 0;
    }
    // Shifting a 32-bit value by 32 or more is undefined, so the full mask is returned directly;
    // level 31 still goes through the shift.
    if (level >= 32) {
        return 0xFFFFFFFFu;
    }
    return (1u << level) - 1u;
}

} // namespace quor::core
