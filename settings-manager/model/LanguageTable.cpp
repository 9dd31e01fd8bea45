/*
 * Turns a stored language position into its two-letter code or English name, and separately holds
 * the code of the program's own interface language. The lookups check the position before they
 * touch the constant table, and name() goes through sourceName(), so an out-of-range position ends
 * in an empty text whichever one is asked. The interface language lives in one function-local
 * variable that interfaceLanguage() copies out and setInterfaceLanguage() overwrites. The two
 * parts share no data: the interface code is not looked up in the table.
 */
#include "model/LanguageTable.h"

#include <QtGlobal>

#include <array>

namespace quor::model {
namespace {

// One row of the table. Both members point to string literals, which last as long as the program,
// so nothing frees them and a pointer handed out by sourceName() stays valid.
struct Language {
    // Upper case, unlike the interface code, which starts as "en": a comparison between the two
    // has to ignore case.
    const char* code;
    // The untranslated English text. Qt finds a translation by this exact text within its context,
    // so rewording a name here detaches it from the translations already made for it.
    const char* name;
};

// A row's position is its index: "AA" is 0, "DE" 21, "EN" 24 and "ZU" 135. A row inserted before
// "EN" would make a stored 24 mean Greek. The size comes from LanguageTable::count, so a row too
// many does not compile, but a row too few would leave null pointers at the end without an error;
// change the rows and the count together. QT_TRANSLATE_NOOP only marks a literal for Qt's
// translation tools and leaves it unchanged at run time.
constexpr std::array<Language, LanguageTable::count> languages = {{
    {"AA", QT_TRANSLATE_NOOP("SettingsImpl", "Afar")},
    {"AB", QT_TRANSLATE_NOOP("SettingsImpl", "Abkhazian")},
    {"AF", QT_TRANSLATE_NOOP("SettingsImpl", "Afrikaans")},
    {"AM", QT_TRANSLATE_NOOP("SettingsImpl", "Amharic")},
    {"AR", QT_TRANSLATE_NOOP("SettingsImpl", "Arabic")},
    {"AS", QT_TRANSLATE_NOOP("SettingsImpl", "Assamese")},
    {"AY", QT_TRANSLATE_NOOP("SettingsImpl", "Aymara")},
    {"AZ", QT_TRANSLATE_NOOP("SettingsImpl", "Azerbaijani")},
    {"BA", QT_TRANSLATE_NOOP("SettingsImpl", "Bashkir")},
    {"BE", QT_TRANSLATE_NOOP("SettingsImpl", "Byelorussian")},
    {"BG", QT_TRANSLATE_NOOP("SettingsImpl", "Bulgarian")},
    {"BH", QT_TRANSLATE_NOOP("SettingsImpl", "Bihari")},
    {"BI", QT_TRANSLATE_NOOP("SettingsImpl", "Bislama")},
    {"BN", QT_TRANSLATE_NOOP("SettingsImpl", "Bengali Bangla")},
    {"BO", QT_TRANSLATE_NOOP("SettingsImpl", "Tibetan")},
    {"BR", QT_TRANSLATE_NOOP("SettingsImpl", "Breton")},
    {"CA", QT_TRANSLATE_NOOP("SettingsImpl", "Catalan")},
    {"CO", QT_TRANSLATE_NOOP("SettingsImpl", "Corsican")},
    {"CS", QT_TRANSLATE_NOOP("SettingsImpl", "Czech")},
    {"CY", QT_TRANSLATE_NOOP("SettingsImpl", "Welsh")},
    {"DA", QT_TRANSLATE_NOOP("SettingsImpl", "Danish")},
    {"DE", QT_TRANSLATE_NOOP("SettingsImpl", "German")},
    {"DZ", QT_TRANSLATE_NOOP("SettingsImpl", "Bhutani")},
    {"EL", QT_TRANSLATE_NOOP("SettingsImpl", "Greek")},
    {"EN", QT_TRANSLATE_NOOP("SettingsImpl", "English American")},
    {"EO", QT_TRANSLATE_NOOP("SettingsImpl", "Esperanto")},
    {"ES", QT_TRANSLATE_NOOP("SettingsImpl", "Spanish")},
    {"ET", QT_TRANSLATE_NOOP("SettingsImpl", "Estonian")},
    {"EU", QT_TRANSLATE_NOOP("SettingsImpl", "Basque")},
    {"FA", QT_TRANSLATE_NOOP("SettingsImpl", "Persian")},
    {"FI", QT_TRANSLATE_NOOP("SettingsImpl", "Finnish")},
    {"FJ", QT_TRANSLATE_NOOP("SettingsImpl", "Fiji")},
    {"FO", QT_TRANSLATE_NOOP("SettingsImpl", "Faeroese")},
    {"FR", QT_TRANSLATE_NOOP("SettingsImpl", "French")},
    {"FY", QT_TRANSLATE_NOOP("SettingsImpl", "Frisian")},
    {"GA", QT_TRANSLATE_NOOP("SettingsImpl", "Irish")},
    {"GD", QT_TRANSLATE_NOOP("SettingsImpl", "Gaelic Scots Gaelic")},
    {"GL", QT_TRANSLATE_NOOP("SettingsImpl", "Galician")},
    {"GN", QT_TRANSLATE_NOOP("SettingsImpl", "Guarani")},
    {"GU", QT_TRANSLATE_NOOP("SettingsImpl", "Gujarati")},
    {"HA", QT_TRANSLATE_NOOP("SettingsImpl", "Hausa")},
    {"HI", QT_TRANSLATE_NOOP("SettingsImpl", "Hindi")},
    {"HR", QT_TRANSLATE_NOOP("SettingsImpl", "Croatian")},
    {"HU", QT_TRANSLATE_NOOP("SettingsImpl", "Hungarian")},
    {"HY", QT_TRANSLATE_NOOP("SettingsImpl", "Armenian")},
    {"IA", QT_TRANSLATE_NOOP("SettingsImpl", "Interlingua")},
    {"IE", QT_TRANSLATE_NOOP("SettingsImpl", "Interlingue")},
    {"IK", QT_TRANSLATE_NOOP("SettingsImpl", "Inupiak")},
    {"IN", QT_TRANSLATE_NOOP("SettingsImpl", "Indonesian")},
    {"IS", QT_TRANSLATE_NOOP("SettingsImpl", "Icelandic")},
    {"IT", QT_TRANSLATE_NOOP("SettingsImpl", "Italian")},
    {"IW", QT_TRANSLATE_NOOP("SettingsImpl", "Hebrew")},
    {"JA", QT_TRANSLATE_NOOP("SettingsImpl", "Japanese")},
    {"JI", QT_TRANSLATE_NOOP("SettingsImpl", "Yiddish")},
    {"JW", QT_TRANSLATE_NOOP("SettingsImpl", "Javanese")},
    {"KA", QT_TRANSLATE_NOOP("SettingsImpl", "Georgian")},
    {"KK", QT_TRANSLATE_NOOP("SettingsImpl", "Kazakh")},
    {"KL", QT_TRANSLATE_NOOP("SettingsImpl", "Greenlandic")},
    {"KM", QT_TRANSLATE_NOOP("SettingsImpl", "Cambodian")},
    {"KN", QT_TRANSLATE_NOOP("SettingsImpl", "Kannada")},
    {"KO", QT_TRANSLATE_NOOP("SettingsImpl", "Korean")},
    {"KS", QT_TRANSLATE_NOOP("SettingsImpl", "Kashmiri")},
    {"KU", QT_TRANSLATE_NOOP("SettingsImpl", "Kurdish")},
    {"KY", QT_TRANSLATE_NOOP("SettingsImpl", "Kirghiz")},
    {"LA", QT_TRANSLATE_NOOP("SettingsImpl", "Latin")},
    {"LN", QT_TRANSLATE_NOOP("SettingsImpl", "Lingala")},
    {"LO", QT_TRANSLATE_NOOP("SettingsImpl", "Laothian")},
    {"LT", QT_TRANSLATE_NOOP("SettingsImpl", "Lithuanian")},
    {"LV", QT_TRANSLATE_NOOP("SettingsImpl", "Latvian Lettish")},
    {"MG", QT_TRANSLATE_NOOP("SettingsImpl", "Malagasy")},
    {"MI", QT_TRANSLATE_NOOP("SettingsImpl", "Maori")},
    {"MK", QT_TRANSLATE_NOOP("SettingsImpl", "Macedonian")},
    {"ML", QT_TRANSLATE_NOOP("SettingsImpl", "Malayalam")},
    {"MN", QT_TRANSLATE_NOOP("SettingsImpl", "Mongolian")},
    {"MO", QT_TRANSLATE_NOOP("SettingsImpl", "Moldavian")},
    {"MR", QT_TRANSLATE_NOOP("SettingsImpl", "Marathi")},
    {"MS", QT_TRANSLATE_NOOP("SettingsImpl", "Malay")},
    {"MT", QT_TRANSLATE_NOOP("SettingsImpl", "Maltese")},
    {"MY", QT_TRANSLATE_NOOP("SettingsImpl", "Burmese")},
    {"NA", QT_TRANSLATE_NOOP("SettingsImpl", "Nauru")},
    {"NE", QT_TRANSLATE_NOOP("SettingsImpl", "Nepali")},
    {"NL", QT_TRANSLATE_NOOP("SettingsImpl", "Dutch")},
    {"NO", QT_TRANSLATE_NOOP("SettingsImpl", "Norwegian")},
    {"OC", QT_TRANSLATE_NOOP("SettingsImpl", "Occitan")},
    {"OM", QT_TRANSLATE_NOOP("SettingsImpl", "Oromo Afan")},
    {"OR", QT_TRANSLATE_NOOP("SettingsImpl", "Oriya")},
    {"PA", QT_TRANSLATE_NOOP("SettingsImpl", "Punjabi")},
    {"PL", QT_TRANSLATE_NOOP("SettingsImpl", "Polish")},
    {"PS", QT_TRANSLATE_NOOP("SettingsImpl", "Pashto Pushto")},
    {"PT", QT_TRANSLATE_NOOP("SettingsImpl", "Portuguese")},
    {"QU", QT_TRANSLATE_NOOP("SettingsImpl", "Quechua")},
    {"RM", QT_TRANSLATE_NOOP("SettingsImpl", "Rhaeto-Romance")},
    {"RN", QT_TRANSLATE_NOOP("SettingsImpl", "Kirundi")},
    {"RO", QT_TRANSLATE_NOOP("SettingsImpl", "Romanian")},
    {"RU", QT_TRANSLATE_NOOP("SettingsImpl", "Russian")},
    {"RW", QT_TRANSLATE_NOOP("SettingsImpl", "Kinyarwanda")},
    {"SA", QT_TRANSLATE_NOOP("SettingsImpl", "Sanskrit")},
    {"SD", QT_TRANSLATE_NOOP("SettingsImpl", "Sindhi")},
    {"SG", QT_TRANSLATE_NOOP("SettingsImpl", "Sangro")},
    {"SH", QT_TRANSLATE_NOOP("SettingsImpl", "Serbo-Croatian")},
    {"SI", QT_TRANSLATE_NOOP("SettingsImpl", "Singhalese")},
    {"SK", QT_TRANSLATE_NOOP("SettingsImpl", "Slovak")},
    {"SL", QT_TRANSLATE_NOOP("SettingsImpl", "Slovenian")},
    {"SM", QT_TRANSLATE_NOOP("SettingsImpl", "Samoan")},
    {"SN", QT_TRANSLATE_NOOP("SettingsImpl", "Shona")},
    {"SO", QT_TRANSLATE_NOOP("SettingsImpl", "Somali")},
    {"SQ", QT_TRANSLATE_NOOP("SettingsImpl", "Albanian")},
    {"SR", QT_TRANSLATE_NOOP("SettingsImpl", "Serbian")},
    {"SS", QT_TRANSLATE_NOOP("SettingsImpl", "Siswati")},
    {"ST", QT_TRANSLATE_NOOP("SettingsImpl", "Sesotho")},
    {"SU", QT_TRANSLATE_NOOP("SettingsImpl", "Sudanese")},
    {"SV", QT_TRANSLATE_NOOP("SettingsImpl", "Swedish")},
    {"SW", QT_TRANSLATE_NOOP("SettingsImpl", "Swahili")},
    {"TA", QT_TRANSLATE_NOOP("SettingsImpl", "Tamil")},
    {"TE", QT_TRANSLATE_NOOP("SettingsImpl", "Tegulu")},
    {"TG", QT_TRANSLATE_NOOP("SettingsImpl", "Tajik")},
    {"TH", QT_TRANSLATE_NOOP("SettingsImpl", "Thai")},
    {"TI", QT_TRANSLATE_NOOP("SettingsImpl", "Tigrinya")},
    {"TK", QT_TRANSLATE_NOOP("SettingsImpl", "Turkmen")},
    {"TL", QT_TRANSLATE_NOOP("SettingsImpl", "Tagalog")},
    {"TN", QT_TRANSLATE_NOOP("SettingsImpl", "Setswana")},
    {"TO", QT_TRANSLATE_NOOP("SettingsImpl", "Tonga")},
    {"TR", QT_TRANSLATE_NOOP("SettingsImpl", "Turkish")},
    {"TS", QT_TRANSLATE_NOOP("SettingsImpl", "Tsonga")},
    {"TT", QT_TRANSLATE_NOOP("SettingsImpl", "Tatar")},
    {"TW", QT_TRANSLATE_NOOP("SettingsImpl", "Twi")},
    {"UK", QT_TRANSLATE_NOOP("SettingsImpl", "Ukrainian")},
    {"UR", QT_TRANSLATE_NOOP("SettingsImpl", "Urdu")},
    {"UZ", QT_TRANSLATE_NOOP("SettingsImpl", "Uzbek")},
    {"VI", QT_TRANSLATE_NOOP("SettingsImpl", "Vietnamese")},
    {"VO", QT_TRANSLATE_NOOP("SettingsImpl", "Volapuk")},
    {"WO", QT_TRANSLATE_NOOP("SettingsImpl", "Wolof")},
    {"XH", QT_TRANSLATE_NOOP("SettingsImpl", "Xhosa")},
    {"YO", QT_TRANSLATE_NOOP("SettingsImpl", "Yoruba")},
    {"ZH", QT_TRANSLATE_NOOP("SettingsImpl", "Chinese")},
    {"ZU", QT_TRANSLATE_NOOP("SettingsImpl", "Zulu")},
}};

// Gives out a reference to the one stored code, so the getter and the setter below work on the
// same object.
QByteArray& interfaceLanguageCode()
{
    // Built on the first call, so it is ready even when another static object's constructor asks
    // for it. The language guards only this construction against concurrent threads; later reads
    // and writes take no lock, so a write must not overlap with any other access.
    static QByteArray code("en");
    return code;
}

} // namespace

QString LanguageTable::code(int index)
{
    // The range check has to come first: operator[] does not check its argument, and the cast
    // would turn -1 into a huge position. Positions 0 to 135 pass, while -1 and 136 give the empty
    // text.
    return isValidIndex(index) ? QString::fromLatin1(languages[static_cast<std::size_t>(index)].code) : QString();
}

QString LanguageTable::name(int index)
{
    // Needs no range check of its own, since sourceName() answers an invalid index with a literal
    // that converts like any other. The result is still English; translating it is left to the
    // caller.
    return QString::fromLatin1(sourceName(index));
}

// Gives the raw literal because Qt's translate functions take the source text as a char pointer.
// The caller must not free it.
const char* LanguageTable::sourceName(int index)
{
    // An invalid index gives a pointer to a literal, not a null pointer, so callers can pass the
    // result on without a check.
    return isValidIndex(index) ? languages[static_cast<std::size_t>(index)].name : "";
}

// Returns a copy, so a later setInterfaceLanguage() does not change a value the caller already
// holds.
QByteArray interfaceLanguage()
{
    return interfaceLanguageCode();
}

// Stores the code as given, without checking it or changing its case, so the caller has to pass a
// usable one; installedInterfaceLanguage() does such filtering. Nobody is notified: only later
// calls of interfaceLanguage() see the new value.
void setInterfaceLanguage(const QByteArray& code)
{
    interfaceLanguageCode() = code;
}

} // namespace quor::model
