/*
 * Carries a signal out of its handler through a pipe to a reader thread, which posts a queued call
 * to the receiver. The handler finds the pipe through a file-level descriptor, where -1 means that
 * no notifier owns one.
 */
#include "quorctl/InterruptNotifier.h"

#include <QMetaObject>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quor::quorctl {

namespace {

volatile sig_atomic_t g_writeEnd = -1;

extern "C" void onInterruptSignal(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    if (g_writeEnd >= 0) {
        [[maybe_unused]] const ssize_t written = write(g_writeEnd, &byte, 1);
    }
    // write() may change errno, which the interrupted code could be about to read.
    errno = savedErrno;
}

bool installHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(signalNumber, &action, nullptr) == 0;
}

} // namespace

InterruptNotifier::InterruptNotifier(QObject* receiver, std::function<void()> interrupted)
{
    int ends[2];
    // After this early return readEnd_ stays -1, so the destructor leaves another notifier's pipe
    // and handlers alone.
    if (g_writeEnd >= 0 || pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    readEnd_ = ends[0];
    g_writeEnd = ends[1];
    reader_ = std::thread([readEnd = readEnd_, receiver, interrupted = std::move(interrupted)] {
        char byte = 0;
        for (;;) {
            const ssize_t got = read(readEnd, &byte, 1);
            if (got == 1) {
                QMetaObject::invokeMethod(receiver, interrupted, Qt::QueuedConnection);
            } else if (got == 0 || errno != EINTR) {
                return; // the write end was closed
            }
        }
    });
    active_ = installHandler(SIGINT, onInterruptSignal) && installHandler(SIGTERM, onInterruptSignal);
}

InterruptNotifier::~InterruptNotifier()
{
    if (readEnd_ < 0) {
        return;
    }
    // Order matters: restore the handlers, close the write end so that the blocked read returns 0,
    // join, then close the descriptor the reader used.
    installHandler(SIGINT, SIG_DFL);
    installHandler(SIGTERM, SIG_DFL);
    const int writeEnd = g_writeEnd;
    g_writeEnd = -1;
    close(writeEnd);
    reader_.join();
    close(readEnd_);
}

} // namespace quor::quorctl
