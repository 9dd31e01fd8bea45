#pragma once

// `quorctl play`: both filters of one player. Registers the decoder and the
// demultiplexer, reports the movie, then prints every command and settings
// fetch that the settings manager's events call for, until stopped.

#include "platform/NamedEvent.h"
#include "platform/com/ComTypes.h"
#include "quorclient/SettingsManager2Proxy.h"
#include "quorclient/SettingsManagerProxy.h"
#include "quorctl/EventWaiter.h"
#include "quorctl/MovieDescription.h"

#include <QDBusServiceWatcher>
#include <QObject>

#include <memory>

namespace quor::quorctl {

class Player : public QObject {
    Q_OBJECT

public:
    // `second` is the same object's second interface, null when the
    // settings manager has none: the flags, keys and file name are not sent
    // and no reasons printed then.
    explicit Player(client::SettingsManagerProxy& proxy, client::SettingsManager2Proxy* second = nullptr);
    ~Player() override;

    // Registers, reports the movie, prints the decoder settings once and
    // starts waiting on both events; prints "ready" when it is waiting.
    // False after printing why.
    bool start(const MovieDescription& movie);
    // Unregisters both clients and releases the server, then finishes with 0.
    void stop();

signals:
    // Emitted once: 0 after stop(), 1 when the server is lost or a call failed.
    void finished(int exitCode);

private:
    bool registerClients();
    // "reason audio ..." and "reason subtitle ...": why the tracks play.
    void printReasons();
    bool report(const MovieDescription& movie);
    // Best effort; false when a call failed. Releases the server.
    bool unregisterClients();
    bool check(com::HRESULT result, const char* call);
    void fetchSettings();
    void fetchCommand();
    void fail();

    client::SettingsManagerProxy& proxy_;
    client::SettingsManager2Proxy* second_ = nullptr;
    QDBusServiceWatcher serverWatcher_;
    platform::NamedEvent decoderEvent_;
    platform::NamedEvent demuxEvent_;
    // Declared after the events: the waiters stop before the events close.
    std::unique_ptr<EventWaiter> decoderWaiter_;
    std::unique_ptr<EventWaiter> demuxWaiter_;
    bool decoderRegistered_ = false;
    bool demuxRegistered_ = false;
    bool lost_ = false;
    bool finished_ = false;
};

} // namespace quor::quorctl
