// Prints what reopening Video Information costs from the tray entry, for a
// movie with a megabyte of metadata against the same movie with about a
// kilobyte, in alternating blocks. Each block reports its movie's metadata
// afresh and opens the dialog once untimed (its first showing); then each
// reopening is timed from the entry's activation until the shown dialog's
// events are handled, and the dialog is closed again between them.

#include "Interleaved.h"
#include "SampleBlobs.h"

#include "core/SettingsManager.h"
#include "support/ManagerUnderTest.h"
#include "tray/TrayMenus.h"
#include "video-info/MetadataDialog.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

using namespace quor;

namespace {

class Reopening {
public:
    explicit Reopening(SettingsManager& manager) : manager_(manager) {}

    // The median of `times` reopenings, in milliseconds, of a movie that
    // reports `blob`; -1 when the dialog did not show.
    double median(const QByteArray& blob, int times)
    {
        manager_.ClearContents();
        manager_.SetMetadata(blob);
        manager_.ContentsComplete();
        QCoreApplication::processEvents();
        if (open() < 0) {
            return -1;
        }
        std::vector<double> samples;
        for (int i = 0; i < times; ++i) {
            const double ms = open();
            if (ms < 0) {
                return -1;
            }
            samples.push_back(ms);
        }
        return bench::median(samples);
    }

private:
    double open()
    {
        QAction* entry = manager_.menus().videoInformationEntry();
        QElapsedTimer timer;
        timer.start();
        manager_.menuActivated(entry);
        QCoreApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        MetadataDialog& dialog = manager_.videoInformation();
        if (!dialog.isVisible()) {
            return -1;
        }
        dialog.hide();
        QCoreApplication::processEvents();
        return ms;
    }

    SettingsManager& manager_;
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Off screen, every showing says that the window cannot be raised.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 2 : 15;
    const int reopenings = quick ? 3 : 20;

    QTemporaryDir dir;
    test::ManagerUnderTest fixture(dir.filePath(QStringLiteral("registry.sqlite3")));
    SettingsManager* manager = fixture.start();
    QString event;
    manager->RegisterDemux(&event, static_cast<std::int32_t>(getpid()));

    const QByteArray small = videoinfo::samples::movieBlobOfSize(1024);
    const QByteArray large = videoinfo::samples::movieBlobOfSize(1024 * 1024);
    std::printf("metadata: %lld bytes against %lld bytes\n", static_cast<long long>(large.size()),
                static_cast<long long>(small.size()));

    Reopening reopening(*manager);
    bench::Pairs pairs;
    if (!bench::interleave(
            blocks, [&] { return reopening.median(small, reopenings); },
            [&] { return reopening.median(large, reopenings); }, &pairs)) {
        std::fprintf(stderr, "Video Information did not show\n");
        return 1;
    }
    bench::printFigure("Video Information reopened, 1 MB metadata", pairs, bench::Unit::Milliseconds,
                       "the same movie with 1 KB", "≤ 3 ms whatever the size");
    return 0;
}
