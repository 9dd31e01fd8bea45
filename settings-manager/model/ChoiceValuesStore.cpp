/*
 * Moves the track-choice values between a StoredChoiceValues and the current user's registry key.
 * Loading and saving each run as one lambda inside a registry batch, whose final status becomes
 * the bool result. Loading goes through two helpers that assign a field only after status, type
 * and content pass, so the caller's earlier values act as defaults. Saving picks fields by bit
 * mask and stops writing at the first failure.
 */
#include "model/ChoiceValuesStore.h"

#include "model/SettingsStore.h"
#include "platform/registry/Registry.h"

#include <string>
#include <tuple>

namespace quor::model {
namespace {

using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;
using platform::ValueType;

void readText(platform::Registry& registry, const RegistryKey& key, const char* name, std::optional<QString>& field)
{
    const platform::QueryResult answer = registry.queryValue(key, name, ChoiceValuesStore::maxTextBytes);
    std::string utf8;
    // The text is decoded into a local first, so a failed conversion cannot leave the field half
    // changed.
    if (answer.status == RegStatus::Ok && answer.type == ValueType::String &&
        platform::stringFromBytes(answer.data, utf8)) {
        field = QString::fromStdString(utf8);
    }
}

void readNumber(platform::Registry& registry, const RegistryKey& key, const char* name, std::int32_t& field)
{
    const platform::QueryResult answer = registry.queryValue(key, name, sizeof(std::uint32_t));
    if (answer.status == RegStatus::Ok && answer.type == ValueType::Dword && answer.data.size() == 4) {
        // The lowest byte comes first: bytes 2, 1, 0, 0 give 2 + 256 = 258, and four 0xFF bytes
        // give -1. Widening before the shift keeps the top byte out of signed arithmetic.
        field = static_cast<std::int32_t>(std::uint32_t(answer.data[0]) | std::uint32_t(answer.data[1]) << 8 |
                                          std::uint32_t(answer.data[2]) << 16 | std::uint32_t(answer.data[3]) << 24);
    }
}

} // namespace

bool ChoiceValuesStore::load(platform::Registry& registry, StoredChoiceValues& values)
{
    const RegStatus status = registry.batch(platform::Access::Read, platform::registryWaitLimit, [&] {
        RegistryKey key;
        const RegStatus opened =
            registry.openKey(Hive::CurrentUser, SettingsStore::preferencesKey, platform::Access::Read, key);
        // A missing key counts as success, so load returns true with the values untouched.
        if (opened == RegStatus::NotFound) {
            return RegStatus::Ok; // nothing stored yet
        }
        if (opened != RegStatus::Ok) {
            return opened;
        }
        // The helpers return no status: one unreadable value neither stops the others nor turns
        // the result false.
        readText(registry, key, audioLanguagesName, values.audioLanguages);
        readText(registry, key, subtitleLanguagesName, values.subtitleLanguages);
        readText(registry, key, subtitleRulesName, values.subtitleRules);
        readNumber(registry, key, subtitlesFollowAudioName, values.subtitlesFollowAudio);
        readNumber(registry, key, rememberTracksName, values.rememberTracks);
        return RegStatus::Ok;
    });
    return status == RegStatus::Ok;
}

bool ChoiceValuesStore::save(platform::Registry& registry, const StoredChoiceValues& values, unsigned fields)
{
    const RegStatus status = registry.batch(platform::Access::ReadWrite, platform::registryWaitLimit, [&] {
        RegistryKey key;
        // This comes before the mask is looked at, so even a save with no fields named asks for
        // the key.
        RegStatus result =
            registry.createKey(Hive::CurrentUser, SettingsStore::preferencesKey, SettingsStore::keyClass, key);
        for (const auto& [name, field, text] :
             {std::tuple{audioLanguagesName, audioLanguagesField, &values.audioLanguages},
              std::tuple{subtitleLanguagesName, subtitleLanguagesField, &values.subtitleLanguages},
              std::tuple{subtitleRulesName, subtitleRulesField, &values.subtitleRules}}) {
            // With fields = 5, bits 1 and 4 select the audio languages and subtitle rules. A
            // present but empty text is still written.
            if (result == RegStatus::Ok && (fields & field) != 0 && text->has_value()) {
                result = registry.setValue(key, name, ValueType::String, platform::stringBytes((*text)->toStdString()));
            }
        }
        for (const auto& [name, field, number] :
             {std::tuple{subtitlesFollowAudioName, subtitlesFollowAudioField, values.subtitlesFollowAudio},
              std::tuple{rememberTracksName, rememberTracksField, values.rememberTracks}}) {
            // Numbers have no absent state, so a named one is written whatever it holds.
            if (result == RegStatus::Ok && (fields & field) != 0) {
                result = registry.setValue(key, name, ValueType::Dword,
                                           platform::dwordBytes(static_cast<std::uint32_t>(number)));
            }
        }
        return result;
    });
    return status == RegStatus::Ok;
}

} // namespace quor::model
