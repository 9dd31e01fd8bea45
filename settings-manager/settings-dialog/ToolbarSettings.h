#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ToolbarSettings;
}

// The form of the settings dialog: three pages (decoder, toolbar, playback)
// over OK and Cancel. The slots are connected by the form; their behaviour
// lives in SettingsImpl, and here they do nothing.
class ToolbarSettings : public QDialog {
    Q_OBJECT

public:
    explicit ToolbarSettings(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                             Qt::WindowFlags flags = {});
    ~ToolbarSettings() override;

public slots:
    virtual void langCheckBox_toggled(bool on);
    virtual void postProcessingComboBox_activated(int position);
    virtual void filmEffectCheckBox_toggled(bool on);
    virtual void okButton_clicked();
    virtual void cancelButton_clicked();
    virtual void resetButton_clicked();
    virtual void deblockingSlider_valueChanged(int value);
    virtual void deringingSlider_valueChanged(int value);
    virtual void brightnessSlider_valueChanged(int value);
    virtual void contrastSlider_valueChanged(int value);
    virtual void saturationSlider_valueChanged(int value);
    virtual void filmEffectSlider_valueChanged(int value);
    virtual void extendedOverlayCheckBox_toggled(bool on);
    virtual void yuvCheckBox_toggled(bool on);

protected slots:
    virtual void languageChange();

protected:
    std::unique_ptr<Ui::ToolbarSettings> ui;
};
