#pragma once

#include "core/SettingsManager.h"
#include "model/SettingsStore.h"
#include "platform/registry/Registry.h"
#include "support/EventScope.h"
#include "support/RecordingNotices.h"
#include "support/RecordingNotificationArea.h"

#include <QCoreApplication>
#include <QFile>
#include <QPair>
#include <QString>

#include <unistd.h>

#include <memory>

namespace quor::test {

// The settings manager of one test: a fresh registry file, a recording
// notification area and recording notices, a scope of its own for the clients' events, and the
// manager over them once started. Destroying it
// destroys the manager before the registry.
class ManagerUnderTest {
public:
    explicit ManagerUnderTest(const QString& registryFile)
    {
        QFile::remove(registryFile);
        registry_ = platform::openSqliteRegistry(registryFile.toStdString());
        area_ = std::make_unique<RecordingNotificationArea>();
    }
    ~ManagerUnderTest() { SettingsManager::destroyInstance(); }
    ManagerUnderTest(const ManagerUnderTest&) = delete;
    ManagerUnderTest& operator=(const ManagerUnderTest&) = delete;

    platform::Registry& registry() { return *registry_; }
    RecordingNotificationArea& area() { return *area_; }
    RecordingNotices& notices() { return notices_; }
    // The scope in which the manager creates the clients' events.
    const std::string& eventScope() const { return eventScope_; }

    // A preference as the registry holds it before the manager starts.
    bool storePreference(const char* name, std::uint32_t value)
    {
        platform::RegistryKey key; // closed before the registry goes
        return registry_->createKey(platform::Hive::CurrentUser, model::SettingsStore::preferencesKey,
                                    model::SettingsStore::keyClass, key) == platform::RegStatus::Ok &&
               registry_->setValue(key, name, platform::ValueType::Dword, platform::dwordBytes(value)) ==
                   platform::RegStatus::Ok;
    }

    SettingsManager* start(platform::Shell* shell = nullptr)
    {
        manager_ = SettingsManager::instance({registry_.get(), area_.get(), shell, eventScope_, &notices_});
        return manager_;
    }

    // Both clients registered from this process, as one player does it.
    void registerClients()
    {
        QString name;
        manager_->RegisterDecoder(&name, getpid());
        manager_->RegisterDemux(&name, getpid());
    }
    // The contents announced complete, and what that posts handled.
    void completeContents()
    {
        manager_->ContentsComplete();
        QCoreApplication::sendPostedEvents();
    }
    // The pending command and its argument, taken as the demultiplexer takes them.
    QPair<QString, int> takeCommand()
    {
        QString command;
        std::int32_t argument = -1;
        manager_->GetCommand(&command, &argument);
        return {command, argument};
    }

private:
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<RecordingNotificationArea> area_;
    RecordingNotices notices_;
    SettingsManager* manager_ = nullptr;
    std::string eventScope_ = uniqueEventScope();
};

} // namespace quor::test
