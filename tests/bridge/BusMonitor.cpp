#include "BusMonitor.h"

#include <QTest>

namespace quor::test {

BusMonitor::BusMonitor(const QStringList& matches)
{
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { read(); });
    process_.start(QStringLiteral("dbus-monitor"), matches);
    // A monitor is told that it lost its unique name once it monitors.
    ready_ = process_.waitForStarted(5000) &&
             QTest::qWaitFor([this] { return output_.contains(QLatin1String("member=NameLost")); }, 10000);
    clear();
}

BusMonitor::~BusMonitor()
{
    process_.kill();
    process_.waitForFinished(5000);
}

void BusMonitor::read()
{
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
}

void BusMonitor::clear()
{
    read();
    output_.clear();
}

int BusMonitor::count(const QString& type, const QString& text)
{
    // What the monitor printed until now reaches us through the event loop.
    QTest::qWait(200);
    read();
    int found = 0;
    for (const QString& line : output_.split(u'\n')) {
        if (line.startsWith(type) && line.contains(text)) {
            ++found;
        }
    }
    return found;
}

} // namespace quor::test
