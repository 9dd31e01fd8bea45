/*
 * Translates the short codes in movie metadata through fixed tables. Type and genre share two
 * helpers: one scans a table for a code's name, the other lists a table's names in row order, and
 * both yield nothing unless the language passes the same English test. Certification codes take a
 * separate path that ignores the language and compares the whole code.
 */
#include "video-info/MovieCodes.h"

#include <array>
#include <span>

namespace quor::videoinfo {

namespace {

struct CodeName {
    const char* code;
    const char* name;
};

// Row codes must be exactly two characters, because lookUp cuts the searched code to two before
// comparing. Row order is also the order typeNames returns.
constexpr std::array<CodeName, 7> types{{
    {"CO", "Commercial"},
    {"HV", "Home Video"},
    {"MO", "Movie"},
    {"MT", "Movie Trailer"},
    {"MV", "Music Video"},
    {"TS", "Television Show"},
    {"VC", "Video Clip"},
}};

// "TH" stands twice: a lookup finds "Thriller", the list offers both.
constexpr std::array<CodeName, 27> genres{{
    {"OT", "Other"},  {"AC", "Action"},          {"AX", "Adult"},     {"AD", "Adventure"}, {"AN", "Animation"},
    {"AM", "Anime"},  {"CL", "Classics"},        {"CO", "Comedy"},    {"CR", "Crime"},     {"DO", "Documentary"},
    {"DR", "Drama"},  {"FM", "Family"},          {"FA", "Fantasy"},   {"FN", "Film-Noir"}, {"FO", "Food"},
    {"HO", "Horror"}, {"MU", "Music & Musical"}, {"MY", "Mystery"},   {"NW", "News"},      {"RO", "Romance"},
    {"SF", "Sci-Fi"}, {"SH", "Short"},           {"TS", "Talk Show"}, {"TH", "Thriller"},  {"TH", "Travel"},
    {"WA", "War"},    {"WE", "Western"},
}};

// Only the first two characters count, so "en-US" and "EN" pass while "e" and the empty text fail.
bool english(const QString& language)
{
    return language.left(2).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0;
}

QString lookUp(std::span<const CodeName> table, const QString& code, const QString& language)
{
    if (!english(language))
        return {};
    // A longer code still matches by its start: "MOV" becomes "MO" and gives "Movie". A single "M"
    // stays "M" and matches no row.
    const QString prefix = code.left(2);
    for (const CodeName& row : table) {
        if (prefix == QLatin1String(row.code))
            return QString::fromLatin1(row.name);
    }
    return {};
}

// Repeated codes are kept, so genreNames returns 27 entries, "Thriller" and "Travel" among them.
QStringList names(std::span<const CodeName> table, const QString& language)
{
    QStringList list;
    if (english(language)) {
        for (const CodeName& row : table)
            list << QString::fromLatin1(row.name);
    }
    return list;
}

} // namespace

QString typeName(const QString& code, const QString& language)
{
    return lookUp(types, code, language);
}

QString genreName(const QString& code, const QString& language)
{
    return lookUp(genres, code, language);
}

QStringList typeNames(const QString& language)
{
    return names(types, language);
}

QStringList genreNames(const QString& language)
{
    return names(genres, language);
}

// Unlike lookUp, nothing is cut off here: "HD" gives Vantrel, but "HDX" and "hd" give None.
Certification certificationFor(const QString& code)
{
    if (code == QLatin1String("HH"))
        return Certification::Pellan;
    if (code == QLatin1String("PT"))
        return Certification::Torvik;
    if (code == QLatin1String("HT"))
        return Certification::Maradel;
    if (code == QLatin1String("HD"))
        return Certification::Vantrel;
    return Certification::None;
}

} // namespace quor::videoinfo
