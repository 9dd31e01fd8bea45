/*
 * Turns the code of a selection reason into a sentence in the interface language. text() picks the
 * source string, translated() looks it up, and the rule or language name is filled in afterwards.
 * Preferred languages go through preferredLanguage(), which has an ordinal sentence for the first
 * five places of the list and a numbered one beyond them. Nothing is cached, so a call follows the
 * translators installed at that moment.
 */
#include "model/SelectionReason.h"

#include "model/LanguageTable.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <array>

namespace quor::model {
namespace {

// Must equal the context literals in the QT_TRANSLATE_NOOP calls, which lupdate needs spelled out;
// changing one side alone leaves the sentences untranslated.
constexpr const char* context = "SelectionReason";

// The ordinal is part of each sentence, so that every language can place it.
constexpr std::array<const char*, 5> audioOrdinals = {
    QT_TRANSLATE_NOOP("SelectionReason", "Your first audio language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your second audio language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your third audio language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your fourth audio language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your fifth audio language (%1)"),
};
constexpr std::array<const char*, 5> subtitleOrdinals = {
    QT_TRANSLATE_NOOP("SelectionReason", "Your first subtitle language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your second subtitle language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your third subtitle language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your fourth subtitle language (%1)"),
    QT_TRANSLATE_NOOP("SelectionReason", "Your fifth subtitle language (%1)"),
};

QString translated(const char* source)
{
    return QCoreApplication::translate(context, source);
}

QString preferredLanguage(SelectionReason::Kind kind, int listPosition, int language)
{
    // The name as the settings dialog shows it.
    const QString name = QCoreApplication::translate("SettingsImpl", LanguageTable::sourceName(language));
    const auto& ordinals = kind == SelectionReason::Kind::Audio ? audioOrdinals : subtitleOrdinals;
    // Position 0 gives the "first" sentence and 4 the "fifth". The lower bound keeps -1, the unset
    // position, from becoming a huge index in the cast.
    if (listPosition >= 0 && listPosition < int(ordinals.size())) {
        return translated(ordinals[std::size_t(listPosition)]).arg(name);
    }
    const char* numbered = kind == SelectionReason::Kind::Audio
                               ? QT_TRANSLATE_NOOP("SelectionReason", "Audio language %1 of your list (%2)")
                               : QT_TRANSLATE_NOOP("SelectionReason", "Subtitle language %1 of your list (%2)");
    // Position 5 reads as number 6. The number goes in before the name, so that a percent sign in
    // the name cannot be taken for a placeholder.
    return translated(numbered).arg(listPosition + 1).arg(name);
}

} // namespace

QString SelectionReason::text() const
{
    switch (code) {
    case Code::None:
        return {};
    case Code::RememberedForMovie:
        return translated(QT_TRANSLATE_NOOP("SelectionReason", "Remembered for this movie"));
    case Code::RememberedForSeries:
        return translated(QT_TRANSLATE_NOOP("SelectionReason", "Remembered for this series"));
    case Code::PreferredLanguage:
        return preferredLanguage(kind, listPosition, language);
    case Code::Rule:
        return translated(QT_TRANSLATE_NOOP("SelectionReason", "Rule %1")).arg(rule);
    case Code::FileDefault:
        return translated(QT_TRANSLATE_NOOP("SelectionReason", "The file's default track"));
    case Code::FirstTrack:
        return translated(QT_TRANSLATE_NOOP("SelectionReason", "The file's first track"));
    case Code::ChosenInPlayer:
        return translated(QT_TRANSLATE_NOOP("SelectionReason", "Chosen in the player"));
    case Code::ChosenInMenu:
        return translated(QT_TRANSLATE_NOOP("SelectionReason", "Chosen in the tray menu"));
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about a code that has no sentence.
    return {};
}

} // namespace quor::model
