#pragma once

#include <QEvent>

namespace quor::model {

// The custom events through which client calls reach the user interface on
// the GUI thread. They carry no data: handlers read the session state.
enum class SessionEvent : int {
    ClientRegistered = 1001,
    ContentsAlert = 1002,
    AllClientsGone = 1003,
    ContentsReady = 1004,
    ContentsCleared = 1005,
    SaveToolbarPreferencesRequest = 1006,
    ApplyDecoderSettings = 1007,
    PlaybackConfigurationRequest = 1008,
    MetadataReady = 1009,
    TitleChanged = 1010,
    // Another player owns the tray now: everything shown is its.
    ActivePlayerChanged = 1011,
    // The active player reported a track after its contents were complete.
    TracksAdded = 1012,
};

inline QEvent::Type eventType(SessionEvent event)
{
    return static_cast<QEvent::Type>(static_cast<int>(event));
}

} // namespace quor::model
