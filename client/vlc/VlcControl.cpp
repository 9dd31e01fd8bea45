// The module's thread and VLC's callbacks: what plays reported, the input
// followed from one item to the next.

#include "vlc/VlcControl.h"

#include "vlc/VlcHeaders.h"
#include "vlc/VlcMovieReader.h"

namespace quor::vlc {

namespace {

// Ctrl+Shift+p, free in VLC's hotkeys and in its Qt interface's menus (which
// take Ctrl+p for the preferences). A key's code carries Shift as a modifier
// beside the letter, in either case as the window system gives it.
bool isPlaybackConfigurationKey(std::int64_t key)
{
    const std::int64_t modifiers = key & KEY_MODIFIER;
    const std::int64_t letter = key & ~static_cast<std::int64_t>(KEY_MODIFIER);
    return modifiers == (KEY_MODIFIER_CTRL | KEY_MODIFIER_SHIFT) && (letter == 'p' || letter == 'P');
}

} // namespace

struct VlcCallbacks {
    // The playlist's input-current: the input that now plays (none when
    // the playlist stops).
    static int currentInput(vlc_object_t*, const char*, vlc_value_t, vlc_value_t value, void* data)
    {
        static_cast<VlcControl*>(data)->switchInputLater(static_cast<input_thread_t*>(value.p_address));
        return VLC_SUCCESS;
    }

    // The input's intf-event; its many position and statistics events are
    // passed over at once.
    static int inputEvent(vlc_object_t*, const char*, vlc_value_t, vlc_value_t value, void* data)
    {
        switch (value.i_int) {
        case INPUT_EVENT_STATE:
        case INPUT_EVENT_DEAD:
        case INPUT_EVENT_TITLE:
        case INPUT_EVENT_ES:
        case INPUT_EVENT_LENGTH:
            static_cast<VlcControl*>(data)->post([](VlcControl::Pending& pending) { pending.changed = true; });
            break;
        default:
            break;
        }
        return VLC_SUCCESS;
    }

