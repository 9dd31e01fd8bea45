#pragma once

#include <cstdint>

namespace quor::model {

// Which entry of a track submenu ("Off", a separator, one entry per track in
// report order, a separator, the settings entry) carries the check mark: none,
// "Off", or the track at a list position (from 0, the track's place in the
// session list and the parameter of its entry). Plain C++, so that a client
// outside the settings manager (the mpv plug-in) names it the same way.
//
// The client interface numbers it otherwise (SetCurrentAudioTrack,
// SetCurrentSubtitleTrack): 1 for the first track reported, 2 for the
// second, ..., -1 for "Off", and 0 for none (it falls on the separator). The
// conversion is made here and only where a position crosses the interface.
class TrackMark {
public:
    constexpr TrackMark() = default; // none

    static constexpr TrackMark none() { return {}; }
    static constexpr TrackMark off() { return TrackMark(offValue); }
    // A negative position is no track: none.
    static constexpr TrackMark track(std::int64_t listPosition)
    {
        return listPosition >= 0 ? TrackMark(listPosition) : none();
    }
    // The client's position; anything below -1 is none. A position past the
    // tracks names a track that is not there, which marks nothing.
    static constexpr TrackMark fromClientPosition(std::int32_t position)
    {
        return position == -1 ? off() : track(static_cast<std::int64_t>(position) - 1);
    }

    constexpr bool isNone() const { return value_ == noneValue; }
    constexpr bool isOff() const { return value_ == offValue; }
    // The track's list position, -1 when the mark is on no track.
    constexpr std::int64_t listPosition() const { return value_ >= 0 ? value_ : -1; }
    // The position the client interface takes for it.
    constexpr std::int32_t clientPosition() const
    {
        if (isOff()) {
            return -1;
        }
        return isNone() || value_ >= INT32_MAX ? 0 : static_cast<std::int32_t>(value_ + 1);
    }

    friend constexpr bool operator==(TrackMark, TrackMark) = default;

private:
    static constexpr std::int64_t noneValue = -2;
    static constexpr std::int64_t offValue = -1;
    explicit constexpr TrackMark(std::int64_t value) : value_(value) {}

    std::int64_t value_ = noneValue;
};

} // namespace quor::model
