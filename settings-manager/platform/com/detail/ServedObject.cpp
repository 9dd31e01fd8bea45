#include "platform/com/detail/ServedObject.h"

namespace quor::com::detail {

HRESULT ServedObject::adopt(IQuorSettingsManager* object, const QString& peer)
{
    if (object_ != nullptr && object_ != object) {
        object->Release();
        return E_UNEXPECTED;
    }
    object_ = object;
    void* second = nullptr;
    if (succeeded(object->QueryInterface(IID_IQuorSettingsManager2, &second)) && second != nullptr) {
        second_ = static_cast<IQuorSettingsManager2*>(second);
        object->Release(); // the one QueryInterface added: the object's own references keep it
    } else {
        second_ = nullptr;
    }
    ++references_[peer];
    return S_OK;
}

std::int32_t ServedObject::addRef(const QString& peer)
{
    const std::int32_t count = object_->AddRef();
    ++references_[peer];
    return count;
}

std::int32_t ServedObject::release(const QString& peer)
{
    const auto held = references_.find(peer);
    if (held == references_.end()) {
        // Not this peer's to give back; the pair answers the current count.
        object_->AddRef();
        return releaseOne();
    }
    if (--*held == 0) {
        references_.erase(held);
    }
    return releaseOne();
}

HRESULT ServedObject::queryInterface(const QString& peer, const QString& iid)
{
    void* pointer = nullptr;
    const HRESULT result = object_->QueryInterface(iid, &pointer);
    if (succeeded(result) && pointer != nullptr) {
        ++references_[peer];
    }
    return result;
}

void ServedObject::releaseAll(const QString& peer)
{
    // The entry is taken out before the first Release. The object is checked on each round because
    // releaseOne clears the pointer when the count reaches 0.
    for (int held = references_.take(peer); held > 0 && object_ != nullptr; --held) {
        releaseOne();
    }
}

std::int32_t ServedObject::releaseOne()
{
    const std::int32_t count = object_->Release();
    if (count <= 0) {
        // The object has destroyed itself; whatever others still had counted
        // went with it.
        object_ = nullptr;
        second_ = nullptr;
        references_.clear();
    }
    return count;
}

} // namespace quor::com::detail
