#pragma once

#include "model/SessionEvent.h"
#include "model/SettingsRecords.h"
#include "model/TrackChooser.h"
#include "settings-dialog/ToolbarSettings.h"

#include <QPixmap>
#include <QPointer>
#include <QSet>

#include <vector>

class QComboBox;
class TrackChoicePage;

// The settings dialog's behaviour: fills the controls from the decoder
// settings and the preferences, writes back on OK what the user changed and
// asks its owner to store and apply it (the SessionEvents
// SaveToolbarPreferencesRequest and ApplyDecoderSettings). Opened from the
// tray without the "Decoder" page, at a client's request with it.
class SettingsImpl : public ToolbarSettings {
    Q_OBJECT

public:
    explicit SettingsImpl(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                          Qt::WindowFlags flags = {});
    ~SettingsImpl() override;

    // The records are edited in place on OK and must outlive the dialog's
    // run. Without `choices` the page shows the values a registry without
    // them reads (and OK edits a record of the dialog's own).
    void load(QObject* owner, quor::model::ToolbarPreferences* preferences, quor::model::DecoderSettings* decoder,
              bool withDecoderPage, quor::model::StoredChoiceValues* choices = nullptr);
    bool accepted() const { return accepted_; }

    // OK writes into the records only the fields whose controls the user
    // changed since the load, and of those only what the dialog shows in its
    // mode: a value shown but not touched (a post-processing choice shown for
    // a state never saved, a stored value outside a slider's range) stays as
    // it is. Ticking "Enable film effect" over a strength of 0 stores the
    // slider's position as the strength as well, so that the effect shows.
    //
    // These copy the fields that the last OK wrote from the dialog's records
    // into another record, for a receiver that keeps records of its own.
    void copyEdits(quor::model::ToolbarPreferences& preferences) const;
    void copyEdits(quor::model::DecoderSettings& decoder) const;
    // Answers the ChoiceValuesStore fields it copied (none: nothing to save).
    unsigned copyEdits(quor::model::StoredChoiceValues& choices) const;

signals:
    // OK has written the records; the owner's events follow.
    void recordsEdited();
    // "Forget all remembered choices" was clicked; it acts at once, without OK.
    void forgetAllRequested();

public slots:
    void langCheckBox_toggled(bool on) override;
    void postProcessingComboBox_activated(int position) override;
    void filmEffectCheckBox_toggled(bool on) override;
    void okButton_clicked() override;
    void cancelButton_clicked() override;
    void resetButton_clicked() override;
    void extendedOverlayCheckBox_toggled(bool on) override;

    // Escape and the window's close button end the run without storing the dialog's values.
    void reject() override;

private:
    template <typename Record> using Fields = std::vector<std::int32_t Record::*>;
    struct Edits {
        Fields<quor::model::ToolbarPreferences> preferences;
        Fields<quor::model::DecoderSettings> decoder;
        unsigned choices = 0; // ChoiceValuesStore fields
    };

    void fillLanguageLists();
    void watchForChanges();
    bool changed(const QObject* control) const { return changed_.contains(control); }
    Edits writeChanges(quor::model::ToolbarPreferences& p, quor::model::DecoderSettings& d,
                       quor::model::StoredChoiceValues& choices) const;
    void enableCustomPostProcessing(bool on);
    static void selectLanguage(QComboBox* box, int index);
    static bool storeLanguage(const QComboBox* box, std::int32_t* index);
    void postToOwner(quor::model::SessionEvent event);

    QPointer<QObject> owner_;
    quor::model::ToolbarPreferences* preferences_ = nullptr;
    quor::model::DecoderSettings* decoder_ = nullptr;
    quor::model::StoredChoiceValues* choices_ = nullptr;
    quor::model::StoredChoiceValues ownChoices_;
    TrackChoicePage* choicePage_ = nullptr;
    QWidget* decoderPage_ = nullptr;
    bool withDecoderPage_ = true;
    QPixmap icon_;
    bool accepted_ = false;
    // The controls the user changed since the load (a load changes none).
    QSet<const QObject*> changed_;
    bool loading_ = false;
    std::int32_t loadedWarmthStrength_ = 0;
    // What the last OK wrote into the records.
    Edits edits_;
};
