#pragma once

#include <string>
#include <string_view>

namespace quor::bridge {

// The two-letter code, in lower case as the settings manager's language table
// spells it, of an ISO 639-2 code such as mpv reports ("eng", "ger" or "deu",
// "jpn"); a two-letter code is checked and passed on. Empty for codes the
// table does not know ("und", "mul", "", "english").
std::string twoLetterLanguage(std::string_view code);

// The language's English name for a track's readable name, empty when unknown.
std::string languageName(std::string_view code);

} // namespace quor::bridge
