#pragma once

#include "core/SettingsManagerFactory.h"

#include <QString>

class QMenu;

#include <memory>

class SettingsManager;

namespace quor {
namespace com {
class ClassObjectRegistration;
}
namespace platform {
class Registry;
}
namespace test {
class RecordingNotificationArea;

// The settings manager served from the test process on the test's private
// bus: its class is registered in a registry file in `dir` (QUOR_REGISTRY,
// which the bridge's activation reads too) with this program as the server,
// so a bridge finds the class object of this process. The manager itself is
// created by the first client's activation.
class ServedSettingsManager {
public:
    explicit ServedSettingsManager(const QString& dir);
    ~ServedSettingsManager();
    ServedSettingsManager(const ServedSettingsManager&) = delete;
    ServedSettingsManager& operator=(const ServedSettingsManager&) = delete;

    // False when the class object could not be registered on the bus.
    bool isServed() const { return registration_ != nullptr; }
    platform::Registry& registry() { return *registry_; }
    RecordingNotificationArea& notificationArea() { return *area_; }
    // Null until a client has activated the class.
    static ::SettingsManager* manager();
    // The manager, built over this fixture's services when no client has
    // activated the class yet (or since the last one let it go).
    ::SettingsManager& builtManager();

private:
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<RecordingNotificationArea> area_;
    ::SettingsManager::Services services_;
    core::SettingsManagerFactory factory_;
    std::unique_ptr<com::ClassObjectRegistration> registration_;
};

// The text of the only checked entry of `menu`, "<none>" or "<several>":
// what the tray marks as playing.
QString checkedEntry(const QMenu* menu);

} // namespace test
} // namespace quor