    static int key(vlc_object_t*, const char*, vlc_value_t, vlc_value_t value, void* data)
    {
        if (isPlaybackConfigurationKey(value.i_int)) {
            static_cast<VlcControl*>(data)->post([](VlcControl::Pending& pending) { pending.key = true; });
        }
        return VLC_SUCCESS;
    }
};

VlcControl::VlcControl(intf_thread_t* intf)
    : intf_(intf), playlist_(pl_Get(intf)),
      bridge_(bridge::PlayerCallbacks{
          [this](const std::string& line) { log(line); },
          [this] { post([](Pending& pending) { pending.wake = true; }); },
          [this](const bridge::Command& command) { apply(command); },
          [this](const bridge::DecoderValues& values) { applyPicture(values); },
      })
{
    var_AddCallback(playlist_, "input-current", VlcCallbacks::currentInput, this);
    var_AddCallback(intf_->obj.libvlc, "key-pressed", VlcCallbacks::key, this);
    // An input that played before the module was loaded.
    if (input_thread_t* input = playlist_CurrentInput(playlist_); input != nullptr) {
        switchInputLater(input);
        vlc_object_release(input);
    }
    thread_ = std::thread([this] { run(); });
}

VlcControl::~VlcControl()
{
    var_DelCallback(intf_->obj.libvlc, "key-pressed", VlcCallbacks::key, this);
    var_DelCallback(playlist_, "input-current", VlcCallbacks::currentInput, this);
    post([](Pending& pending) { pending.stop = true; });
    thread_.join();
    if (pending_.inputSwitched && pending_.input != nullptr) {
        vlc_object_release(pending_.input);
    }
}

void VlcControl::log(const std::string& line)
{
    msg_Err(intf_, "%s", line.c_str());
}

void VlcControl::post(void (*note)(Pending&))
{
    {
        const std::lock_guard lock(mutex_);
        note(pending_);
    }
    woken_.notify_one();
}

void VlcControl::switchInputLater(input_thread_t* input)
{
    if (input != nullptr) {
        vlc_object_hold(input);
    }
    input_thread_t* replaced = nullptr;
    {
        const std::lock_guard lock(mutex_);
        if (pending_.inputSwitched) {
            replaced = pending_.input;
        }
        pending_.inputSwitched = true;
        pending_.input = input;
    }
    woken_.notify_one();
    if (replaced != nullptr) {
        vlc_object_release(replaced);
    }
}

void VlcControl::run()
{
    // VLC plays meanwhile; what happens is noted for the loop below.
    if (!bridge_.start()) {
        // Out of the way for the rest of the run, as when no server could
        // be had at the start.
        std::unique_lock lock(mutex_);
        woken_.wait(lock, [this] { return pending_.stop; });
    }
    for (;;) {
        Pending now;
        {
            std::unique_lock lock(mutex_);
            woken_.wait(lock, [this] {
                return pending_.stop || pending_.inputSwitched || pending_.changed || pending_.key || pending_.wake;
            });
            now = pending_;
            pending_ = Pending{};
        }
        if (now.stop) {
            if (now.inputSwitched && now.input != nullptr) {
                vlc_object_release(now.input);
            }
            break;
        }
        if (now.inputSwitched) {
            switchInput(now.input);
        }
        if (now.inputSwitched || now.changed) {
            update();
        }
        if (now.key) {
            msg_Dbg(intf_, "playback configuration key: %s",
                    bridge_.showPlaybackConfiguration() ? "asked for the dialog" : "a dialog is open or no server");
        }
        if (now.wake) {
            bridge_.dispatch();
        }
    }
    // VLC quits: the clients are unregistered, nothing more is reported.
    detachInput();
    bridge_.shutdown();
}

void VlcControl::detachInput()
{
    if (input_ != nullptr) {
        var_DelCallback(input_, "intf-event", VlcCallbacks::inputEvent, this);
        vlc_object_release(input_);
        input_ = nullptr;
    }
}

void VlcControl::switchInput(input_thread_t* input)
{
    detachInput();
    input_ = input; // the hold taken by switchInputLater
    reported_ = false;
    reportedTitle_ = -1;
    bridge_.forgetMovie();
    if (input_ != nullptr) {
        var_AddCallback(input_, "intf-event", VlcCallbacks::inputEvent, this);
    } else {
        // Nothing plays: the stopped input's tracks leave the tray.
        disc_ = false;
        bridge_.reportIdle();
    }
}

void VlcControl::update()
{
    if (input_ == nullptr) {
        return;
    }
    const std::int64_t state = var_GetInteger(input_, "state");
    if (state == END_S || state == ERROR_S) {
        return;
    }
    if (!reported_) {
        // The streams are known once the input plays.
        if (state == PLAYING_S || state == PAUSE_S) {
            reportMovie();
        }
        return;
    }
    // A disc's titles each have tracks and chapters of their own; VLC tells
    // a title's change twice, the second report is passed over here.
    if (var_GetInteger(input_, "title") != reportedTitle_) {
        reportMovie();
        return;
    }
    reportTracks();
}

void VlcControl::reportMovie()
{
    reported_ = true;
    const VlcInput read = readVlcInput(input_);
    disc_ = read.disc;
    reportedTitle_ = read.playedTitle;
    bridge_.reportMovie(read.movie);
    msg_Dbg(intf_, "reported \"%s\": %zu audio and %zu subtitle tracks, %zu chapters, %zu menus%s",
            read.movie.title.c_str(), read.movie.tracks.audio.size(), read.movie.tracks.subtitles.size(),
            read.movie.chapters.size(), read.movie.menus.size(), bridge_.movieReported() ? "" : " (not complete)");
    reportedAudio_ = read.movie.tracks.currentAudio;
    reportedSubtitle_ = read.movie.tracks.currentSubtitle;
    reportedAudioCount_ = read.movie.tracks.audio.size();
    reportedSubtitleCount_ = read.movie.tracks.subtitles.size();
}

void VlcControl::reportTracks()
{
    if (!bridge_.movieReported()) {
        return;
    }
    const bridge::MovieTracks tracks = readVlcTracks(input_);
    // Tracks VLC added (a subtitle file dropped onto it) join those
    // reported, with the current track of each kind that grew.
    if (tracks.audio.size() != reportedAudioCount_ || tracks.subtitles.size() != reportedSubtitleCount_) {
        bridge_.reportTracks(tracks);
        reportedAudioCount_ = tracks.audio.size();
        reportedSubtitleCount_ = tracks.subtitles.size();
        reportedAudio_ = tracks.currentAudio;
        reportedSubtitle_ = tracks.currentSubtitle;
        return;
    }
    // The user's own switch, or VLC's for a command.
    if (tracks.currentAudio != reportedAudio_) {
        reportedAudio_ = tracks.currentAudio;
        bridge_.reportCurrentAudioTrack(tracks.currentAudio);
    }
    if (tracks.currentSubtitle != reportedSubtitle_) {
        reportedSubtitle_ = tracks.currentSubtitle;
        bridge_.reportCurrentSubtitleTrack(tracks.currentSubtitle);
    }
}

} // namespace quor::vlc
