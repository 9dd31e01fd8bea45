// Contents → menus ready with a StatusNotifierItem panel reading the exported
// menu, against the same build with no panel: the tray menus built from a
// movie's contents (3,000 entries over the four lists), then, with the panel,
// until the panel (its own connection, on a thread of its own, as another
// process would be) has read the layout of the new menu; and the server's
// own part of it, the time its thread ran (building, then answering the
// panel's GetLayout), against the same build. The submenus of a movie this
// big reach the panel when it opens them; so, for where the time went, the
// opening of the largest one (all its pages) in the panel, from AboutToShow
// until its entries are read, once as a panel that reads the whole tree does
// and once as one that reads the submenu, beside the same build. Then the
// same two rows with a panel that reads each submenu by its id after every
// LayoutUpdated (lxqt-panel's, libdbusmenu-qt's way), which so reads the big
// submenus in full at every build, each against its own blocks of the same
// no-panel build. Measured in
// alternating blocks; also printed: the signals the panel heard per build
// and the process's anonymous memory (the panel's included) before and
// after. `--quick` builds a small menu twice.

#include "Interleaved.h"
#include "MenuContents.h"

#include "platform/detail/DBusMenuExporter.h"
#include "support/MenuPanel.h"
#include "tray/TrayMenus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <ctime>

using quor::model::SessionContents;

namespace {

// The process's anonymous resident memory in MB.
double anonymousMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:")) {
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return 0;
}

// The time this thread (the server's, which builds and exports the menus)
// has run, in ms.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

bool build(quor::tray::TrayMenus& menus, const SessionContents& movie)
{
    return menus.build(
        movie, QStringLiteral("DE"), QStringLiteral("FR"), [](int) {}, [](int) {});
}

// The exported menus and the panel that reads them.
class ExportedMenus {
public:
    // The menus at `path`, read by a panel on its own connection `panel`.
    ExportedMenus(const QString& path, const QString& panel, quor::test::MenuPanel::Reading reading)
        : exporter_(menus_.shellMenu()), connection_(panel)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        registered_ = bus.registerObject(path, &exporter_,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                             QDBusConnection::ExportAllProperties);
        QObject::connect(&exporter_, &quor::platform::detail::DBusMenuExporter::LayoutUpdated, &exporter_,
                         [this](uint revision) { announced_ = revision; });
        thread_.start();
        panel_ = new quor::test::MenuPanel(QDBusConnection::connectToBus(QDBusConnection::SessionBus, panel),
                                           bus.baseService(), path, nullptr, reading);
        panel_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, panel_, &QObject::deleteLater);
        QMetaObject::invokeMethod(
            panel_, [this] { listening_ = panel_->start(); }, Qt::BlockingQueuedConnection);
    }
    ~ExportedMenus()
    {
        thread_.quit();
        thread_.wait();
        QDBusConnection::disconnectFromBus(connection_);
    }

    bool ready() const { return registered_ && listening_ && settle(); }
    quor::tray::TrayMenus& menus() { return menus_; }
    quor::test::MenuPanel& panel() { return *panel_; }

    // Opens the submenu labelled `label` in the panel, and the pages that
    // continue it, as its user does, serving the panel meanwhile; whether
    // the panel then holds `last` in it (false after 60 s).
    bool open(const QString& label, const QString& last, quor::test::MenuPanel::Opening way)
    {
        QList<int> closed;
        onPanel([&] { closed.append(panel_->find(label)); });
        while (!closed.isEmpty()) {
            const int id = closed.takeFirst();
            QEventLoop loop;
            QObject::connect(
                panel_, &quor::test::MenuPanel::opened, &loop,
                [&loop, id](int opened) {
                    if (opened == id) {
                        loop.quit();
                    }
                },
                Qt::QueuedConnection);
            QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
            QMetaObject::invokeMethod(panel_, [this, id, way] { panel_->open(id, way); });
            if (id == 0 || loop.exec() != 0) {
                return false;
            }
            onPanel([&] {
                for (const int child : panel_->children(id)) {
                    if (panel_->properties(child).value(QStringLiteral("children-display")) ==
                        QStringLiteral("submenu")) {
                        closed.append(child);
                    }
                }
            });
        }
        return holds(last, label);
    }

    // Whether the panel holds an entry `label` below the submenu `submenu`.
    bool holds(const QString& label, const QString& submenu) const
    {
        bool found = false;
        onPanel([&] { found = panel_->find(label, submenu) != 0; });
        return found;
    }

    // Serves the panel until it has read the newest layout; false after 60 s.
    bool settle() const
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (panel_->settled() && panel_->revisionRead() >= announced_) {
                loop.quit();
            }
        });
        QObject::connect(
            panel_, &quor::test::MenuPanel::layoutRead, &loop,
            [&] {
                if (panel_->settled() && panel_->revisionRead() >= announced_) {
                    loop.quit();
                }
            },
            Qt::QueuedConnection);
        QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
        // The poll only catches a last read whose news came before the loop ran.
        poll.start(5);
        QCoreApplication::processEvents();
        return loop.exec() == 0;
    }

