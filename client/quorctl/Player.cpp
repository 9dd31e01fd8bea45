#include "quorctl/Player.h"

#include "quorclient/ClientEvent.h"
#include "quorctl/Output.h"

#include <QCoreApplication>

namespace quor::quorctl {

using com::HRESULT;

namespace {

// These two results mean that there is no server left to clean up with, unlike a call that a
// running server refused.
bool serverIsGone(HRESULT result)
{
    return result == com::RPC_S_SERVER_UNAVAILABLE || result == com::RPC_E_DISCONNECTED;
}

std::int32_t processId()
{
    return static_cast<std::int32_t>(QCoreApplication::applicationPid());
}

} // namespace

Player::Player(client::SettingsManagerProxy& proxy, client::SettingsManager2Proxy* second)
    : proxy_(proxy), second_(second),
      serverWatcher_(proxy.server(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&serverWatcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (!finished_) {
            lost_ = true;
            printError(QStringLiteral("lost the settings manager: it left the bus"));
            fail();
        }
    });
}

Player::~Player() = default;

// Each result from the proxy passes through here. It prints the failure and notes a lost server
// but does not end the session; that is left to the caller.
bool Player::check(HRESULT result, const char* call)
{
    if (com::succeeded(result)) {
        return true;
    }
    if (serverIsGone(result)) {
        lost_ = true;
        printError(QStringLiteral("lost the settings manager: %1 answered %2")
                       .arg(QLatin1String(call), describeResult(result)));
    } else {
        printError(QStringLiteral("%1 failed: %2").arg(QLatin1String(call), describeResult(result)));
    }
    return false;
}

bool Player::start(const MovieDescription& movie)
{
    if (!registerClients() || !report(movie)) {
        // Set before the cleanup so that the server leaving the bus from here on is not reported
        // as a loss.
        finished_ = true;
        unregisterClients();
        return false;
    }
    // Prints the current settings once before any event arrives. A failure shows only through
    // finished_, which is why it is tested next.
    fetchSettings();
    if (finished_) {
        unregisterClients();
        return false;
    }
    const auto waitFailed = [this] {
        printError(QStringLiteral("waiting on an event failed"));
        fail();
    };
    decoderWaiter_ = std::make_unique<EventWaiter>(
        decoderEvent_, this, [this] { fetchSettings(); }, waitFailed);
    demuxWaiter_ = std::make_unique<EventWaiter>(
        demuxEvent_, this, [this] { fetchCommand(); }, waitFailed);
    printLine(QStringLiteral("ready"));
    return true;
}

bool Player::registerClients()
{
    QString decoderName;
    QString demuxName;
    if (!check(proxy_.RegisterDecoder(&decoderName, processId()), "RegisterDecoder")) {
        return false;
    }
    // Each flag is set right after its own call succeeds, so a failure further down undoes exactly
    // the registrations that were made.
    decoderRegistered_ = true;
    if (!check(proxy_.RegisterDemux(&demuxName, processId()), "RegisterDemux")) {
        return false;
    }
    demuxRegistered_ = true;
    // The server chose these names when it answered the registrations, so the events can be opened
    // only now.
    decoderEvent_ = client::openClientEvent(decoderName);
    demuxEvent_ = client::openClientEvent(demuxName);
    for (const platform::NamedEvent* event : {&decoderEvent_, &demuxEvent_}) {
        if (!event->isOpen()) {
            printError(
                QStringLiteral("cannot open the event \"%1\": %2")
                    .arg(QString::fromStdString(event->name()), QString::fromStdString(event->error().message())));
            return false;
        }
    }
    printLine(QStringLiteral("decoder event %1").arg(decoderName));
    printLine(QStringLiteral("demux event %1").arg(demuxName));
    return true;
}

