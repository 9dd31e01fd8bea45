#include "platform/com/detail/ClassFactoryStub.h"

#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/IQuorSettingsManager2.h"
#include "platform/com/detail/ErrorReply.h"
#include "platform/com/detail/PeerWatcher.h"
#include "platform/com/detail/ServedObject.h"

#include "classfactoryadaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace quor::com::detail {
namespace {

// The settings manager interface of what the factory created for `iid`; the
// factory's reference stays with the result. Null (and that reference given
// back) when the object does not have the interface asked for, or is no
// settings manager. Both interfaces are served by the one object.
IQuorSettingsManager* settingsManagerOf(const QString& iid, void* created)
{
    // Every interface pointer is a pointer to IUnknown.
    auto* unknown = static_cast<IUnknown*>(created);
    void* manager = nullptr;
    const bool served = sameGuid(iid, IID_IUnknown) || sameGuid(iid, IID_IQuorSettingsManager) ||
                        sameGuid(iid, IID_IQuorSettingsManager2);
    if (served && succeeded(unknown->QueryInterface(IID_IQuorSettingsManager, &manager)) && manager != nullptr) {
        auto* object = static_cast<IQuorSettingsManager*>(manager);
        object->Release(); // the one QueryInterface added
        return object;
    }
    unknown->Release();
    return nullptr;
}

} // namespace

ClassFactoryStub::ClassFactoryStub(IClassFactory* factory, ServedObject& served, PeerWatcher& peers, QObject* parent)
    : QObject(parent), factory_(factory), served_(served), peers_(peers)
{
    new ClassFactoryAdaptor(this);
}

QDBusObjectPath ClassFactoryStub::CreateInstance(const QString& iid)
{
    const QString peer = message().service();
    void* created = nullptr;
    HRESULT result = factory_->CreateInstance(nullptr, iid, &created);
    if (succeeded(result) && created == nullptr) {
        result = E_UNEXPECTED;
    }
    if (failed(result)) {
        replyWithError(*this, result);
        return {};
    }
    IQuorSettingsManager* object = settingsManagerOf(iid, created);
    result = object ? served_.adopt(object, peer) : E_NOINTERFACE;
    if (failed(result)) {
        replyWithError(*this, result);
        return {};
    }
    // The answer goes out before the questions about the peer that watching
    // it asks: the bus handles our messages in their order, and the caller
    // has no need to wait for those.
    setDelayedReply(true);
    connection().send(message().createReply(QVariant::fromValue(QDBusObjectPath(settingsManagerPath))));
    peers_.watch(peer);
    return {};
}

void ClassFactoryStub::LockServer(bool lock)
{
    const QString peer = message().service();
    if (!lock && !locks_.contains(peer)) {
        return; // only a peer's own locks can be taken back
    }
    const HRESULT result = factory_->LockServer(lock);
    if (failed(result)) {
        replyWithError(*this, result);
        return;
    }
    if (lock) {
        ++locks_[peer];
        peers_.watch(peer);
    } else if (--locks_[peer] == 0) {
        locks_.remove(peer);
    }
}

void ClassFactoryStub::undoLocks(const QString& peer)
{
    for (int held = locks_.take(peer); held > 0; --held) {
        factory_->LockServer(false);
    }
}

} // namespace quor::com::detail
