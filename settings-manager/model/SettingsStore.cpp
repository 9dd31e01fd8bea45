#include "model/SettingsStore.h"

#include "platform/registry/Registry.h"

#include <QLoggingCategory>

#include <array>
#include <bit>
#include <optional>
#include <utility>

namespace quor::model {
namespace {

Q_LOGGING_CATEGORY(storeLog, "quor.store")

using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;

// Ties a registry value name to a record member, which lets one loop load or save a whole record.
// With storedAsMask the member is a level in memory and a bit mask in the registry.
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

// Keep the array size equal to the number of rows: a larger size compiles, but fills the rest with
// null names and null member pointers.
constexpr std::array<Field<ToolbarPreferences>, 7> preferenceFields = {{
    {"UseAudioDefaults", &ToolbarPreferences::useAudioDefaults},
    {"AudioDefaultId", &ToolbarPreferences::audioDefaultId},
    {"SubtitleDefaultId", &ToolbarPreferences::subtitleDefaultId},
    {"MenuAlwaysOnTop", &ToolbarPreferences::menuAlwaysOnTop},
    {"EnableMenuNav", &ToolbarPreferences::enableMenuNav},
    {"NotifyUser", &ToolbarPreferences::notifyUser},
    {"PPLevel", &ToolbarPreferences::ppLevel},
}};

// The number a setting holds, when the registry holds it as one: 4 bytes of
// a REG_DWORD or of a REG_BINARY (as Windows tools and .reg files with hex:
// data write numbers), little-endian as on Windows. Anything else (text, data
// of another size, a number of another width or byte order) is not read as a
// number and counts as missing; it stays in the registry until the record is
// saved.
std::optional<std::uint32_t> storedNumber(const platform::QueryResult& answer)
{
    const bool numberType = answer.type == platform::ValueType::Dword || answer.type == platform::ValueType::Binary;
    if (answer.status != RegStatus::Ok || !numberType || answer.data.size() != sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(answer.data[0]) | static_cast<std::uint32_t>(answer.data[1]) << 8 |
           static_cast<std::uint32_t>(answer.data[2]) << 16 | static_cast<std::uint32_t>(answer.data[3]) << 24;
}

// Opens the record's key, making it with the class "CONFIG" when it is missing.
RegStatus openRecordKey(platform::Registry& registry, const char* keyPath, RegistryKey& key)
{
    return registry.createKey(Hive::CurrentUser, keyPath, SettingsStore::keyClass, key);
}

// A query that failed, as opposed to one that found no number to read.
bool queryFailed(RegStatus status)
{
    return status != RegStatus::Ok && status != RegStatus::NotFound && status != RegStatus::MoreData;
}

// Reads every field through the open key; stops at a query that fails,
// keeping what was read until then.
template <typename Record, std::size_t N>
RegStatus readFields(platform::Registry& registry, const RegistryKey& key, const std::array<Field<Record>, N>& fields,
                     Record& record)
{
    for (const Field<Record>& field : fields) {
        const platform::QueryResult answer = registry.queryValue(key, field.name, sizeof(std::uint32_t));
        if (queryFailed(answer.status)) {
            return answer.status;
        }
        if (const std::optional<std::uint32_t> stored = storedNumber(answer)) {
            record.*field.member =
                field.storedAsMask ? SettingsStore::levelFromMask(*stored) : static_cast<std::int32_t>(*stored);
        }
    }
    return RegStatus::Ok;
}

// The key is resolved once for the whole record: inside one batch nobody
// else can change it between two values.
template <typename Record, std::size_t N>
RegStatus load(platform::Registry& registry, const char* keyPath, const std::array<Field<Record>, N>& fields,
               Record& record)
{
    return registry.batch(platform::Access::Read, platform::registryWaitLimit, [&] {
        RegistryKey key;
        if (const RegStatus status = openRecordKey(registry, keyPath, key); status != RegStatus::Ok) {
            return status;
        }
        return readFields(registry, key, fields, record);
    });
}

template <typename Record>
RegStatus writeField(platform::Registry& registry, const RegistryKey& key, const Field<Record>& field,
                     const Record& record)
{
    const std::int32_t value = record.*field.member;
    const std::uint32_t stored =
        field.storedAsMask ? SettingsStore::maskFromLevel(value) : static_cast<std::uint32_t>(value);
    return registry.setValue(key, field.name, platform::ValueType::Dword, platform::dwordBytes(stored));
}

// Writes the whole record as one batch: all values or none.
template <typename Record, std::size_t N>
RegStatus save(platform::Registry& registry, const char* keyPath, const std::array<Field<Record>, N>& fields,
               const Record& record, std::chrono::milliseconds maxWait)
{
    return registry.batch(platform::Access::ReadWrite, maxWait, [&] {
        RegistryKey key;
        if (const RegStatus status = openRecordKey(registry, keyPath, key); status != RegStatus::Ok) {
            return status;
        }
        for (const Field<Record>& field : fields) {
            if (const RegStatus status = writeField(registry, key, field, record); status != RegStatus::Ok) {
                return status;
            }
        }
        return RegStatus::Ok;
    });
}

// Writes the fields in which `record` differs from `stored` (what the registry
// held when it was last read or saved) over the record as the registry holds
// it now, as one batch. When that is done, `record` and `stored` are the
// record as the registry holds it: the other fields as another program may
// have left them, and values that are not numbers untouched.
template <typename Record, std::size_t N>
RegStatus saveChanges(platform::Registry& registry, const char* keyPath, const std::array<Field<Record>, N>& fields,
                      Record& record, Record& stored, std::chrono::milliseconds maxWait)
{
    if (record == stored) {
        return RegStatus::Ok; // nothing to save: the registry is not even read
    }
    Record current = stored;
    const RegStatus status = registry.batch(platform::Access::ReadWrite, maxWait, [&] {
        current = stored;
        RegistryKey key;
        if (const RegStatus opened = openRecordKey(registry, keyPath, key); opened != RegStatus::Ok) {
            return opened;
        }
        if (const RegStatus loaded = readFields(registry, key, fields, current); loaded != RegStatus::Ok) {
            return loaded;
        }
        for (const Field<Record>& field : fields) {
            if (record.*field.member == stored.*field.member) {
                continue;
            }
            current.*field.member = record.*field.member;
            if (const RegStatus written = writeField(registry, key, field, record); written != RegStatus::Ok) {
                return written;
            }
        }
        return RegStatus::Ok;
    });
    if (status == RegStatus::Ok) {
        record = current;
        stored = current;
    }
    return status;
}

// Loads the record; when it has been read whole, `stored` is what it read.
template <typename Record, std::size_t N>
bool loadRecord(platform::Registry& registry, const char* keyPath, const std::array<Field<Record>, N>& fields,
                Record& record, Record& stored)
{
    if (load(registry, keyPath, fields, record) != RegStatus::Ok) {
        return false;
    }
    stored = record;
    return true;
}

// Records the outcome of a save in `pending` and in the log; true when saved.
bool settle(RegStatus status, const char* what, bool& pending)
{
    if (status == RegStatus::Ok) {
        if (pending) {
            qCInfo(storeLog, "saved the %s that were waiting to be saved", what);
        }
        pending = false;
        return true;
    }
    if (!pending) {
        qCWarning(storeLog, "could not save the %s to the registry (%s); they are kept and saved again later", what,
                  platform::toString(status));
    }
    pending = true;
    return false;
}

constexpr const char* decoderWhat = "decoder settings";
constexpr const char* preferencesWhat = "preferences";

// Retries from the timer wait only briefly, so that the event loop is not
// held up by a registry that is still held.
constexpr std::chrono::milliseconds retryWait{100};

} // namespace

SettingsStore::SettingsStore(platform::Registry& registry) : registry_(registry)
{
    // Single shot, because retry() starts it again itself; the interval then counts from the end
    // of an attempt.
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(retryInterval);
    QObject::connect(&retryTimer_, &QTimer::timeout, &retryTimer_, [this] { retry(); });
}

SettingsStore::~SettingsStore()
{
    retryTimer_.stop();
    // Locks the mutexes itself, hence the call before they are taken here. What is still pending
    // afterwards is reported as lost.
    savePending(platform::registryWaitLimit);
    std::lock_guard decoderLock(decoderMutex_);
    std::lock_guard preferencesLock(preferencesMutex_);
    for (const auto& [pending, what] :
         {std::pair{decoderPending_, decoderWhat}, std::pair{preferencesPending_, preferencesWhat}}) {
        if (pending) {
            qCWarning(storeLog, "the %s could not be saved to the registry before the end; their changes are lost",
                      what);
        }
    }
}

bool SettingsStore::loadDecoderSettings(DecoderSettings* loaded)
{
    std::lock_guard lock(decoderMutex_);
    const bool ok = decoderPending_ || loadRecord(registry_, decoderKey, decoderFields, decoder_, decoderStored_);
    if (loaded != nullptr) {
        *loaded = decoder_;
    }
    return ok;
}

bool SettingsStore::loadToolbarPreferences()
{
    std::lock_guard lock(preferencesMutex_);
    return preferencesPending_ ||
           loadRecord(registry_, preferencesKey, preferenceFields, preferences_, preferencesStored_);
}

bool SettingsStore::saveDecoderSettings()
{
    const bool saved = saveDecoder(platform::registryWaitLimit);
    // The mutex is already released here, so starting the timer never happens under it.
    if (!saved) {
        scheduleRetry();
    }
    return saved;
}

bool SettingsStore::updateDecoderSettings(const std::function<void(DecoderSettings&)>& edit)
{
    bool loaded = false;
    bool saved = false;
    {
        std::lock_guard lock(decoderMutex_);
        // A pending record is newer than what the registry holds: it is edited as it stands.
        loaded = decoderPending_ || loadRecord(registry_, decoderKey, decoderFields, decoder_, decoderStored_);
        if (edit) {
            edit(decoder_);
        }
        saved = settle(save(registry_, decoderKey, decoderFields, decoder_, platform::registryWaitLimit), decoderWhat,
                       decoderPending_);
        if (saved) {
            decoderStored_ = decoder_;
        }
    }
    if (!saved) {
        scheduleRetry();
    }
    return loaded && saved;
}

bool SettingsStore::saveToolbarPreferences()
{
    const bool saved = savePreferences(platform::registryWaitLimit);
    if (!saved) {
        scheduleRetry();
    }
    return saved;
}

bool SettingsStore::saveDecoderChanges()
{
    const bool saved = saveDecoderChangesWithin(platform::registryWaitLimit);
    if (!saved) {
        scheduleRetry();
    }
    return saved;
}

bool SettingsStore::saveToolbarPreferenceChanges()
{
    return updateToolbarPreferences({});
}

bool SettingsStore::updateToolbarPreferences(const std::function<void(ToolbarPreferences&)>& edit)
{
    {
        std::lock_guard lock(preferencesMutex_);
        if (edit) {
            edit(preferences_);
        }
    }
    const bool saved = savePreferenceChangesWithin(platform::registryWaitLimit);
    if (!saved) {
        scheduleRetry();
    }
    return saved;
}

bool SettingsStore::saveDecoder(std::chrono::milliseconds maxWait)
{
    std::lock_guard lock(decoderMutex_);
    const bool saved =
        settle(save(registry_, decoderKey, decoderFields, decoder_, maxWait), decoderWhat, decoderPending_);
    if (saved) {
        decoderStored_ = decoder_;
    }
    return saved;
}

bool SettingsStore::savePreferences(std::chrono::milliseconds maxWait)
{
    std::lock_guard lock(preferencesMutex_);
    const bool saved = settle(save(registry_, preferencesKey, preferenceFields, preferences_, maxWait), preferencesWhat,
                              preferencesPending_);
    if (saved) {
        preferencesStored_ = preferences_;
    }
    return saved;
}

bool SettingsStore::saveDecoderChangesWithin(std::chrono::milliseconds maxWait)
{
    std::lock_guard lock(decoderMutex_);
    return settle(saveChanges(registry_, decoderKey, decoderFields, decoder_, decoderStored_, maxWait), decoderWhat,
                  decoderPending_);
}

bool SettingsStore::savePreferenceChangesWithin(std::chrono::milliseconds maxWait)
{
    std::lock_guard lock(preferencesMutex_);
    return settle(saveChanges(registry_, preferencesKey, preferenceFields, preferences_, preferencesStored_, maxWait),
                  preferencesWhat, preferencesPending_);
}

bool SettingsStore::savePendingRecords()
{
    return savePending(platform::registryWaitLimit);
}

bool SettingsStore::savePending(std::chrono::milliseconds maxWait)
{
    bool decoderPending = false;
    bool preferencesPending = false;
    {
        std::lock_guard lock(decoderMutex_);
        decoderPending = decoderPending_;
    }
    {
        std::lock_guard lock(preferencesMutex_);
        preferencesPending = preferencesPending_;
    }
    // What waits is what this store changed; the rest of the record may have
    // been changed by another program meanwhile, and is left as it is.
    bool saved = true;
    if (decoderPending) {
        saved = saveDecoderChangesWithin(maxWait) && saved;
    }
    if (preferencesPending) {
        saved = savePreferenceChangesWithin(maxWait) && saved;
    }
    return saved;
}

bool SettingsStore::hasPendingRecords() const
{
    // Holds both locks so that the two flags are read at one moment. The order, decoder first,
    // matches the destructor; taking them the other way round elsewhere could deadlock.
    std::lock_guard decoderLock(decoderMutex_);
    std::lock_guard preferencesLock(preferencesMutex_);
    return decoderPending_ || preferencesPending_;
}

// The timer belongs to the thread that made the store; a save on another
// thread asks that thread to start it.
void SettingsStore::scheduleRetry()
{
    QMetaObject::invokeMethod(&retryTimer_, [this] {
        // start() on a running timer would begin the interval anew, and frequent failing saves
        // could then put off the retry again and again.
        if (!retryTimer_.isActive()) {
            retryTimer_.start();
        }
    });
}

// Runs on the timer's thread, so it may start the timer directly. The short wait applies to each
// record, so with both pending it can be spent twice.
void SettingsStore::retry()
{
    if (!savePending(retryWait)) {
        retryTimer_.start();
    }
}

DecoderSettings SettingsStore::decoderSettings() const
{
    std::lock_guard lock(decoderMutex_);
    return decoder_;
}

// Changes memory only and does not mark the record as pending. Until it is saved, a load replaces
// these values with those the registry holds.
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

// Counts the set bits, so 15 gives 4. A mask with gaps is accepted too: 5 has two bits set and
// gives level 2, which is saved back as 3.
std::int32_t SettingsStore::levelFromMask(std::uint32_t mask)
{
    return std::popcount(mask);
}

// Level 4 gives 16 - 1 = 15. Levels from 0 to 32 survive the way to a mask and back; others are
// clamped to that range.
std::uint32_t SettingsStore::maskFromLevel(std::int32_t level)
{
    if (level <= 0) {
        return 0;
    }
    // Shifting a 32-bit value by 32 or more is undefined, so the full mask is returned directly.
    if (level >= 32) {
        return 0xFFFFFFFFu;
    }
    return (1u << level) - 1u;
}

} // namespace quor::model
