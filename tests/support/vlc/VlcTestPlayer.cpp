// quor-test-vlc: VLC 3.0 as `cvlc` starts it, for the tests and the
// demonstration, on libvlc. The `vlc` program refuses to run as root (the
// tests run as root under CI); libvlc does not, and loads the same libvlccore
// and the same modules, so VLC runs alike for root and for an ordinary user.
//
//   quor-test-vlc [VLC OPTION…] [MRL…]
//
// Everything is given to libvlc as to `vlc`: the options (`-I dummy`,
// `--extraintf=quor:oldrc`, `--rc-unix=SOCKET`, …) and the playlist's items.
// It starts the hotkeys interface (what turns key presses and oldrc's `key`
// into actions, such as the DVD navigation) and the main interface (`-I`),
// plays the playlist, and ends when an interface asks VLC to quit (oldrc's
// `quit`, the Qt window closed) or at SIGINT, SIGTERM or SIGHUP.
#include <vlc/vlc.h>

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <vector>

namespace {

pthread_t mainThread;

void wakeMainThread(void*)
{
    pthread_kill(mainThread, SIGTERM);
}

} // namespace

int main(int argc, char** argv)
{
    // Blocked before libvlc starts any thread, so that every VLC thread
    // inherits the mask and only sigwait() below takes these signals.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaddset(&signals, signal);
    }
    sigset_t blocked = signals;
    sigaddset(&blocked, SIGCHLD);
    pthread_sigmask(SIG_SETMASK, &blocked, nullptr);
    mainThread = pthread_self();

    // As the `vlc` program does: the user's vlcrc (in the tests a private
    // HOME's, that is none) counts.
    std::vector<const char*> arguments{"--no-ignore-config"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    libvlc_instance_t* vlc = libvlc_new(int(arguments.size()), arguments.data());
    if (vlc == nullptr) {
        std::fputs("quor-test-vlc: libvlc did not start\n", stderr);
        return 1;
    }
    libvlc_set_exit_handler(vlc, wakeMainThread, nullptr);
    libvlc_set_app_id(vlc, "org.VideoLAN.VLC", "3.0", "vlc");
    libvlc_add_intf(vlc, "hotkeys,none");
    if (libvlc_add_intf(vlc, nullptr) != 0) {
        std::fputs("quor-test-vlc: the main interface did not start\n", stderr);
        libvlc_release(vlc);
        return 1;
    }
    // The playlist, which VLC's interfaces follow (a libvlc media player of
    // its own would play beside it, unseen by them). Deprecated for
    // applications, it is what the `vlc` program calls.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    libvlc_playlist_play(vlc, -1, 0, nullptr);
#pragma GCC diagnostic pop

    // Qt catches SIGCHLD through a handler; unblocked once the threads exist.
    pthread_sigmask(SIG_SETMASK, &signals, nullptr);
    int signal = 0;
    sigwait(&signals, &signal);
    libvlc_release(vlc);
    return 0;
}
