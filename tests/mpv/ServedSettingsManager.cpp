/*
 * Hosts the settings manager inside the test process. The constructor fills a registry file with
 * class entries that name the running program, then registers the factory on the session bus; the
 * manager comes later, from a client's activation or from builtManager(). Teardown goes the other
 * way round.
 */
#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "model/ServerRegistration.h"
#include "platform/com/ClassObjectRegistration.h"
#include "platform/com/SessionBus.h"
#include "platform/registry/Registry.h"
#include "support/RecordingNotificationArea.h"

#include <QCoreApplication>
#include <QMenu>

namespace quor::test {

namespace {

std::unique_ptr<platform::Registry> openRegistry(const QString& dir)
{
    const QString file = dir + QStringLiteral("/registry.sqlite3");
    // Set for the whole process, so an mpv started later inherits it.
    qputenv("QUOR_REGISTRY", file.toLocal8Bit());
    auto registry = platform::openSqliteRegistry(file.toStdString());
    model::writeClassEntries(*registry, QCoreApplication::applicationFilePath());
    return registry;
}

} // namespace

// services_ holds plain pointers to registry_ and area_, so both must be declared, and thus built,
// before it.
ServedSettingsManager::ServedSettingsManager(const QString& dir)
    : registry_(openRegistry(dir)),
      area_(std::make_unique<RecordingNotificationArea>()), services_{registry_.get(), area_.get(), nullptr,
                                                                      com::sessionBusId()},
      factory_(services_)
{
    if (com::registerClassObject(com::CLSID_QuorSettingsManager, &factory_, registration_) != com::S_OK) {
        registration_.reset();
    }
}

ServedSettingsManager::~ServedSettingsManager()
{
    // The class object goes first, so that no activation can build a manager again after
    // destroyInstance().
    registration_.reset();
    SettingsManager::destroyInstance();
}

SettingsManager* ServedSettingsManager::manager()
{
    return SettingsManager::instance();
}

SettingsManager& ServedSettingsManager::builtManager()
{
    return *SettingsManager::instance(services_);
}

QString checkedEntry(const QMenu* menu)
{
    QStringList checked;
    for (const QAction* entry : menu->actions()) {
        if (entry->isChecked()) {
            checked << entry->text();
        }
    }
    return checked.isEmpty()     ? QStringLiteral("<none>")
           : checked.size() == 1 ? checked.first()
                                 : QStringLiteral("<several>");
}

} // namespace quor::test
