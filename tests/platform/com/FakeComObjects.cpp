/*
 * Implements the recording doubles behind the server-side tests. A test gets its
 * FakeSettingsManager through FakeClassFactory::CreateInstance, which hands out a counted
 * reference; the methods from RegisterDecoder on then fill any outputs with fixed values and pass
 * through record(), which logs the call and supplies the answer. Reference counting only marks an
 * object as destroyed, and the factory keeps the memory, so a test can still inspect it
 * afterwards.
 */
#include "FakeComObjects.h"

namespace quor::com::testing {

HRESULT FakeSettingsManager::QueryInterface(const QString& iid, void** object)
{
    // The cast to the interface matters because the caller gets a bare void pointer and has to
    // read it back as exactly that type.
    if (sameGuid(iid, IID_IUnknown) || sameGuid(iid, IID_IQuorSettingsManager)) {
        *object = static_cast<IQuorSettingsManager*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

std::int32_t FakeSettingsManager::Release()
{
    // Counted separately from references, so a test can tell a release from one that never came
    // even after further AddRef calls. From 1 the count drops to 0 and sets the mark, which
    // nothing clears again.
    ++releaseCalls;
    if (--references == 0) {
        destroyed = true;
    }
    return references;
}

HRESULT FakeSettingsManager::record(const QString& call)
{
    // A call that arrives too late is logged with a prefix, so a comparison with the expected text
    // fails visibly instead of touching freed memory.
    calls.append(destroyed ? QStringLiteral("after destruction: ") + call : call);
    return result;
}

HRESULT FakeSettingsManager::RegisterDecoder(QString* eventName, std::int32_t id)
{
    // The id is kept exactly as received; it is not part of the logged text, so tests read it from
    // processId.
    processId = id;
    *eventName = QStringLiteral("QUOR_DECODER");
    return record(QStringLiteral("RegisterDecoder()"));
}

HRESULT FakeSettingsManager::RegisterDemux(QString* eventName, std::int32_t id)
{
    processId = id;
    *eventName = QStringLiteral("QUOR_DEMUX");
    return record(QStringLiteral("RegisterDemux()"));
}

HRESULT FakeSettingsManager::GetDecoderSettings(DecoderSettingsValues& values, bool* filled)
{
    *filled = settingsReadable;
    if (settingsReadable) {
        // Distinct values 1, 2, 3 and so on reveal a swapped or dropped entry. When the settings
        // are unreadable, the array is left as the caller passed it.
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<std::int32_t>(i + 1);
        }
    }
    return record(QStringLiteral("GetDecoderSettings()"));
}

HRESULT FakeSettingsManager::ShowPlaybackConfiguration(std::function<void()> done)
{
    // The callback is only stored, even if result is a failure; the test decides when to invoke
    // it.
    pendingDone = std::move(done);
    return record(QStringLiteral("ShowPlaybackConfiguration()"));
}

HRESULT FakeSettingsManager::GetCommand(QString* command, std::int32_t* argument)
{
    *command = QStringLiteral("Chapter");
    *argument = 7;
    return record(QStringLiteral("GetCommand()"));
}

HRESULT FakeSettingsManager::AddAudioTrack(std::int32_t id, const QString& name, const QString& language)
{
    // Name and language go in with one arg() call, so a placeholder such as %3 inside the name is
    // not replaced by the language.
    return record(QStringLiteral("AddAudioTrack(%1,%2,%3)").arg(id).arg(name, language));
}

HRESULT FakeSettingsManager::AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language)
{
    return record(QStringLiteral("AddSubtitleTrack(%1,%2,%3)").arg(id).arg(name, language));
}

HRESULT FakeSettingsManager::AddMenu(std::int32_t id, const QString& name)
{
    return record(QStringLiteral("AddMenu(%1,%2)").arg(id).arg(name));
}

HRESULT FakeSettingsManager::AddChapter(std::int32_t id, const QString& name)
{
    return record(QStringLiteral("AddChapter(%1,%2)").arg(id).arg(name));
}

HRESULT FakeSettingsManager::SetMetadata(const QByteArray& bytes)
{
    metadata.append(bytes);
    return record(QStringLiteral("SetMetadata(%1 bytes)").arg(bytes.size()));
}

HRESULT FakeSettingsManager::GetDefaultAudioLanguage(QString* code)
{
    *code = QStringLiteral("EN");
    return record(QStringLiteral("GetDefaultAudioLanguage()"));
}

HRESULT FakeSettingsManager::GetDefaultSubtitleLanguage(QString* code)
{
    *code = QStringLiteral("DE");
    return record(QStringLiteral("GetDefaultSubtitleLanguage()"));
}

HRESULT FakeSettingsManager::SetCurrentAudioTrack(std::int32_t position)
{
    return record(QStringLiteral("SetCurrentAudioTrack(%1)").arg(position));
}

HRESULT FakeSettingsManager::SetCurrentSubtitleTrack(std::int32_t position)
{
    return record(QStringLiteral("SetCurrentSubtitleTrack(%1)").arg(position));
}

HRESULT FakeSettingsManager::SetDuration(std::int32_t seconds)
{
    return record(QStringLiteral("SetDuration(%1)").arg(seconds));
}

HRESULT FakeSettingsManager::SetFileSize(std::int32_t high, std::int32_t low)
{
    return record(QStringLiteral("SetFileSize(%1,%2)").arg(high).arg(low));
}

HRESULT FakeClassFactory::QueryInterface(const QString& iid, void** object)
{
    if (sameGuid(iid, IID_IUnknown) || sameGuid(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT FakeClassFactory::CreateInstance(IUnknown* outer, const QString& iid, void** object)
{
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    if (failed(createResult)) {
        return createResult;
    }
    // A live object is shared by all creations; a destroyed one stays in the list and a new one is
    // appended, so created() goes from 1 to 2.
    if (objects_.empty() || objects_.back()->destroyed) {
        objects_.push_back(std::make_unique<FakeSettingsManager>());
    }
    return objects_.back()->QueryInterface(iid, object);
}

HRESULT FakeClassFactory::LockServer(bool lock)
{
    // The balance of locks: lock, lock, unlock leaves 1, and an unlock without a lock shows as a
    // negative number.
    locks += lock ? 1 : -1;
    return S_OK;
}

} // namespace quor::com::testing
