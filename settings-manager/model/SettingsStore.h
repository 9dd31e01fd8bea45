#pragma once

#include "model/SettingsRecords.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <mutex>

namespace quor::platform {
class Registry;
}

namespace quor::model {

// Keeps the two settings records and moves them to and from the current
// user's registry: one REG_DWORD value per field under a key created with the
// class "CONFIG". A field is read from a 4-byte REG_DWORD or REG_BINARY
// (little-endian); a value of another type or size is not read as a number:
// the field keeps what it had, as for a missing value. The values of one
// load or save form one batch of the registry, so a load reads one state of
// the record and a save lands whole or not at all; the key is opened once for
// all of them.
//
// No load or save waits for the registry longer than registryWaitLimit. A
// record that cannot be saved (another process holds the registry, say) is
// kept as pending and logged under "quor.store"; its changes are saved again
// by the next save, by a retry every retryInterval on the event loop of the
// thread that made the store, and when the store ends. While a record is pending, a
// load keeps it as it is: it is newer than what the registry holds.
//
// Each record has its own lock, held for a whole load, save or read, so the
// GUI thread and a client's thread may use the store at the same time.
class SettingsStore {
public:
    static constexpr const char* decoderKey = "Software\\Kestrune\\Quor4Windows";
    static constexpr const char* preferencesKey = "Software\\Kestrune\\QuorToolbar";
    static constexpr const char* keyClass = "CONFIG";
    static constexpr std::chrono::milliseconds retryInterval{2000};

    explicit SettingsStore(platform::Registry& registry);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Loads read every value in turn; a missing value, or one that is not a
    // number (see above), leaves its field as it is. They stop with false at a
    // key that cannot be created or opened or a value that cannot be read,
    // keeping what was read until then. A pending record is not read, and its
    // load answers true.
    bool loadDecoderSettings(DecoderSettings* loaded = nullptr);
    bool loadToolbarPreferences();
    // Saves answer false when the record could not be written; it is then
    // pending (see above).
    bool saveDecoderSettings();
    bool saveToolbarPreferences();
    // Reads the decoder settings as the registry holds them now, lets edit
    // change them (when given) and saves them, all under the record's lock:
    // a value edit leaves alone keeps what another program wrote meanwhile.
    // The record takes the edit even when the registry cannot be reached; it
    // is then pending.
    bool updateDecoderSettings(const std::function<void(DecoderSettings&)>& edit);

    // Save only what this store changed in a record since it last read or
    // saved it, over the record as the registry holds it now, which the
    // record then becomes: a value changed here is written, any other value
    // stays as it is in the registry, whatever another program wrote there
    // meanwhile. Nothing changed, nothing is written.
    bool saveDecoderChanges();
    bool saveToolbarPreferenceChanges();
    // Lets edit change the preferences and saves the changes as above: the
    // moment a preference is chosen is the moment it is saved.
    bool updateToolbarPreferences(const std::function<void(ToolbarPreferences&)>& edit);

    // Saves the pending records now, as their changes above; true when none
    // is left pending.
    bool savePendingRecords();
    bool hasPendingRecords() const;

    DecoderSettings decoderSettings() const;
    void setDecoderSettings(const DecoderSettings& settings);
    ToolbarPreferences toolbarPreferences() const;
    void setToolbarPreferences(const ToolbarPreferences& preferences);

    static std::int32_t levelFromMask(std::uint32_t mask);
    static std::uint32_t maskFromLevel(std::int32_t level);

private:
    bool saveDecoder(std::chrono::milliseconds maxWait);
    bool savePreferences(std::chrono::milliseconds maxWait);
    bool saveDecoderChangesWithin(std::chrono::milliseconds maxWait);
    bool savePreferenceChangesWithin(std::chrono::milliseconds maxWait);
    bool savePending(std::chrono::milliseconds maxWait);
    void scheduleRetry();
    void retry();

    platform::Registry& registry_;
    mutable std::mutex decoderMutex_;
    mutable std::mutex preferencesMutex_;
    DecoderSettings decoder_;
    ToolbarPreferences preferences_;
    // The records as the registry held them when last read or saved.
    DecoderSettings decoderStored_;
    ToolbarPreferences preferencesStored_;
    bool decoderPending_ = false;     // under decoderMutex_
    bool preferencesPending_ = false; // under preferencesMutex_
    QTimer retryTimer_;
};

} // namespace quor::model
