/*
 * Looks languages up in one constant table and gives the settings manager's two-letter code or the
 * English name. Both public functions go through find(), which lowers the case and picks the
 * search by length: two characters are matched against the two-letter column after newer spellings
 * are replaced, and anything else is taken as a three-letter code. A code without a row gives a
 * null pointer, which the public functions turn into an empty string. The three-letter column must
 * stay sorted, since it is searched by halving.
 */
#include "bridge/LanguageCodes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quor::bridge {

namespace {

// One row per three-letter code, so a language with two such codes has two rows, as German has
// under deu and ger. Rows that share a two-letter code also share the name, so it does not matter
// which of them a two-letter search meets first.
struct Language {
    std::string_view threeLetters;
    std::string_view twoLetters;
    std::string_view name;
};

// ISO 639-2 codes, bibliographic and terminological forms both, sorted. The
// two-letter codes are those of the settings manager's language table, which
// keeps the older forms for Hebrew (iw), Indonesian (in), Yiddish (ji) and
// Javanese (jw).
constexpr std::array languages = std::to_array<Language>({
    {"aar", "aa", "Afar"},           {"abk", "ab", "Abkhazian"},   {"afr", "af", "Afrikaans"},
    {"alb", "sq", "Albanian"},       {"amh", "am", "Amharic"},     {"ara", "ar", "Arabic"},
    {"arm", "hy", "Armenian"},       {"asm", "as", "Assamese"},    {"aym", "ay", "Aymara"},
    {"aze", "az", "Azerbaijani"},    {"bak", "ba", "Bashkir"},     {"baq", "eu", "Basque"},
    {"bel", "be", "Belarusian"},     {"ben", "bn", "Bengali"},     {"bih", "bh", "Bihari"},
    {"bis", "bi", "Bislama"},        {"bod", "bo", "Tibetan"},     {"bre", "br", "Breton"},
    {"bul", "bg", "Bulgarian"},      {"bur", "my", "Burmese"},     {"cat", "ca", "Catalan"},
    {"ces", "cs", "Czech"},          {"chi", "zh", "Chinese"},     {"cos", "co", "Corsican"},
    {"cym", "cy", "Welsh"},          {"cze", "cs", "Czech"},       {"dan", "da", "Danish"},
    {"deu", "de", "German"},         {"dut", "nl", "Dutch"},       {"dzo", "dz", "Dzongkha"},
    {"ell", "el", "Greek"},          {"eng", "en", "English"},     {"epo", "eo", "Esperanto"},
    {"est", "et", "Estonian"},       {"eus", "eu", "Basque"},      {"fao", "fo", "Faroese"},
    {"fas", "fa", "Persian"},        {"fij", "fj", "Fijian"},      {"fin", "fi", "Finnish"},
    {"fra", "fr", "French"},         {"fre", "fr", "French"},      {"fry", "fy", "Frisian"},
    {"geo", "ka", "Georgian"},       {"ger", "de", "German"},      {"gla", "gd", "Scottish Gaelic"},
    {"gle", "ga", "Irish"},          {"glg", "gl", "Galician"},    {"gre", "el", "Greek"},
    {"grn", "gn", "Guarani"},        {"guj", "gu", "Gujarati"},    {"hau", "ha", "Hausa"},
    {"hbs", "sh", "Serbo-Croatian"}, {"heb", "iw", "Hebrew"},      {"hin", "hi", "Hindi"},
    {"hrv", "hr", "Croatian"},       {"hun", "hu", "Hungarian"},   {"hye", "hy", "Armenian"},
    {"ice", "is", "Icelandic"},      {"ile", "ie", "Interlingue"}, {"ina", "ia", "Interlingua"},
    {"ind", "in", "Indonesian"},     {"ipk", "ik", "Inupiaq"},     {"isl", "is", "Icelandic"},
    {"ita", "it", "Italian"},        {"jav", "jw", "Javanese"},    {"jpn", "ja", "Japanese"},
    {"kal", "kl", "Greenlandic"},    {"kan", "kn", "Kannada"},     {"kas", "ks", "Kashmiri"},
    {"kat", "ka", "Georgian"},       {"kaz", "kk", "Kazakh"},      {"khm", "km", "Khmer"},
    {"kin", "rw", "Kinyarwanda"},    {"kir", "ky", "Kyrgyz"},      {"kor", "ko", "Korean"},
    {"kur", "ku", "Kurdish"},        {"lao", "lo", "Lao"},         {"lat", "la", "Latin"},
    {"lav", "lv", "Latvian"},        {"lin", "ln", "Lingala"},     {"lit", "lt", "Lithuanian"},
    {"mac", "mk", "Macedonian"},     {"mal", "ml", "Malayalam"},   {"mao", "mi", "Maori"},
    {"mar", "mr", "Marathi"},        {"may", "ms", "Malay"},       {"mkd", "mk", "Macedonian"},
    {"mlg", "mg", "Malagasy"},       {"mlt", "mt", "Maltese"},     {"mol", "mo", "Moldavian"},
    {"mon", "mn", "Mongolian"},      {"mri", "mi", "Maori"},       {"msa", "ms", "Malay"},
    {"mya", "my", "Burmese"},        {"nau", "na", "Nauru"},       {"nep", "ne", "Nepali"},
    {"nld", "nl", "Dutch"},          {"nno", "no", "Norwegian"},   {"nob", "no", "Norwegian"},
    {"nor", "no", "Norwegian"},      {"oci", "oc", "Occitan"},     {"ori", "or", "Oriya"},
    {"orm", "om", "Oromo"},          {"pan", "pa", "Punjabi"},     {"per", "fa", "Persian"},
    {"pol", "pl", "Polish"},         {"por", "pt", "Portuguese"},  {"pus", "ps", "Pashto"},
    {"que", "qu", "Quechua"},        {"roh", "rm", "Romansh"},     {"ron", "ro", "Romanian"},
    {"rum", "ro", "Romanian"},       {"run", "rn", "Kirundi"},     {"rus", "ru", "Russian"},
    {"sag", "sg", "Sango"},          {"san", "sa", "Sanskrit"},    {"sin", "si", "Sinhala"},
    {"slk", "sk", "Slovak"},         {"slo", "sk", "Slovak"},      {"slv", "sl", "Slovenian"},
    {"smo", "sm", "Samoan"},         {"sna", "sn", "Shona"},       {"snd", "sd", "Sindhi"},
    {"som", "so", "Somali"},         {"sot", "st", "Sotho"},       {"spa", "es", "Spanish"},
    {"sqi", "sq", "Albanian"},       {"srp", "sr", "Serbian"},     {"ssw", "ss", "Swati"},
    {"sun", "su", "Sundanese"},      {"swa", "sw", "Swahili"},     {"swe", "sv", "Swedish"},
    {"tam", "ta", "Tamil"},          {"tat", "tt", "Tatar"},       {"tel", "te", "Telugu"},
    {"tgk", "tg", "Tajik"},          {"tgl", "tl", "Tagalog"},     {"tha", "th", "Thai"},
    {"tib", "bo", "Tibetan"},        {"tir", "ti", "Tigrinya"},    {"ton", "to", "Tonga"},
    {"tsn", "tn", "Tswana"},         {"tso", "ts", "Tsonga"},      {"tuk", "tk", "Turkmen"},
    {"tur", "tr", "Turkish"},        {"twi", "tw", "Twi"},         {"ukr", "uk", "Ukrainian"},
    {"urd", "ur", "Urdu"},           {"uzb", "uz", "Uzbek"},       {"vie", "vi", "Vietnamese"},
    {"vol", "vo", "Volapuk"},        {"wel", "cy", "Welsh"},       {"wol", "wo", "Wolof"},
    {"xho", "xh", "Xhosa"},          {"yid", "ji", "Yiddish"},     {"yor", "yo", "Yoruba"},
    {"zho", "zh", "Chinese"},        {"zul", "zu", "Zulu"},
});

// Newer two-letter codes that the settings manager's table spells the old way.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> renamed = {{
    {"he", "iw"},
    {"id", "in"},
    {"jv", "jw"},
    {"yi", "ji"},
}};

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a non-ASCII byte in a plain char may be.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Returns a pointer into the constant table, which stays valid for the whole run, or null when no
// row fits. For example, "HE" becomes "he", then "iw", and finds the Hebrew row, while "GER"
// becomes "ger" and finds German by the three-letter search.
const Language* find(std::string_view code)
{
    std::string key = lowered(code);
    if (key.size() == 2) {
        // The loop runs on after a hit, which does no harm because no older spelling is also
        // listed as a newer one; an added pair must keep that so.
        for (const auto& [newer, older] : renamed) {
            if (key == newer) {
                key = older;
            }
        }
        // Rows are ordered by three-letter code, which leaves the two-letter column unordered (aa,
        // ab, af, sq), so this search goes row by row. The first match wins: "no" meets nno before
        // nob and nor.
        const auto match = std::find_if(languages.begin(), languages.end(),
                                        [&key](const Language& language) { return language.twoLetters == key; });
        return match != languages.end() ? &*match : nullptr;
    }
    // Finds the first row that is not less than the key. A row added out of order could make this
    // miss codes that are in the table.
    const auto match = std::lower_bound(
        languages.begin(), languages.end(), key,
        [](const Language& language, const std::string& wanted) { return language.threeLetters < wanted; });
    // lower_bound only gives the place where the key would stand, so the row has to be compared:
    // "und" lands on urd, "english" on epo and an empty code on aar, and these give null. A key
    // beyond zul lands on the end, which must not be dereferenced.
    return match != languages.end() && match->threeLetters == key ? &*match : nullptr;
}

} // namespace

// The answer has the table's spelling, not the caller's: "heb", "he" and "iw" all give "iw".
std::string twoLetterLanguage(std::string_view code)
{
    const Language* language = find(code);
    return language != nullptr ? std::string(language->twoLetters) : std::string();
}

std::string languageName(std::string_view code)
{
    const Language* language = find(code);
    return language != nullptr ? std::string(language->name) : std::string();
}

} // namespace quor::bridge
