#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace quor::test {

// dbus-monitor on the test's private bus (which allows monitoring), for the
// messages a test counts: the calls the bridge makes, the replies the server
// sends. Ready once constructed.
class BusMonitor {
public:
    // `matches` are match rules ("type='method_call',member='GetCommand'").
    explicit BusMonitor(const QStringList& matches);
    ~BusMonitor();
    BusMonitor(const BusMonitor&) = delete;
    BusMonitor& operator=(const BusMonitor&) = delete;

    bool isReady() const { return ready_; }
    // The messages seen so far whose header line starts with `type`
    // ("method call", "method return", "error") and holds `text`.
    int count(const QString& type, const QString& text = {});
    // Forgets what was seen.
    void clear();

private:
    void read();

    QProcess process_;
    QString output_;
    bool ready_ = false;
};

} // namespace quor::test