bool Player::report(const MovieDescription& movie)
{
    if (movie.title && !check(proxy_.SetTitle(*movie.title), "SetTitle")) {
        return false;
    }
    // Flags go after their track's Add call.
    const auto flag = [this](std::int32_t kind, const TrackEntry& track) {
        return second_ == nullptr || !track.flags ||
               check(second_->SetTrackFlags(kind, track.id, *track.flags), "SetTrackFlags");
    };
    for (const TrackEntry& track : movie.audioTracks) {
        if (!check(proxy_.AddAudioTrack(track.id, track.name, track.language), "AddAudioTrack") || !flag(0, track)) {
            return false;
        }
    }
    for (const TrackEntry& track : movie.subtitleTracks) {
        if (!check(proxy_.AddSubtitleTrack(track.id, track.name, track.language), "AddSubtitleTrack") ||
            !flag(1, track)) {
            return false;
        }
    }
    for (const NavigationEntry& menu : movie.menus) {
        if (!check(proxy_.AddMenu(menu.id, menu.name), "AddMenu")) {
            return false;
        }
    }
    for (const NavigationEntry& chapter : movie.chapters) {
        if (!check(proxy_.AddChapter(chapter.id, chapter.name), "AddChapter")) {
            return false;
        }
    }
    if (movie.duration && !check(proxy_.SetDuration(*movie.duration), "SetDuration")) {
        return false;
    }
    if (movie.fileSize) {
        // The server puts the size together as high * 2^32 + low, low unsigned.
        const auto size = static_cast<quint64>(*movie.fileSize);
        const auto high = static_cast<std::int32_t>(static_cast<quint32>(size >> 32));
        const auto low = static_cast<std::int32_t>(static_cast<quint32>(size & 0xFFFFFFFFu));
        if (!check(proxy_.SetFileSize(high, low), "SetFileSize")) {
            return false;
        }
    }
    if (movie.metadata && !check(proxy_.SetMetadata(*movie.metadata), "SetMetadata")) {
        return false;
    }
    if (second_ != nullptr) {
        if ((movie.movieKey || movie.seriesKey) &&
            !check(second_->SetMediaIdentity(movie.movieKey.value_or(QString()), movie.seriesKey.value_or(QString())),
                   "SetMediaIdentity")) {
            return false;
        }
        if (movie.fileName && !check(second_->SetFileName(*movie.fileName), "SetFileName")) {
            return false;
        }
    } else if (movie.usesSecondInterface()) {
        printError(QStringLiteral("the settings manager has no second interface: the flags, keys and file name "
                                  "are not sent"));
    }
    if (!check(proxy_.ContentsComplete(), "ContentsComplete")) {
        return false;
    }
    printReasons();
    return true;
}

void Player::printReasons()
{
    if (second_ == nullptr) {
        return;
    }
    const char* kinds[] = {"audio", "subtitle"};
    for (std::int32_t kind = 0; kind < 2; ++kind) {
        QString reason;
        if (!check(second_->GetSelectionReason(kind, &reason), "GetSelectionReason")) {
            return;
        }
        printLine(QStringLiteral("reason %1 %2").arg(QLatin1String(kinds[kind]), reason));
    }
}

void Player::fetchSettings()
{
    // A call posted by a waiter can still be in the queue when the session ends, so it is dropped
    // here.
    if (finished_) {
        return;
    }
    com::DecoderSettingsValues values{};
    bool filled = false;
    if (!check(proxy_.GetDecoderSettings(values, &filled), "GetDecoderSettings")) {
        fail();
        return;
    }
    QString line = QStringLiteral("settings");
    if (!filled) {
        line += QLatin1String(" unavailable");
    }
    // `filled` is part of the condition, so an unavailable answer prints no numbers after it.
    for (std::size_t i = 0; filled && i < values.size(); ++i) {
        line += QLatin1Char(' ') + QString::number(values[i]);
    }
    printLine(line);
}

void Player::fetchCommand()
{
    if (finished_) {
        return;
    }
    QString command;
    std::int32_t argument = 0;
    if (!check(proxy_.GetCommand(&command, &argument), "GetCommand")) {
        fail();
        return;
    }
    // The slot may have been fetched already: a wake-up without a command.
    printLine(command.isEmpty() ? QStringLiteral("command none")
                                : QStringLiteral("command %1 %2").arg(command).arg(argument));
}

// Destroying the waiters joins their threads, so no new wake-ups are posted while the clients are
// being unregistered. The exit code is 0 only if the unregistering succeeded.
void Player::stop()
{
    if (finished_) {
        return;
    }
    finished_ = true;
    decoderWaiter_.reset();
    demuxWaiter_.reset();
    const bool unregistered = unregisterClients();
    emit finished(unregistered ? 0 : 1);
}

// Undoes the registrations in reverse order. Each flag is cleared before its call, so a second
// pass does not repeat it.
bool Player::unregisterClients()
{
    if (lost_) {
        return false;
    }
    bool ok = true;
    if (demuxRegistered_) {
        demuxRegistered_ = false;
        ok = check(proxy_.UnregisterDemux(), "UnregisterDemux");
    }
    // lost_ is tested again because the call above may just have found the server gone.
    if (decoderRegistered_ && !lost_) {
        decoderRegistered_ = false;
        ok = check(proxy_.UnregisterDecoder(), "UnregisterDecoder") && ok;
    }
    proxy_.releaseAll();
    return ok;
}

// Shares finished_ with stop(), so whichever comes first emits the signal and the other returns at
// once.
void Player::fail()
{
    if (finished_) {
        return;
    }
    finished_ = true;
    emit finished(1);
}

} // namespace quor::quorctl
