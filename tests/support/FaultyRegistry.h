/*
 * Stands between the code under test and a real registry, so that a test can make chosen calls
 * fail and see how often each kind was made. Calls are forwarded to the wrapped registry unless a
 * fault is due. The create, query and set calls are numbered separately, and a threshold for each
 * decides from which number on they fail; listing values fails by a plain switch instead. Counting
 * comes before the fault check, so failed calls are counted too. Set the thresholds before other
 * threads start calling, since they are plain integers, unlike the atomic counters.
 */
#pragma once

#include "platform/registry/Registry.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace quor::testing {

// Passes every call to a real registry, counting createKey and values calls
// and the queries and sets of each value name; from the call numbered
// `failCreateFrom` on (1-based, 0 = never) createKey fails as an unreachable
// registry does, and likewise queryValue and setValue from theirs.
class FaultyRegistry final : public platform::Registry {
public:
    // Only a reference is kept, so the real registry must outlive this object.
    explicit FaultyRegistry(platform::Registry& real) : real_(real) {}

    // With 3, calls 1 and 2 go through and call 3 and each later one fail, until the threshold is
    // changed; 0 turns the fault off.
    void failCreateKeyFrom(int call) { failCreateFrom_ = call; }
    void failQueryValueFrom(int call) { failQueryFrom_ = call; }
    void failSetValueFrom(int call) { failSetFrom_ = call; }
    int createKeyCalls() const { return createCalls_; }
    int valuesCalls() const { return valuesCalls_; }
    // While set, listing a key's values fails as a registry held by another process does.
    void failValues(bool fail) { failValues_ = fail; }
    int queries(const std::string& name) const { return count(queries_, name); }
    int sets(const std::string& name) const { return count(sets_, name); }
    // Numbering starts again at 1 but the thresholds stay, so a threshold of 3 lets two more calls
    // through after a reset.
    void resetCounts()
    {
        createCalls_ = 0;
        valuesCalls_ = 0;
        queryCalls_ = 0;
        setCalls_ = 0;
        std::lock_guard lock(mutex_);
        queries_.clear();
        sets_.clear();
    }

    platform::RegStatus createKey(platform::Hive hive, std::string_view path, std::string_view className,
                                  platform::RegistryKey& key, bool* created) override
    {
        // The incremented value is taken once, so two threads calling together get different
        // numbers.
        const int call = ++createCalls_;
        if (failCreateFrom_ > 0 && call >= failCreateFrom_) {
            // The caller must not be left holding a key from an earlier call after a failure.
            key.close();
            return platform::RegStatus::Unavailable;
        }
        return real_.createKey(hive, path, className, key, created);
    }
    platform::RegStatus openKey(platform::Hive hive, std::string_view path, platform::Access access,
                                platform::RegistryKey& key) override
    {
        return real_.openKey(hive, path, access, key);
    }
    platform::QueryResult queryValue(const platform::RegistryKey& key, std::string_view name,
                                     std::size_t capacity) override
    {
        counted(queries_, name);
        // The number runs over all value names together, while queries() reports each name on its
        // own.
        if (const int call = ++queryCalls_; failQueryFrom_ > 0 && call >= failQueryFrom_) {
            platform::QueryResult failed;
            failed.status = platform::RegStatus::Unavailable;
            return failed;
        }
        return real_.queryValue(key, name, capacity);
    }
    platform::RegStatus setValue(const platform::RegistryKey& key, std::string_view name, platform::ValueType type,
                                 const std::vector<std::uint8_t>& data) override
    {
        counted(sets_, name);
        if (const int call = ++setCalls_; failSetFrom_ > 0 && call >= failSetFrom_) {
            return platform::RegStatus::Unavailable;
        }
        return real_.setValue(key, name, type, data);
    }
    platform::RegStatus deleteValue(const platform::RegistryKey& key, std::string_view name) override
    {
        return real_.deleteValue(key, name);
    }
    platform::RegStatus deleteTree(const platform::RegistryKey& key, std::string_view path) override
    {
        return real_.deleteTree(key, path);
    }
    // Not counted and given no fault of its own; calls that the work makes through this object are
    // still counted and can fail.
    platform::RegStatus batch(platform::Access access, std::chrono::milliseconds maxWait,
                              const std::function<platform::RegStatus()>& work) override
    {
        return real_.batch(access, maxWait, work);
    }
    platform::RegStatus keyClass(const platform::RegistryKey& key, std::string& className) override
    {
        return real_.keyClass(key, className);
    }
    platform::RegStatus subKeys(const platform::RegistryKey& key, std::vector<std::string>& names) override
    {
        return real_.subKeys(key, names);
    }
    platform::RegStatus values(const platform::RegistryKey& key, std::vector<platform::NamedValue>& values) override
    {
        ++valuesCalls_;
        if (failValues_) {
            return platform::RegStatus::Busy;
        }
        return real_.values(key, values);
    }

protected:
    // Keys are filled in by the real registry, so this wrapper has nothing of its own to release.
    void closeKey(std::uint64_t) noexcept override {}

private:
    using Counts = std::map<std::string, int, std::less<>>;
    void counted(Counts& counts, std::string_view name)
    {
        std::lock_guard lock(mutex_);
        ++counts[std::string(name)];
    }
    int count(const Counts& counts, const std::string& name) const
    {
        std::lock_guard lock(mutex_);
        // Uses find instead of operator[], so asking about a name never seen gives 0 and adds no
        // entry.
        const auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
    }

    platform::Registry& real_;
    std::atomic<int> createCalls_{0};
    std::atomic<int> valuesCalls_{0};
    std::atomic<int> queryCalls_{0};
    std::atomic<int> setCalls_{0};
    std::atomic<bool> failValues_{false};
    int failCreateFrom_ = 0;
    int failQueryFrom_ = 0;
    int failSetFrom_ = 0;
    mutable std::mutex mutex_;
    Counts queries_;
    Counts sets_;
};

} // namespace quor::testing
