// Time to rebuild the tray menus (clear, then build from the session's
// contents) for growing numbers of entries spread evenly over the four lists,
// printed per entry so that a rebuild that grows faster than its entries
// shows. Each figure is the time per entry at a larger count against the
// smallest count's, all counts taken in each block, in alternating order.
// `--quick` rebuilds two small menus only.

#include "Interleaved.h"
#include "MenuContents.h"

#include "tray/TrayMenus.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>

using quor::model::SessionContents;

namespace {

// Milliseconds per entry of `rebuilds` rebuilds of the menus, each building
// the movie's entries and clearing them again (the menus left by the count
// before are cleared untimed).
double perEntry(quor::tray::TrayMenus& menus, const SessionContents& movie, int rebuilds)
{
    const auto entries =
        movie.audioTracks.size() + movie.subtitleTracks.size() + movie.menus.size() + movie.chapters.size();
    menus.clear();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rebuilds; ++i) {
        const bool hasMenus = menus.build(
            movie, QStringLiteral("DE"), QStringLiteral("FR"), [](int) {}, [](int) {});
        menus.clear();
        if (!hasMenus) {
            return -1;
        }
    }
    return double(timer.nsecsElapsed()) / 1e6 / rebuilds / double(entries);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const std::vector<int> counts = quick ? std::vector<int>{100, 400} : std::vector<int>{500, 3000, 10000, 30000};
    const int blocks = quick ? 2 : 15;

    std::map<int, SessionContents> movies;
    for (const int count : counts) {
        movies[count] = quor::bench::menuContents(count);
    }
    quor::tray::TrayMenus menus;
    std::map<int, std::vector<double>> times;
    // Against the smallest count, each larger one.
    std::map<int, quor::bench::Pairs> linearity;
    for (int block = 0; block < blocks; ++block) {
        std::map<int, double> blockTimes;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const int count = counts[block % 2 == 0 ? i : counts.size() - 1 - i];
            // About the same time for every count: the smaller ones more often.
            const double time = perEntry(menus, movies[count], counts.back() / count);
            if (time < 0) {
                std::fprintf(stderr, "the menus of %d entries were not built\n", count);
                return 1;
            }
            blockTimes[count] = time;
            times[count].push_back(time);
        }
        for (std::size_t i = 1; i < counts.size(); ++i) {
            linearity[counts[i]].reference.push_back(blockTimes[counts.front()]);
            linearity[counts[i]].measured.push_back(blockTimes[counts[i]]);
        }
    }
    for (const int count : counts) {
        const double entry = quor::bench::median(times[count]);
        std::printf("menus rebuilt for %5d entries: %8.2f ms, %6.2f µs per entry\n", count, entry * count,
                    entry * 1000);
    }
    const QByteArray reference = "per entry at " + QByteArray::number(counts.front());
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const QByteArray figure = "menus rebuilt, time per entry at " + QByteArray::number(counts[i]) + " entries";
        quor::bench::printFigure(figure.constData(), linearity[counts[i]], quor::bench::Unit::Milliseconds,
                                 reference.constData(), "linear: near 1×");
    }
    return 0;
}
