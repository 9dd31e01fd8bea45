#pragma once

// The second interface of the settings manager's object: what a player tells
// of its tracks and its movie beyond IQuorSettingsManager, and why a track
// plays. The same object answers both (QueryInterface, CreateInstance).
// Every method answers S_OK; results travel in the out parameters.

#include "platform/com/ComTypes.h"

#include <QString>

#include <cstdint>

namespace quor::com {

inline const QString IID_IQuorSettingsManager2 = QStringLiteral("{792A5D76-0B2A-41F2-906C-6EC23A12BBE7}");
inline const QString settingsManager2Interface = QStringLiteral("com.kestrune.Quor.IQuorSettingsManager2");

class IQuorSettingsManager2 : public IUnknown {
public:
    // kind 0 audio, 1 subtitle; flags: 1 default, 2 forced, 4 hearing-impaired,
    // 8 audio description, 16 commentary. After the track's Add call, before
    // ContentsComplete; a track that was not added is ignored.
    virtual HRESULT SetTrackFlags(std::int32_t kind, std::int32_t id, std::uint32_t flags) = 0;
    // Opaque keys of the movie and of its series; either may be empty.
    virtual HRESULT SetMediaIdentity(const QString& movie, const QString& series) = 0;
    virtual HRESULT SetFileName(const QString& name) = 0;
    // Why the current track of `kind` plays, in the interface language.
    virtual HRESULT GetSelectionReason(std::int32_t kind, QString* reason) = 0;

protected:
    ~IQuorSettingsManager2() = default;
};

} // namespace quor::com
