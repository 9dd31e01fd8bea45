#pragma once

#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/IQuorSettingsManager2.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace quor::com::detail {

// The object served to the clients and the references each peer holds on it.
// A reference counts for the peer that took it; when the object's Release
// answers 0 the object is gone and nothing is served until the factory makes
// a new one.
class ServedObject {
public:
    IQuorSettingsManager* object() const { return object_; }
    // The same object's second interface; null when it has none.
    IQuorSettingsManager2* second() const { return second_; }
    int references(const QString& peer) const { return references_.value(peer); }

    // Serves `object`, whose reference was just added on behalf of `peer`.
    // Only one object is served at a time: another one while the first is
    // alive gets its reference back and E_UNEXPECTED.
    HRESULT adopt(IQuorSettingsManager* object, const QString& peer);

    // The object's own answers, each change counted for `peer`. Release from
    // a peer that holds no reference changes nothing and answers the count.
    // The object must be served.
    std::int32_t addRef(const QString& peer);
    std::int32_t release(const QString& peer);
    HRESULT queryInterface(const QString& peer, const QString& iid);

    // Gives back, one Release at a time, every reference `peer` still holds.
    void releaseAll(const QString& peer);

private:
    std::int32_t releaseOne();

    IQuorSettingsManager* object_ = nullptr;
    IQuorSettingsManager2* second_ = nullptr;
    QHash<QString, int> references_;
};

} // namespace quor::com::detail
