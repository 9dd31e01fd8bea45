#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor::vlc {

// One category of an input item's information, as VLC keeps it: a name
// ("Stream 2") and its lines ("Original ID" = "48512", "Language" = …).
struct InfoCategory {
    std::string name;
    std::vector<std::pair<std::string, std::string>> lines;
};

// The names VLC gives a stream's category and its original id line, in the
// language VLC runs in ("Stream %d" and "Original ID" untranslated).
struct StreamInfoNames {
    std::string streamFormat = "Stream %d";
    std::string originalId = "Original ID";
};

// VLC numbers the streams of an input in the order they appear (the
// "Stream N" categories, and the ids of the input item's es[] formats), while
// a track's `audio-es` / `spu-es` value is the id the file gives it (a DVD's
// 48512 for its first AC-3 track) when the stream's category has an
// "Original ID" line, else the stream number itself. Answers each track id
// with its stream number. A category whose name or id does not parse is
// left out.
std::map<int, int> streamNumbers(const std::vector<InfoCategory>& categories, const StreamInfoNames& names);

} // namespace quor::vlc
