#pragma once

#include "model/SettingsRecords.h"
#include "model/TrackChooser.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace Ui {
class ToolbarSettings;
}

// The choice of tracks on the settings dialog's Toolbar page: the further
// audio and subtitle languages after the two combo boxes' first choices, the
// subtitle mode with its rules, "Subtitles follow the audio" and the two
// memory boxes. Shows the values beside the preferences and writes back on
// OK only what the user changed, as the rest of the dialog does.
class TrackChoicePage : public QObject {
    Q_OBJECT

public:
    // In the order of the mode box's items. Each mode but Custom writes its
    // rules for the subtitle languages L1, L2, … in order:
    // - Always:       "*:L1 *:L2 …"              (the rules when none are stored)
    // - NotMyAudio:   "~:L1 ~:L2 … *:OFF"        (audio in none of my languages)
    // - ForcedOnly:   "*:L1|f *:L2|f … *:OFF"
    // - Never:        "*:OFF"
    // - Custom:       the rules as typed.
    enum class SubtitleMode { Always, NotMyAudio, ForcedOnly, Never, Custom };

    static QString rulesFor(SubtitleMode mode, const QList<int>& subtitleLanguages);
    // The mode whose rules are `rules` (white space between rules aside);
    // rules absent or blank are Always, any other text Custom.
    static SubtitleMode modeOf(const QString* rules, const QList<int>& subtitleLanguages);

    // What OK wrote: the ChoiceValuesStore fields, and the first choices
    // to store beside a list that was written.
    struct Edits {
        unsigned fields = 0;
        std::optional<int> audioDefaultId;
        std::optional<int> subtitleDefaultId;
    };

    TrackChoicePage(Ui::ToolbarSettings& ui, QObject* parent);

    // Fills the page; the combo boxes must show the first choices already.
    void load(const quor::model::StoredChoiceValues& values, const quor::model::ToolbarPreferences& preferences);
    // Writes into `values` what the user changed since the load.
    Edits write(quor::model::StoredChoiceValues& values, bool audioBoxChanged, bool subtitleBoxChanged) const;
    // The language controls follow "Default these settings when available".
    void enableLanguages(bool on);

signals:
    void forgetAllRequested();

private:
    struct LanguageList {
        QComboBox* first;
        QListWidget* further;
        QComboBox* add;
    };

    void connectList(const LanguageList& list, const QPushButton* up, const QPushButton* down,
                     const QPushButton* remove, const QPushButton* add);
    void fillList(const LanguageList& list, const QString* stored, int defaultIndex);
    static QList<int> languagesOf(const LanguageList& list);
    void addLanguage(const LanguageList& list);
    void moveLanguage(const LanguageList& list, int by);
    void removeLanguage(const LanguageList& list);
    void listEdited(const LanguageList& list);
    void followSubtitleLanguages();
    void modeChosen(int position);
    void showRuleErrors();
    SubtitleMode mode() const;
    void mark(const QObject* control);
    bool changed(const QObject* control) const { return changed_.contains(control); }

    Ui::ToolbarSettings& ui_;
    LanguageList audio_;
    LanguageList subtitle_;
    bool languagesEnabled_ = true;
    bool loading_ = false;
    QSet<const QObject*> changed_;
    // As loaded: whether each list was stored (a first choice changed alone
    // over no list stays the index alone).
    bool audioListStored_ = false;
    bool subtitleListStored_ = false;
    bool rulesStored_ = false;
};
