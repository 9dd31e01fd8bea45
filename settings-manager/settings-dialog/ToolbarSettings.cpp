/*
 * Builds the dialog's widgets from the generated form and gives each slot declared in the base an
 * empty body. The constructor creates the widgets first, because the size hint and the texts
 * depend on them. The slots are virtual, so a connection to one that a subclass overrides runs the
 * override.
 */
#include "settings-dialog/ToolbarSettings.h"

#include "ui_ToolbarSettings.h"

ToolbarSettings::ToolbarSettings(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), ui(std::make_unique<Ui::ToolbarSettings>())
{
    ui->setupUi(this);
    if (name != nullptr)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    // Grows the size where the layout needs more: a minimum hint of 340 by 400 gives 340 by 456.
    resize(QSize(322, 456).expandedTo(minimumSizeHint()));
    languageChange();
}

// Defined here because the unique_ptr member needs the complete Ui type, which the header only
// forward-declares.
ToolbarSettings::~ToolbarSettings() = default;

void ToolbarSettings::languageChange()
{
    ui->retranslateUi(this);
}

void ToolbarSettings::langCheckBox_toggled(bool) {}
void ToolbarSettings::postProcessingComboBox_activated(int) {}
void ToolbarSettings::filmEffectCheckBox_toggled(bool) {}
void ToolbarSettings::okButton_clicked() {}
void ToolbarSettings::cancelButton_clicked() {}
void ToolbarSettings::resetButton_clicked() {}
void ToolbarSettings::deblockingSlider_valueChanged(int) {}
void ToolbarSettings::deringingSlider_valueChanged(int) {}
void ToolbarSettings::brightnessSlider_valueChanged(int) {}
void ToolbarSettings::contrastSlider_valueChanged(int) {}
void ToolbarSettings::saturationSlider_valueChanged(int) {}
void ToolbarSettings::filmEffectSlider_valueChanged(int) {}
void ToolbarSettings::extendedOverlayCheckBox_toggled(bool) {}
void ToolbarSettings::yuvCheckBox_toggled(bool) {}
