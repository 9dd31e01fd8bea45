#pragma once

// Whether the desktop's tray speaks StatusNotifierItem: the watcher
// org.kde.StatusNotifierWatcher on the session bus says a host (a panel that
// shows the items) has registered with it. False without a session bus, without
// a watcher or when the watcher does not answer.
namespace quor::platform {

bool statusNotifierHostRegistered();

} // namespace quor::platform
