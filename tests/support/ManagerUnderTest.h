#pragma once

#include "core/SettingsManager.h"
#include "core/SettingsStore.h"
#include "platform/registry/Registry.h"
#include "support/RecordingNotificationArea.h"

#include <QFile>
#include <QString>

#include <memory>

namespace quor::test {

// The settings manager of one test: a fresh registry file, a recording
// notification area, and the manager over them once started. Destroying it
// destroys the manager before the registry.
class ManagerUnderTest {
public:
    explicit ManagerUnderTest(const QString& registryFile)
    {
        QFile::remove(registryFile);
        registry_ = platform::openSqliteRegistry(registryFile.toStdString());
        area_ = std::make_unique<RecordingNotificationArea>();
    }
    ~ManagerUnderTest()
    {
        SettingsManager::destroyInstance();
        SettingsManager::useShell(nullptr);
        SettingsManager::useNotificationArea(nullptr);
        SettingsManager::useRegistry(nullptr);
    }
    ManagerUnderTest(const ManagerUnderTest&) = delete;
    ManagerUnderTest& operator=(const ManagerUnderTest&) = delete;

    platform::Registry& registry() { return *registry_; }
    RecordingNotificationArea& area() { return *area_; }

    // A preference as the registry holds it before the manager starts.
    bool storePreference(const char* name, std::uint32_t value)
    {
        platform::RegistryKey key; // closed before the registry goes
        return registry_->createKey(platform::Hive::CurrentUser, core::SettingsStore::preferencesKey,
                                    core::SettingsStore::keyClass, key) == platform::RegStatus::Ok &&
               registry_->setValue(key, name, platform::ValueType::Dword, platform::dwordBytes(value)) ==
                   platform::RegStatus::Ok;
    }

    SettingsManager* start(platform::Shell* shell = nullptr)
    {
        SettingsManager::useRegistry(registry_.get());
        SettingsManager::useNotificationArea(area_.get());
        SettingsManager::useShell(shell);
        return SettingsManager::instance();
    }

private:
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<RecordingNotificationArea> area_;
};

} // namespace quor::test
