#pragma once

#include <cstdint>
#include <string_view>

namespace quor::bridge {

// The flags of the settings manager's second interface that a track's title
// tells (mpv has no field for them): hearing-impaired, audio description and
// commentary, each when the title holds one of its words as whole words, in
// any case ("English SDH", "Director's Commentary", "Audio-Description").
// The words are listed in README.md.
std::uint32_t titleFlags(std::string_view title);

// All the flags of a track: mpv's `default` and `forced` fields and those of
// its title.
std::uint32_t trackFlags(bool isDefault, bool isForced, std::string_view title);

} // namespace quor::bridge
