#pragma once

// The interface through which the player's video decoder and demultiplexer
// talk to the settings manager. Every method from RegisterDecoder on answers
// S_OK; results travel in the out parameters.

#include "platform/com/ComTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace quor::com {

inline const QString IID_IQuorSettingsManager = QStringLiteral("{959F112D-EA4D-4117-803A-28AC6465FEC0}");
inline const QString CLSID_QuorSettingsManager = QStringLiteral("{A0717E52-8AC8-4dd9-8682-0B76775125E6}");
inline const QString LIBID_QuorSettingsManager = QStringLiteral("{957BF83F-EE5A-42EB-8CE5-6267011F0EF9}");

inline const QString settingsManagerPath = QStringLiteral("/SettingsManager");
inline const QString settingsManagerInterface = QStringLiteral("com.kestrune.Quor.IQuorSettingsManager");

// The outputs of GetDecoderSettings, in parameter order.
using DecoderSettingsValues = std::array<std::int32_t, 17>;

class IQuorSettingsManager : public IUnknown {
public:
    virtual HRESULT RegisterDecoder(QString* eventName, std::int32_t processId) = 0;
    // Leaves `values` untouched and `filled` false when the settings cannot be read.
    virtual HRESULT GetDecoderSettings(DecoderSettingsValues& values, bool* filled) = 0;
    // Opens the playback configuration; `done` runs once the user has closed
    // it (and, when accepted, the settings were saved). The caller's answer is
    // sent from `done`.
    virtual HRESULT ShowPlaybackConfiguration(std::function<void()> done) = 0;
    virtual HRESULT UnregisterDecoder() = 0;
    virtual HRESULT SetTitle(const QString& title) = 0;
    virtual HRESULT RegisterDemux(QString* eventName, std::int32_t processId) = 0;
    virtual HRESULT GetCommand(QString* command, std::int32_t* argument) = 0;
    virtual HRESULT ClearContents() = 0;
    virtual HRESULT AddAudioTrack(std::int32_t id, const QString& name, const QString& language) = 0;
    virtual HRESULT AddSubtitleTrack(std::int32_t id, const QString& name, const QString& language) = 0;
    virtual HRESULT AddMenu(std::int32_t id, const QString& name) = 0;
    virtual HRESULT AddChapter(std::int32_t id, const QString& name) = 0;
    virtual HRESULT SetMetadata(const QByteArray& bytes) = 0;
    virtual HRESULT ContentsComplete() = 0;
    virtual HRESULT UnregisterDemux() = 0;
    virtual HRESULT GetDefaultAudioLanguage(QString* code) = 0;
    virtual HRESULT GetDefaultSubtitleLanguage(QString* code) = 0;
    virtual HRESULT SetCurrentAudioTrack(std::int32_t position) = 0;
    virtual HRESULT SetCurrentSubtitleTrack(std::int32_t position) = 0;
    virtual HRESULT SetDuration(std::int32_t seconds) = 0;
    virtual HRESULT SetFileSize(std::int32_t high, std::int32_t low) = 0;

protected:
    ~IQuorSettingsManager() = default;
};

} // namespace quor::com