private:
    // Runs `work` on the panel's thread, which holds its entries.
    void onPanel(const std::function<void()>& work) const
    {
        QMetaObject::invokeMethod(panel_, work, Qt::BlockingQueuedConnection);
    }

    quor::tray::TrayMenus menus_;
    quor::platform::detail::DBusMenuExporter exporter_;
    QThread thread_;
    quor::test::MenuPanel* panel_ = nullptr;
    QString connection_;
    bool registered_ = false;
    bool listening_ = false;
    uint announced_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int entries = quick ? 400 : 3000;
    const int blocks = quick ? 2 : 15;
    const SessionContents movie = quor::bench::menuContents(entries);

    using Reading = quor::test::MenuPanel::Reading;
    ExportedMenus exported(QStringLiteral("/MenuBar"), QStringLiteral("panel"), Reading::WholeTree);
    ExportedMenus eachSubmenu(QStringLiteral("/EachSubmenu"), QStringLiteral("each-submenu panel"),
                              Reading::EachSubmenu);
    if (!exported.ready() || !eachSubmenu.ready()) {
        std::fprintf(stderr, "the menu is not exported, or the panel does not read it\n");
        return 1;
    }
    quor::tray::TrayMenus plain;
    const double memoryBefore = anonymousMegabytes();
    // The signals and reads of each panel per build, summed over the blocks.
    struct Heard {
        int layoutUpdates = 0;
        int propertyUpdates = 0;
        int layoutsRead = 0;
    };
    Heard heard[2];
    // The server thread's own time in each block, with the panel and without,
    // for each panel.
    quor::bench::Pairs serverTime[2];
    // The opening of the audio submenu in each block, by each way of reading.
    using Opening = quor::test::MenuPanel::Opening;
    std::vector<double> openings[2];
    const QString audio = QStringLiteral("Audio Tracks");
    const QString lastTrack = QStringLiteral("Entry %1").arg(entries / 4 - 1);

    // The build until the panel has read the new menu.
    const auto withPanel = [&](ExportedMenus& menus, Reading reading) -> double {
        menus.menus().clear();
        if (!menus.settle()) {
            return -1;
        }
        menus.panel().resetCounts();
        QElapsedTimer timer;
        timer.start();
        const double started = threadMilliseconds();
        if (!build(menus.menus(), movie) || !menus.settle()) {
            return -1;
        }
        const double time = double(timer.nsecsElapsed()) / 1e6;
        serverTime[int(reading)].measured.push_back(threadMilliseconds() - started);
        Heard& counts = heard[int(reading)];
        counts.layoutUpdates += menus.panel().layoutUpdates();
        counts.propertyUpdates += menus.panel().propertyUpdates();
        counts.layoutsRead += menus.panel().layoutsRead();
        return time;
    };
    const auto withWholeTreePanel = [&]() -> double {
        const double time = withPanel(exported, Reading::WholeTree);
        if (time < 0) {
            return -1;
        }
        QElapsedTimer timer;
        for (const Opening way : {Opening::WholeTree, Opening::Submenu}) {
            timer.start();
            if (!exported.open(audio, lastTrack, way)) {
                return -1;
            }
            openings[int(way)].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        return time;
    };
    // This panel has read every page of every submenu once the build is ready.
    const auto withEachSubmenuPanel = [&]() -> double {
        const double time = withPanel(eachSubmenu, Reading::EachSubmenu);
        return time < 0 || !eachSubmenu.holds(lastTrack, audio) ? -1 : time;
    };
    const auto withoutPanel = [&](Reading against) {
        return [&, against]() -> double {
            plain.clear();
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            const double started = threadMilliseconds();
            if (!build(plain, movie)) {
                return -1;
            }
            QCoreApplication::processEvents();
            serverTime[int(against)].reference.push_back(threadMilliseconds() - started);
            return double(timer.nsecsElapsed()) / 1e6;
        };
    };

    quor::bench::Pairs pairs[2];
    if (!quor::bench::interleave(blocks, withoutPanel(Reading::WholeTree), withWholeTreePanel,
                                 &pairs[int(Reading::WholeTree)]) ||
        !quor::bench::interleave(blocks, withoutPanel(Reading::EachSubmenu), withEachSubmenuPanel,
                                 &pairs[int(Reading::EachSubmenu)])) {
        std::fprintf(stderr, "a panel did not read the new menu\n");
        return 1;
    }
    const std::pair<Reading, const char*> panels[] = {
        {Reading::WholeTree, "a panel reading the exported menu"},
        {Reading::EachSubmenu, "a panel that reads every submenu at once (libdbusmenu-qt's way)"}};
    for (const auto& [reading, panel] : panels) {
        const Heard& counts = heard[int(reading)];
        std::printf("with %s, per build: %.1f LayoutUpdated, %.1f ItemsPropertiesUpdated, %.1f GetLayout\n", panel,
                    double(counts.layoutUpdates) / blocks, double(counts.propertyUpdates) / blocks,
                    double(counts.layoutsRead) / blocks);
    }
    std::printf("anonymous memory of the process: %.1f MB before the blocks, %.1f MB after\n", memoryBefore,
                anonymousMegabytes());
    const QByteArray menusReady = "Contents → menus ready, " + QByteArray(quick ? "400" : "3,000") + " entries, with ";
    for (const auto& [reading, panel] : panels) {
        const QByteArray figure = menusReady + panel;
        quor::bench::printFigure(figure.constData(), pairs[int(reading)], quor::bench::Unit::Milliseconds,
                                 "the same build, no panel", "≤ 2×");
        const QByteArray own = figure + ": the server's own time";
        quor::bench::printFigure(own.constData(), serverTime[int(reading)], quor::bench::Unit::Milliseconds,
                                 "the same build, no panel", "≤ 2×");
    }
    const std::pair<Opening, const char*> ways[] = {{Opening::WholeTree, "a panel that reads the whole tree"},
                                                    {Opening::Submenu, "a panel that reads the submenu"}};
    for (const auto& [way, reader] : ways) {
        const QByteArray opening = "Opening the largest submenu in the panel (" +
                                   QByteArray::number(entries / 4) + " entries): AboutToShow → entries read, " +
                                   reader;
        const quor::bench::Pairs opened{pairs[int(Reading::WholeTree)].reference, openings[int(way)]};
        quor::bench::printFigure(opening.constData(), opened, quor::bench::Unit::Milliseconds,
                                 "the same build, no panel", "informational");
    }
    return 0;
}
