#include "model/LanguagePreferences.h"

#include "model/LanguageTable.h"
#include "model/TrackChoiceLog.h"

#include <QHash>
#include <QStringList>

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
    // Two bytes or nothing: no longer text can be a code, and most languages
    // are two letters already, so no text is built for the others.
    if (language.size() != 2) {
        return -1;
    }
    return codeIndexes().value(QString::fromLatin1(language).toUpper(), -1);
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
