#pragma once

#include "platform/com/ComTypes.h"
#include "platform/com/IQuorSettingsManager.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManagerProxy.h"

#include <QDBusConnection>

#include <memory>

namespace quor::test {

// One player component: a bus connection of its own and an activated
// settings manager, released when it goes. The connection is to the session
// bus, or to `address` (see RelayedBus.h for one that another process holds).
class BusClient {
public:
    explicit BusClient(const QString& name, const QString& address = QString())
        : name_(name), connection_(address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                                                     : QDBusConnection::connectToBus(address, name))
    {
        client::ActivatedObject object;
        result_ = client::ClassActivator(connection_)
                      .createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object);
        if (com::succeeded(result_)) {
            proxy_ = std::make_unique<client::SettingsManagerProxy>(object, connection_);
        }
    }
    ~BusClient()
    {
        if (proxy_) {
            proxy_->releaseAll();
        }
        proxy_.reset();
        QDBusConnection::disconnectFromBus(name_);
    }
    BusClient(const BusClient&) = delete;
    BusClient& operator=(const BusClient&) = delete;

    com::HRESULT result() const { return result_; }
    client::SettingsManagerProxy& proxy() { return *proxy_; }

private:
    QString name_;
    QDBusConnection connection_;
    com::HRESULT result_ = com::E_FAIL;
    std::unique_ptr<client::SettingsManagerProxy> proxy_;
};

} // namespace quor::test
