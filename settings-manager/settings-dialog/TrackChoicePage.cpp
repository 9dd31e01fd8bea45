/*
 * Turns stored track choices into controls and back: an ordered language list each for audio and
 * subtitles, a subtitle mode with its line of rules, and some check boxes. The first language of a
 * list is the one its combo box shows, so those boxes must be filled and set before load runs; the
 * remaining ones sit in a list widget. Edits to the subtitle languages or the mode regenerate the
 * rules line unless the mode is Custom. Changes are collected in a set that load clears, and write
 * uses it to update the values and report which fields to store.
 */
#include "settings-dialog/TrackChoicePage.h"

#include "model/ChoiceValuesStore.h"
#include "model/LanguagePreferences.h"
#include "model/LanguageTable.h"
#include "model/SubtitleRules.h"
#include "ui_ToolbarSettings.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

using quor::model::ChoiceValuesStore;
using quor::model::LanguagePreferences;
using quor::model::LanguageTable;
using quor::model::StoredChoiceValues;
using quor::model::SubtitleRules;
using quor::model::ToolbarPreferences;
using quor::model::TrackPreferences;

namespace {

// The table index travels with each item under this role. It has to be Qt::UserRole, because that
// is where QComboBox::addItem puts the data given with a name.
constexpr int languageRole = Qt::UserRole;
// The bits of rememberTracks that this page owns; write leaves the others alone.
constexpr std::uint32_t memoryBits = TrackPreferences::rememberPerMovie | TrackPreferences::rememberPerSeries;

// Must give the same text as the names in the first-choice boxes, translation context included,
// because shownLanguage finds a language by comparing the two.
QString languageName(int index)
{
    return QCoreApplication::translate("SettingsImpl", LanguageTable::sourceName(index));
}

// The language a combo box of names shows, or -1.
int shownLanguage(const QComboBox* box)
{
    // The first-choice boxes hold bare names in sorted order, so the position says nothing about
    // the index and the table is searched by name.
    for (int i = 0; i < LanguageTable::count; ++i) {
        if (languageName(i) == box->currentText())
            return i;
    }
    return -1;
}

// Splitting on runs of white space makes the comparison in modeOf independent of spacing; blank
// text gives an empty list.
QStringList rulesOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

// Writes one rule per language, in list order, then a closing rule where the mode has one. If the
// codes were en and de, NotMyAudio would give "~:en ~:de *:OFF" and Always "*:en *:de". Custom
// gives an empty string, so callers keep the typed text instead.
QString TrackChoicePage::rulesFor(SubtitleMode mode, const QList<int>& subtitleLanguages)
{
    QStringList rules;
    const auto each = [&](const char* audio, const char* flags) {
        for (const int language : subtitleLanguages)
            rules << QString::fromLatin1(audio) + LanguageTable::code(language) + QString::fromLatin1(flags);
    };
    switch (mode) {
    case SubtitleMode::Always:
        each("*:", "");
        break;
    case SubtitleMode::NotMyAudio:
        each("~:", "");
        rules << QStringLiteral("*:OFF");
        break;
    case SubtitleMode::ForcedOnly:
        each("*:", "|f");
        rules << QStringLiteral("*:OFF");
        break;
    case SubtitleMode::Never:
        rules << QStringLiteral("*:OFF");
        break;
    case SubtitleMode::Custom:
        break;
    }
    return rules.join(u' ');
}

// Recognises a mode by generating its rules for the current languages and comparing them rule by
// rule; a different order or one extra rule already means Custom. Null or blank text is Always, so
// Custom is returned only for rules that exist, which load relies on. With no languages several
// modes generate "*:OFF", and the earliest in the loop is taken.
TrackChoicePage::SubtitleMode TrackChoicePage::modeOf(const QString* rules, const QList<int>& subtitleLanguages)
{
    if (rules == nullptr || rules->trimmed().isEmpty())
        return SubtitleMode::Always;
    const QStringList stored = rulesOf(*rules);
    for (const SubtitleMode mode :
         {SubtitleMode::Always, SubtitleMode::NotMyAudio, SubtitleMode::ForcedOnly, SubtitleMode::Never}) {
        if (rulesOf(rulesFor(mode, subtitleLanguages)) == stored)
            return mode;
    }
    return SubtitleMode::Custom;
}

TrackChoicePage::TrackChoicePage(Ui::ToolbarSettings& ui, QObject* parent)
    : QObject(parent), ui_(ui), audio_{ui.audioComboBox, ui.furtherAudioListWidget, ui.addAudioComboBox},
      subtitle_{ui.subtitleComboBox, ui.furtherSubtitleListWidget, ui.addSubtitleComboBox}
{
    // The names to add, sorted as the first choices show them.
    QList<std::pair<QString, int>> names;
    for (int i = 0; i < LanguageTable::count; ++i)
        names.append({languageName(i), i});
    // Pairs compare by name first and by index for equal names. QString compares case-sensitively
    // by character code, which matches the sorting of the first-choice boxes.
    std::sort(names.begin(), names.end());
    for (const LanguageList& list : {audio_, subtitle_}) {
        for (const auto& [name, index] : names)
            list.add->addItem(name, index);
    }
    connectList(audio_, ui.audioUpButton, ui.audioDownButton, ui.audioRemoveButton, ui.addAudioButton);
    connectList(subtitle_, ui.subtitleUpButton, ui.subtitleDownButton, ui.subtitleRemoveButton, ui.addSubtitleButton);
    // A new first subtitle language changes the rules a mode writes.
    connect(ui.subtitleComboBox, &QComboBox::currentIndexChanged, this, &TrackChoicePage::followSubtitleLanguages);

    // The activated signal comes from the user alone, so setting the index in load does not pass
    // through here.
    connect(ui.subtitleModeComboBox, &QComboBox::activated, this, [this](int position) {
        mark(ui_.subtitleModeComboBox);
        modeChosen(position);
    });
    // The two signals differ on purpose: textEdited is emitted for typing, so generated rules do
    // not mark the line, while textChanged also follows setText and keeps the error text current.
    connect(ui.subtitleRulesLineEdit, &QLineEdit::textEdited, this, [this] { mark(ui_.subtitleRulesLineEdit); });
    connect(ui.subtitleRulesLineEdit, &QLineEdit::textChanged, this, &TrackChoicePage::showRuleErrors);
    for (const QCheckBox* box : {ui.subtitlesFollowAudioCheckBox, ui.rememberMovieCheckBox, ui.rememberSeriesCheckBox})
        connect(box, &QCheckBox::toggled, this, [this, box] { mark(box); });
    connect(ui.forgetButton, &QPushButton::clicked, this, &TrackChoicePage::forgetAllRequested);
}

void TrackChoicePage::connectList(const LanguageList& list, const QPushButton* up, const QPushButton* down,
                                  const QPushButton* remove, const QPushButton* add)
{
    // The list is captured by value because the parameter is a reference; the copy is cheap and
    // points to the same widgets.
    connect(up, &QPushButton::clicked, this, [this, list] { moveLanguage(list, -1); });
    connect(down, &QPushButton::clicked, this, [this, list] { moveLanguage(list, 1); });
    connect(remove, &QPushButton::clicked, this, [this, list] { removeLanguage(list); });
    connect(add, &QPushButton::clicked, this, [this, list] { addLanguage(list); });
}

void TrackChoicePage::load(const StoredChoiceValues& values, const ToolbarPreferences& preferences)
{
    loading_ = true;
    changed_.clear();
    // Whether each value existed in the store is remembered for write, which treats a value that
    // was never stored differently from one that was.
    audioListStored_ = values.audioLanguages.has_value();
    subtitleListStored_ = values.subtitleLanguages.has_value();
    rulesStored_ = values.subtitleRules.has_value();
    fillList(audio_, values.audioLanguages ? &*values.audioLanguages : nullptr, preferences.audioDefaultId);
    fillList(subtitle_, values.subtitleLanguages ? &*values.subtitleLanguages : nullptr, preferences.subtitleDefaultId);

    const QString* rules = values.subtitleRules ? &*values.subtitleRules : nullptr;
    // The subtitle list must be filled by now, since the languages decide which rules each mode
    // would generate and so which mode is recognised.
    const SubtitleMode shown = modeOf(rules, languagesOf(subtitle_));
    ui_.subtitleModeComboBox->setCurrentIndex(static_cast<int>(shown));
    // Dereferencing is allowed here because modeOf does not return Custom for a null pointer.
    // Custom text is shown exactly as stored.
    ui_.subtitleRulesLineEdit->setText(shown == SubtitleMode::Custom ? *rules
                                                                     : rulesFor(shown, languagesOf(subtitle_)));
    ui_.subtitlesFollowAudioCheckBox->setChecked(values.subtitlesFollowAudio != 0);
    const auto remember = static_cast<std::uint32_t>(values.rememberTracks);
    ui_.rememberMovieCheckBox->setChecked((remember & TrackPreferences::rememberPerMovie) != 0);
    ui_.rememberSeriesCheckBox->setChecked((remember & TrackPreferences::rememberPerSeries) != 0);
    // Repeated with the last state because the rules line also depends on the mode just set.
    enableLanguages(languagesEnabled_);
    // Needed besides the textChanged connection, which stays silent when the new text equals the
    // old one although the mode may differ.
    showRuleErrors();
    loading_ = false;
}

void TrackChoicePage::fillList(const LanguageList& list, const QString* stored, int defaultIndex)
{
    // The first entry is the combo box's; a list the index does not lead
    // (an index outside the table) shows whole.
    QList<int> languages = LanguagePreferences::parse(stored, defaultIndex);
    if (!languages.isEmpty() && languages.first() == defaultIndex)
        languages.removeFirst();
    list.further->clear();
    // Constructing an item with the list as parent appends it and gives the list ownership.
    for (const int language : languages) {
        auto* item = new QListWidgetItem(languageName(language), list.further);
        item->setData(languageRole, language);
    }
}

// Puts the first choice in front and drops repeats. With first choice 5 and further languages 2,
// 5, 7 the result is 5, 2, 7, so choosing a first language that is also listed further down causes
// no duplicate.
QList<int> TrackChoicePage::languagesOf(const LanguageList& list)
{
    QList<int> languages;
    if (const int first = shownLanguage(list.first); first >= 0)
        languages << first;
    for (int row = 0; row < list.further->count(); ++row) {
        const int language = list.further->item(row)->data(languageRole).toInt();
        if (!languages.contains(language))
            languages << language;
    }
    return languages;
}

void TrackChoicePage::addLanguage(const LanguageList& list)
{
    // A language already listed, or the first choice, is not added again.
    const int language = list.add->currentData(languageRole).toInt();
    if (languagesOf(list).contains(language))
        return;
    auto* item = new QListWidgetItem(languageName(language), list.further);
    item->setData(languageRole, language);
    // Selecting the new item lets the move and remove buttons act on it straight away.
    list.further->setCurrentItem(item);
    listEdited(list);
}

void TrackChoicePage::moveLanguage(const LanguageList& list, int by)
{
    const int row = list.further->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= list.further->count())
        return;
    // The item changes hands: takeItem releases it and insertItem takes it back. The target row
    // holds in both directions; moving A down in A, B, C leaves B, C, and inserting at 1 gives B,
    // A, C.
    list.further->insertItem(to, list.further->takeItem(row));
    // The selection follows the item, so repeated clicks keep moving the same language.
    list.further->setCurrentRow(to);
    listEdited(list);
}

