#include "model/LanguagePreferences.h"

#include "model/LanguageTable.h"
#include "model/TrackChoiceLog.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <cstdint>

namespace quor::model {
namespace {

const QHash<QString, int>& codeIndexes()
{
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> built;
        for (int index = 0; index < LanguageTable::count; ++index) {
            built.insert(LanguageTable::code(index), index);
        }
        return built;
    }();
    return indexes;
}

} // namespace

int LanguagePreferences::indexOfCode(QStringView code)
{
    return codeIndexes().value(code.trimmed().toString().toUpper(), -1);
}

int LanguagePreferences::indexOfTrackLanguage(const QByteArray& language)
{
    // Every code is two ASCII letters: a track's language is looked up by its
    // two bytes, upper-cased, in a table of all 26 * 26 pairs, without
    // building a text (the choice reads every track of a movie).
    static const std::array<std::int16_t, 26 * 26> byLetters = [] {
        std::array<std::int16_t, 26 * 26> built;
        built.fill(-1);
        for (int index = 0; index < LanguageTable::count; ++index) {
            const QString code = LanguageTable::code(index);
            built[std::size_t((code.at(0).unicode() - u'A') * 26 + (code.at(1).unicode() - u'A'))] =
                std::int16_t(index);
        }
        return built;
    }();
    if (language.size() != 2) {
        return -1;
    }
    const auto letter = [](char byte) {
        const int upper = byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
        return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
    };
    const int first = letter(language.at(0));
    const int second = letter(language.at(1));
    return first < 0 || second < 0 ? -1 : byLetters[std::size_t(first * 26 + second)];
}

QList<int> LanguagePreferences::parse(const QString* stored, int defaultIndex)
{
    const bool validDefault = LanguageTable::isValidIndex(defaultIndex);
    QList<int> languages;
    if (validDefault) {
        languages.append(defaultIndex);
    }
    if (stored == nullptr) {
        return languages;
    }
    const QStringList codes = stored->split(u',');
    for (const QString& entry : codes) {
        const QString code = entry.trimmed();
        if (code.isEmpty()) {
            continue;
        }
        const int index = indexOfCode(code);
        if (index < 0) {
            qCWarning(choiceLog, "the language list \"%s\" names \"%s\", which is no language code; it is skipped",
                      qUtf8Printable(*stored), qUtf8Printable(code));
            continue;
        }
        if (!languages.contains(index)) {
            languages.append(index);
        }
    }
    return languages;
}

LanguagePreferences::Stored LanguagePreferences::toStored(const QList<int>& languages, int currentDefaultIndex)
{
    Stored stored;
    stored.defaultIndex = currentDefaultIndex;
    QStringList codes;
    for (const int index : languages) {
        if (LanguageTable::isValidIndex(index)) {
            codes.append(LanguageTable::code(index));
        }
    }
    codes.removeDuplicates();
    if (!codes.isEmpty()) {
        stored.defaultIndex = indexOfCode(codes.first());
    }
    stored.text = codes.join(u',');
    return stored;
}

} // namespace quor::model
