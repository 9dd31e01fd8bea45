#include "ServedSettingsManager.h"

#include "core/ServerRegistration.h"
#include "core/SettingsManager.h"
#include "platform/com/ClassObjectRegistration.h"
#include "platform/com/SessionBus.h"
#include "platform/registry/Registry.h"
#include "support/RecordingNotificationArea.h"

#include <QCoreApplication>

namespace quor::test {

ServedSettingsManager::ServedSettingsManager(const QString& dir)
{
    const QString file = dir + QStringLiteral("/registry.sqlite3");
    qputenv("QUOR_REGISTRY", file.toLocal8Bit());
    registry_ = platform::openSqliteRegistry(file.toStdString());
    core::writeClassEntries(*registry_, QCoreApplication::applicationFilePath());
    area_ = std::make_unique<RecordingNotificationArea>();
    SettingsManager::useRegistry(registry_.get());
    SettingsManager::useNotificationArea(area_.get());
    SettingsManager::useEventScope(com::sessionBusId());
    if (com::registerClassObject(com::CLSID_QuorSettingsManager, &factory_, registration_) != com::S_OK) {
        registration_.reset();
    }
}

ServedSettingsManager::~ServedSettingsManager()
{
    registration_.reset();
    SettingsManager::destroyInstance();
    SettingsManager::useNotificationArea(nullptr);
    SettingsManager::useRegistry(nullptr);
    SettingsManager::useEventScope({});
}

SettingsManager* ServedSettingsManager::manager()
{
    return SettingsManager::instance();
}

} // namespace quor::test
