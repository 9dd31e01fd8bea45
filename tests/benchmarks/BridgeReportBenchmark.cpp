// Prints what the player bridge's report of a movie with 1,000 tracks costs,
// against one round trip of the same bridge to the same server (its
// ClearContents, the report's first call) in alternating blocks: the reports
// that need no answer are sent without waiting, so the report is held to a
// few round trips, not a thousand. The real quorsm, activated by the bridge as
// a player activates it, on the benchmark's own session bus.

#include "BusPrograms.h"
#include "Interleaved.h"

#include "bridge/PlayerBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace quor;
using bench::Pairs;

namespace {

constexpr int kTracks = 1000;

bridge::Movie thousandTracks()
{
    bridge::Movie movie;
    movie.title = "A movie of many languages";
    movie.identity = bridge::locationIdentity("/films/many-languages.mkv", 700'000'000);
    for (int i = 0; i < kTracks; ++i) {
        bridge::Track track{i + 1, "Track " + std::to_string(i + 1), i % 2 == 0 ? "en" : "de",
                            i % 3 == 0 ? std::uint32_t{bridge::ForcedTrack} : 0u};
        (i < kTracks / 2 ? movie.tracks.audio : movie.tracks.subtitles).push_back(track);
    }
    movie.tracks.currentAudio = 1;
    movie.chapters = {{1, "Opening"}, {2, "End"}};
    movie.duration = 5400;
    movie.fileSize = 700'000'000;
    movie.metadata.videoCodec = "h264";
    return movie;
}

template <typename Action> double timedMs(Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 2 : 15;
    const int roundTrips = quick ? 10 : 100;

    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "run me under dbus-run-session\n");
        return 2;
    }
    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!bench::registerServer(QStringLiteral(QUORSM_PATH), dir.filePath(QStringLiteral("registry.sqlite3")))) {
        return 1;
    }
    std::string failure;
    bridge::PlayerBridge player(bridge::PlayerCallbacks{[&failure](const std::string& line) { failure = line; },
                                                        {}, {}, {}});
    if (!player.start()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    const bridge::Movie movie = thousandTracks();
    const auto report = [&] {
        const double ms = timedMs([&] { player.reportMovie(movie); });
        return player.movieReported() ? ms : -1;
    };
    // The median of a block's round trips: ClearContents, which waits.
    const auto roundTrip = [&] {
        std::vector<double> times;
        for (int i = 0; i < roundTrips; ++i) {
            times.push_back(timedMs([&] { player.reportIdle(); }));
        }
        return player.connected() ? bench::median(times) : -1;
    };
    // What waiting for each track's reply would add: a round trip a track.
    const auto roundTripEachTrack = [&] {
        return timedMs([&] {
            for (int i = 0; i < kTracks; ++i) {
                player.reportIdle();
            }
        });
    };
    Pairs pairs;
    Pairs waiting;
    if (report() < 0 || !bench::interleave(blocks, roundTrip, report, &pairs) ||
        !bench::interleave(quick ? 1 : 5, roundTripEachTrack, report, &waiting)) {
        std::fprintf(stderr, "the report failed: %s\n", failure.c_str());
        return 1;
    }
    player.shutdown();
    bench::printFigure("report of a movie with 1,000 tracks through the player bridge", pairs,
                       bench::Unit::Milliseconds, "one round trip of the bridge (ClearContents)",
                       "about one round trip");
    bench::printFigure("report of a movie with 1,000 tracks through the player bridge", waiting,
                       bench::Unit::Milliseconds, "1,000 round trips (a reply awaited for each track)", "≤ 0.2×");
    return 0;
}
