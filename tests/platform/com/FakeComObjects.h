#pragma once

// A settings manager object and its class factory that record what reaches
// them, for the tests of the server side of COM over D-Bus.

#include "platform/com/IQuorSettingsManager.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace quor::com::testing {

class FakeSettingsManager final : public IQuorSettingsManager {
public:
    // Counting as the real object does: the count starts at 0, and the
    // release that brings it back to 0 destroys the object (here: marks it).
    int references = 0;
    int releaseCalls = 0;
    bool destroyed = false;

    QStringList calls;          // "SetTitle(text)", one entry per forwarded method
    std::int32_t processId = 0; // the one the last Register call received
    QList<QByteArray> metadata; // every SetMetadata's bytes
    std::function<void()> pendingDone;
    bool settingsReadable = true;
    HRESULT result = S_OK; // what the methods from RegisterDecoder on answer

    HRESULT QueryInterface(const QString& iid, void** object) override;
    std::int32_t AddRef() override { return ++references; }
    std::int32_t Release() override;

    HRESULT RegisterDecoder(QString* eventName, std::int32_t id) override;
    HRESULT GetDecoderSettings(DecoderSettingsValues& values, bool* filled) override;
    HRESULT ShowPlaybackConfiguration(std::function<void()> done) override;
    HRESULT UnregisterDecoder() override { return record(QStringLiteral("UnregisterDecoder()")); }
    HRESULT SetTitle(const QString& title) override { return record(QStringLiteral("SetTitle(%1)").arg(title)); }
    HRESULT RegisterDemux(QString* eventName, std::int32_t id) override;
    HRESULT GetCommand(QString* command, std::int32_t* argument) override;
    HRESULT ClearContents() override { return record(QStringLiteral("ClearContents()")); }
    HRESULT AddAudioTrack(std::int32_t id, const QString& name, const QString& language) override;
    HRESULT AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language) override;
    HRESULT AddMenu(std::int32_t id, const QString& name) override;
    HRESULT AddChapter(std::int32_t id, const QString& name) override;
    HRESULT SetMetadata(const QByteArray& bytes) override;
    HRESULT ContentsComplete() override { return record(QStringLiteral("ContentsComplete()")); }
    HRESULT UnregisterDemux() override { return record(QStringLiteral("UnregisterDemux()")); }
    HRESULT GetDefaultAudioLanguage(QString* code) override;
    HRESULT GetDefaultSubtitleLanguage(QString* code) override;
    HRESULT SetCurrentAudioTrack(std::int32_t position) override;
    HRESULT SetCurrentSubtitleTrack(std::int32_t position) override;
    HRESULT SetDuration(std::int32_t seconds) override;
    HRESULT SetFileSize(std::int32_t high, std::int32_t low) override;

private:
    HRESULT record(const QString& call);
};

// Hands out one object until it is destroyed, then makes a new one, as the
// settings manager's factory does.
class FakeClassFactory final : public IClassFactory {
public:
    int locks = 0;
    int references = 0;
    HRESULT createResult = S_OK; // a failure here is answered instead of an object

    FakeSettingsManager& current() { return *objects_.back(); }
    int created() const { return static_cast<int>(objects_.size()); }

    HRESULT QueryInterface(const QString& iid, void** object) override;
    std::int32_t AddRef() override { return ++references; }
    std::int32_t Release() override { return --references; }
    HRESULT CreateInstance(IUnknown* outer, const QString& iid, void** object) override;
    HRESULT LockServer(bool lock) override;

private:
    std::vector<std::unique_ptr<FakeSettingsManager>> objects_;
};

} // namespace quor::com::testing
