#pragma once

#include <cstdint>
#include <string>

namespace quor::bridge {

// A track's readable name: its title, else the language's English name, the
// codec and the channel count ("German, ac3, 6 channels"), else
// "Track <number>" with what is known. `language` is a code such as the
// player has it (languageName() reads it); `channels` 0 when unknown.
std::string trackName(const std::string& title, const std::string& language, const std::string& codec,
                      std::int64_t channels, std::int64_t number);

} // namespace quor::bridge