void TrackChoicePage::removeLanguage(const LanguageList& list)
{
    const int row = list.further->currentRow();
    if (row < 0)
        return;
    // takeItem passes ownership to the caller, so the item must be deleted here.
    delete list.further->takeItem(row);
    listEdited(list);
}

void TrackChoicePage::listEdited(const LanguageList& list)
{
    mark(list.further);
    // Audio languages do not occur in the generated rules, so an edit there needs no new rules
    // line.
    if (list.further == subtitle_.further)
        followSubtitleLanguages();
}

void TrackChoicePage::followSubtitleLanguages()
{
    // This does not mark the rules line as changed; write detects moved languages on its own.
    if (mode() != SubtitleMode::Custom)
        ui_.subtitleRulesLineEdit->setText(rulesFor(mode(), languagesOf(subtitle_)));
}

void TrackChoicePage::modeChosen(int position)
{
    const auto chosen = static_cast<SubtitleMode>(position);
    // Switching to Custom keeps the line as the previous mode generated it, as a starting point
    // for editing.
    if (chosen != SubtitleMode::Custom)
        ui_.subtitleRulesLineEdit->setText(rulesFor(chosen, languagesOf(subtitle_)));
    enableLanguages(languagesEnabled_);
    showRuleErrors();
}

// Casts the position straight to the enumerator, as load does the other way round, so the items
// must stay in the order of the enumerators.
TrackChoicePage::SubtitleMode TrackChoicePage::mode() const
{
    return static_cast<SubtitleMode>(ui_.subtitleModeComboBox->currentIndex());
}

