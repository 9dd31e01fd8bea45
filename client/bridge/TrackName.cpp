/*
 * A title is returned as it is; otherwise the language's name, or the number, gets the codec and
 * channel count appended.
 */
#include "bridge/TrackName.h"

#include "bridge/LanguageCodes.h"

namespace quor::bridge {

std::string trackName(const std::string& title, const std::string& language, const std::string& codec,
                      std::int64_t channels, std::int64_t number)
{
    if (!title.empty()) {
        return title;
    }
    std::string name = languageName(language);
    // Number 2 with "ac3" and 6 channels gives "Track 2, ac3, 6 channels".
    if (name.empty()) {
        name = "Track " + std::to_string(number);
    }
    if (!codec.empty()) {
        name += ", " + codec;
    }
    if (channels > 0) {
        name += ", " + std::to_string(channels) + (channels == 1 ? " channel" : " channels");
    }
    return name;
}

} // namespace quor::bridge
