// The reference the benchmarks hold the settings manager against: a bare Qt
// Widgets program that takes the bus name it is given and answers calls on
// /Bare: Nothing() does nothing, Quit() ends the program.
// Usage: bare_bus_program NAME

#include "BusPrograms.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTimer>

namespace {

class Bare : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kestrune.Quor.Benchmark.Bare")

public slots:
    void Nothing() {}
    void Quit() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    Bare bare;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(quor::bench::barePath, &bare, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    return QApplication::exec();
}

#include "BareBusProgram.moc"