void TrackChoicePage::showRuleErrors()
{
    QStringList errors;
    const QString text = ui_.subtitleRulesLineEdit->text();
    if (mode() == SubtitleMode::Custom) {
        for (const SubtitleRules::Parsed& parsed : SubtitleRules::parseEach(text)) {
            // Both texts go into a single arg call, which fills the places in one pass; a "%2"
            // typed inside a rule is therefore not replaced.
            if (!parsed.rule)
                errors << QCoreApplication::translate("ToolbarSettings", "Rule %1 is skipped: %2")
                              .arg(text.mid(parsed.start, parsed.length), parsed.error);
        }
    }
    ui_.subtitleRulesErrorLabel->setText(errors.join(u'\n'));
    // Only custom rules can be wrong: the other modes give the line back.
    ui_.subtitleRulesErrorLabel->setHidden(mode() != SubtitleMode::Custom);
}

void TrackChoicePage::enableLanguages(bool on)
{
    // Remembered so that load and modeChosen can apply the state again after the mode has changed.
    languagesEnabled_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_.furtherAudioLabel, ui_.furtherAudioListWidget, ui_.audioUpButton, ui_.audioDownButton,
             ui_.audioRemoveButton, ui_.addAudioComboBox, ui_.addAudioButton, ui_.furtherSubtitleLabel,
             ui_.furtherSubtitleListWidget, ui_.subtitleUpButton, ui_.subtitleDownButton, ui_.subtitleRemoveButton,
             ui_.addSubtitleComboBox, ui_.addSubtitleButton, ui_.subtitleModeLabel, ui_.subtitleModeComboBox,
             ui_.subtitlesFollowAudioCheckBox})
        w->setEnabled(on);
    ui_.subtitleRulesLineEdit->setEnabled(on && mode() == SubtitleMode::Custom);
}

