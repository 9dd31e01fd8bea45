#pragma once

#include "model/SessionEvent.h"
#include "model/SettingsRecords.h"
#include "settings-dialog/ToolbarSettings.h"

#include <QPixmap>
#include <QPointer>
#include <QSet>

#include <vector>

class QComboBox;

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

    // The records are edited in place on OK and must outlive the dialog's run.
    void load(QObject* owner, quor::model::ToolbarPreferences* preferences, quor::model::DecoderSettings* decoder,
              bool withDecoderPage);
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

signals:
    // OK has written the records; the owner's events follow.
    void recordsEdited();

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
    };

    void fillLanguageLists();
    void watchForChanges();
    bool changed(const QObject* control) const { return changed_.contains(control); }
    Edits writeChanges(quor::model::ToolbarPreferences& p, quor::model::DecoderSettings& d) const;
    void enableCustomPostProcessing(bool on);
    static void selectLanguage(QComboBox* box, int index);
    static bool storeLanguage(const QComboBox* box, std::int32_t* index);
    void postToOwner(quor::model::SessionEvent event);

    QPointer<QObject> owner_;
    quor::model::ToolbarPreferences* preferences_ = nullptr;
    quor::model::DecoderSettings* decoder_ = nullptr;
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
