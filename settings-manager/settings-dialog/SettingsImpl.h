#pragma once

#include "model/SettingsRecords.h"
#include "settings-dialog/ToolbarSettings.h"

#include <QPixmap>
#include <QPointer>

class QComboBox;

// The settings dialog's behaviour: fills the controls from the decoder
// settings and the preferences, writes them back on OK and asks its owner to
// store and apply them (events 1006 and 1007). Opened from the tray without
// the "Decoder" page, at a client's request with it.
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

    // Write what the controls show into a record, as OK does: only the fields
    // the dialog shows in its current mode. Without the "Decoder" page the
    // decoder page's fields are left alone, and "Postprocessing", "ATI
    // Disable", "Double Buffering" and "Force Color Mode" always are.
    void writeShownPreferences(quor::model::ToolbarPreferences& preferences) const;
    void writeShownDecoderSettings(quor::model::DecoderSettings& decoder) const;

signals:
    // OK has written the records; the owner's events follow. A receiver that
    // keeps records of its own takes the dialog's values with the write functions.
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
    void fillLanguageLists();
    void enableCustomPostProcessing(bool on);
    static void selectLanguage(QComboBox* box, int index);
    static void storeLanguage(const QComboBox* box, std::int32_t* index);
    void postToOwner(int type);

    QPointer<QObject> owner_;
    quor::model::ToolbarPreferences* preferences_ = nullptr;
    quor::model::DecoderSettings* decoder_ = nullptr;
    QWidget* decoderPage_ = nullptr;
    bool withDecoderPage_ = true;
    QPixmap icon_;
    bool accepted_ = false;
};
