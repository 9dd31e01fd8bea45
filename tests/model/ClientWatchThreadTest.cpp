// The client watch: the program ends as soon as its client processes are
// gone, and a server whose clients live does not wake up for them.

#include "model/ClientWatchThread.h"
#include "model/SessionState.h"
#include "platform/NamedEvent.h"

#include <QTest>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace quor;

namespace {

// A child process that lives until it is ended, or the test is.
class Sleeper {
public:
    Sleeper() : pid_(fork())
    {
        if (pid_ == 0) {
            // Ends with the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (;;) {
                pause();
            }
        }
    }
    ~Sleeper() { end(); }
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;

    pid_t pid() const { return pid_; }
    void end()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = 0;
        }
    }

private:
    pid_t pid_;
};

} // namespace

class ClientWatchThreadTest : public QObject {
    Q_OBJECT

private slots:
    void endedClientIsSeen_data()
    {
        QTest::addColumn<bool>("usePidfds");
        QTest::newRow("pidfds") << true;
        QTest::newRow("process table") << false;
    }
    void endedClientIsSeen()
    {
        QFETCH(bool, usePidfds);
        model::SessionState session;
        std::atomic<int> gone{0};
        model::ClientWatchThread watch(
            session, [&gone] { ++gone; }, std::chrono::milliseconds(100), usePidfds);

        Sleeper first;
        Sleeper second;
        QVERIFY(first.pid() > 0 && second.pid() > 0);
        session.registerClient(model::ClientKind::Demultiplexer, nullptr, first.pid());
        watch.clientsChanged();
        session.registerClient(model::ClientKind::Decoder, nullptr, second.pid());
        watch.clientsChanged();

        // One of two clients ending keeps the program; the last one ends it.
        first.end();
        QTest::qWait(300);
        QCOMPARE(gone.load(), 0);
        second.end();
        QTRY_VERIFY(gone.load() > 0);
    }

    // A player killed while another plays is named at once, so that its
    // state can go; the program goes on.
    void endedClientIsNamedWhileOthersRun_data() { endedClientIsSeen_data(); }
    void endedClientIsNamedWhileOthersRun()
    {
        QFETCH(bool, usePidfds);
        model::SessionState session;
        std::atomic<int> gone{0};
        std::mutex mutex;
        std::vector<std::int64_t> ended;
        model::ClientWatchThread watch(
            session, [&gone] { ++gone; }, std::chrono::milliseconds(100), usePidfds,
            [&](std::int64_t pid) {
                std::lock_guard lock(mutex);
                ended.push_back(pid);
            });
        const auto endedSoFar = [&] {
            std::lock_guard lock(mutex);
            return ended;
        };

        Sleeper first;
        Sleeper second;
        QVERIFY(first.pid() > 0 && second.pid() > 0);
        session.registerClient(model::ClientKind::Demultiplexer, nullptr, first.pid());
        session.registerClient(model::ClientKind::Demultiplexer, nullptr, second.pid());
        watch.clientsChanged();
        const std::int64_t firstPid = first.pid();
        first.end();
        QTRY_COMPARE(endedSoFar(), std::vector<std::int64_t>{firstPid});
        QCOMPARE(gone.load(), 0);
    }

    void liveClientsDoNotWakeTheWatch()
    {
        model::SessionState session;
        model::ClientWatchThread watch(
            session, [] {}, std::chrono::milliseconds(100));
        session.registerClient(model::ClientKind::Demultiplexer, nullptr, getpid());
        watch.clientsChanged();
        QTRY_VERIFY(watch.wakeups() >= 1);
        const std::uint64_t settled = watch.wakeups();
        // Ten of the process table's intervals pass without a wake-up.
        QTest::qWait(1000);
        QCOMPARE(watch.wakeups(), settled);
    }
};

QTEST_GUILESS_MAIN(ClientWatchThreadTest)
#include "ClientWatchThreadTest.moc"