void TrackChoicePage::mark(const QObject* control)
{
    if (!loading_)
        changed_.insert(control);
}

// Changes in the first-choice boxes are passed in, because this class does not mark them. Fields
// whose bit is not set in the result keep the value they came with.
TrackChoicePage::Edits TrackChoicePage::write(StoredChoiceValues& values, bool audioBoxChanged,
                                              bool subtitleBoxChanged) const
{
    Edits edits;
    // A list goes with its first choice; a first choice changed alone over
    // no list and no further language stays the index alone, as it was.
    const auto writeList = [&](const LanguageList& list, bool boxChanged, bool stored, std::optional<QString>& text,
                               unsigned field, std::optional<int>& defaultId) {
        // Writes if the further list was edited, or if the first choice changed and there is a
        // list to keep in step. A new first choice with nothing stored and no further languages
        // returns false, leaving the text absent.
        if (!changed(list.further) && !(boxChanged && (stored || list.further->count() > 0)))
            return false;
        const LanguagePreferences::Stored result = LanguagePreferences::toStored(languagesOf(list), -1);
        text = result.text;
        edits.fields |= field;
        if (LanguageTable::isValidIndex(result.defaultIndex))
            defaultId = result.defaultIndex;
        return true;
    };
    writeList(audio_, audioBoxChanged, audioListStored_, values.audioLanguages, ChoiceValuesStore::audioLanguagesField,
              edits.audioDefaultId);
    const bool subtitlesWritten =
        writeList(subtitle_, subtitleBoxChanged, subtitleListStored_, values.subtitleLanguages,
                  ChoiceValuesStore::subtitleLanguagesField, edits.subtitleDefaultId);

    // The rules a mode writes follow its languages; rules never stored and
    // shown as Always follow them without being written.
    const bool languagesMoved =
        (subtitlesWritten || subtitleBoxChanged) && rulesStored_ && mode() != SubtitleMode::Custom;
    // The third condition covers stored rules that a mode generated: their languages have changed,
    // so they must be regenerated even though neither the mode nor the line was touched.
    if (changed(ui_.subtitleModeComboBox) || changed(ui_.subtitleRulesLineEdit) || languagesMoved) {
        values.subtitleRules = mode() == SubtitleMode::Custom ? ui_.subtitleRulesLineEdit->text()
                                                              : rulesFor(mode(), languagesOf(subtitle_));
        edits.fields |= ChoiceValuesStore::subtitleRulesField;
    }
    if (changed(ui_.subtitlesFollowAudioCheckBox)) {
        values.subtitlesFollowAudio = ui_.subtitlesFollowAudioCheckBox->isChecked() ? 1 : 0;
        edits.fields |= ChoiceValuesStore::subtitlesFollowAudioField;
    }
    if (changed(ui_.rememberMovieCheckBox) || changed(ui_.rememberSeriesCheckBox)) {
        // Either box being changed rewrites both bits from the boxes. Clearing them first lets an
        // unticked box take effect while unrelated bits survive.
        std::uint32_t remember = static_cast<std::uint32_t>(values.rememberTracks) & ~memoryBits;
        if (ui_.rememberMovieCheckBox->isChecked())
            remember |= TrackPreferences::rememberPerMovie;
        if (ui_.rememberSeriesCheckBox->isChecked())
            remember |= TrackPreferences::rememberPerSeries;
        values.rememberTracks = static_cast<std::int32_t>(remember);
        edits.fields |= ChoiceValuesStore::rememberTracksField;
    }
    return edits;
}
