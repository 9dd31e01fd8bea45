#include "bridge/TrackTitleFlags.h"

#include "model/TrackFlags.h"

#include <array>
#include <string>
#include <vector>

namespace quor::bridge {

namespace {

struct TitleWords {
    std::string_view words; // one word or several, lower case, separated by one space
    std::uint32_t flag;
};

// Keep README.md's list in step.
constexpr std::array kTitleWords{
    TitleWords{"sdh", model::TrackFlag::HearingImpaired},
    TitleWords{"cc", model::TrackFlag::HearingImpaired},
    TitleWords{"closed captions", model::TrackFlag::HearingImpaired},
    TitleWords{"closed captioned", model::TrackFlag::HearingImpaired},
    TitleWords{"hearing impaired", model::TrackFlag::HearingImpaired},
    TitleWords{"hard of hearing", model::TrackFlag::HearingImpaired},
    TitleWords{"deaf", model::TrackFlag::HearingImpaired},
    TitleWords{"audio description", model::TrackFlag::AudioDescription},
    TitleWords{"description", model::TrackFlag::AudioDescription},
    TitleWords{"descriptive", model::TrackFlag::AudioDescription},
    TitleWords{"described", model::TrackFlag::AudioDescription},
    TitleWords{"visually impaired", model::TrackFlag::AudioDescription},
    TitleWords{"commentary", model::TrackFlag::Commentary},
    TitleWords{"commentaries", model::TrackFlag::Commentary},
};

// The title's words: runs of ASCII letters and digits, lower-cased. Any other
// byte (a space, a hyphen, an apostrophe, a bracket, a byte of a non-ASCII
// letter) ends a word, so "hearing-impaired" is two words and "Sdh2" one.
std::vector<std::string> wordsOf(std::string_view title)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : title) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool capital = c >= 'A' && c <= 'Z';
        if (letter || capital) {
            word += capital ? static_cast<char>(c - 'A' + 'a') : c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// True when `phrase` (words separated by single spaces) is found as
// consecutive words of `words` starting at `start`.
bool phraseAt(const std::vector<std::string>& words, std::size_t start, std::string_view phrase)
{
    std::size_t at = start;
    while (!phrase.empty()) {
        const std::size_t space = phrase.find(' ');
        const std::string_view word = phrase.substr(0, space);
        if (at >= words.size() || words[at] != word) {
            return false;
        }
        ++at;
        phrase = space == std::string_view::npos ? std::string_view() : phrase.substr(space + 1);
    }
    return true;
}

} // namespace

std::uint32_t titleFlags(std::string_view title)
{
    const std::vector<std::string> words = wordsOf(title);
    std::uint32_t flags = 0;
    for (std::size_t start = 0; start < words.size(); ++start) {
        for (const TitleWords& entry : kTitleWords) {
            if (phraseAt(words, start, entry.words)) {
                flags |= entry.flag;
            }
        }
    }
    return flags;
}

std::uint32_t trackFlags(bool isDefault, bool isForced, std::string_view title)
{
    return (isDefault ? model::TrackFlag::Default : 0u) | (isForced ? model::TrackFlag::Forced : 0u) |
           titleFlags(title);
}

} // namespace quor::bridge
