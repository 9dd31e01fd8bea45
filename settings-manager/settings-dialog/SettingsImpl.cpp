/*
 * Shows two settings records in a form and writes them back when the user confirms. load keeps
 * pointers to the caller's records and fills the controls; okButton_clicked reads the controls
 * into the same records, emits recordsEdited and posts two events to the owner. Cancelling leaves
 * the records alone and posts only the decoder event. The records are not copied, so they must
 * stay alive while the dialog can still be confirmed.
 */
#include "settings-dialog/SettingsImpl.h"

#include "model/LanguageTable.h"
#include "ui_ToolbarSettings.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <array>

#include "resources/tray_icon.xpm"

using quor::model::DecoderSettings;
using quor::model::LanguageTable;
using quor::model::ToolbarPreferences;

namespace {

constexpr int saveToolbarPreferences = 1006;
constexpr int applyDecoderSettings = 1007;

// A position in the list, so it has to follow the order of the items, as do the cases in
// writeShownDecoderSettings.
constexpr int customPostProcessing = 3;
// A stored level the list does not have shows the default, "Automatic Deblocking".
constexpr int defaultPostProcessing = 1;

struct AspectRatio {
    std::int32_t x;
    std::int32_t y;
};
// In the order of the items: "Original", "Force 1:1", "Force 4:3", "Force 16:9".
constexpr std::array<AspectRatio, 4> aspectRatios{{{0, 0}, {1, 1}, {4, 3}, {16, 9}}};

// Filling, selecting and storing all use the names from here, so they match only while the
// translation in use stays the same.
QString languageName(int index)
{
    return QCoreApplication::translate("SettingsImpl", LanguageTable::sourceName(index));
}

// load takes any value but 0 as on, and OK writes it back as 1, so a stored 5 becomes 1.
std::int32_t flag(bool on)
{
    return on ? 1 : 0;
}

} // namespace

SettingsImpl::SettingsImpl(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : ToolbarSettings(parent, name, modal, flags), icon_(tray_icon_xpm)
{
    fillLanguageLists();
    // Taken while the page is still in place; load may remove it later and needs the pointer to
    // put it back.
    decoderPage_ = ui->tabWidget2->widget(0);
}

SettingsImpl::~SettingsImpl() = default;

void SettingsImpl::fillLanguageLists()
{
    ui->audioComboBox->clear();
    ui->subtitleComboBox->clear();
    // Sorted by the translated names, so a name's place is not its table index.
    QStringList names;
    for (int i = 0; i < LanguageTable::count; ++i)
        names << languageName(i);
    names.sort(Qt::CaseSensitive);
    ui->audioComboBox->addItems(names);
    ui->subtitleComboBox->addItems(names);
}

void SettingsImpl::load(QObject* owner, ToolbarPreferences* preferences, DecoderSettings* decoder, bool withDecoderPage)
{
    owner_ = owner;
    preferences_ = preferences;
    decoder_ = decoder;
    withDecoderPage_ = withDecoderPage;
    // Without both records the controls and the accepted flag stay as they were, and a later OK
    // writes nothing.
    if (preferences_ == nullptr || decoder_ == nullptr)
        return;
    const ToolbarPreferences& p = *preferences_;
    const DecoderSettings& d = *decoder_;

    QTabWidget* tabs = ui->tabWidget2;
    // removeTab does not delete the page, so it can return later. Comparing with the first page
    // makes a second load with the same choice change nothing here.
    if (withDecoderPage && tabs->widget(0) != decoderPage_)
        tabs->insertTab(0, decoderPage_, QCoreApplication::translate("ToolbarSettings", "Decoder"));
    else if (!withDecoderPage && tabs->widget(0) == decoderPage_)
        tabs->removeTab(0);

    // Has to come before the handlers called below, or it would enable again what they switched
    // off on this page.
    for (QWidget* control : ui->tab_2->findChildren<QWidget*>())
        control->setEnabled(true);

    ui->langCheckBox->setChecked(p.useAudioDefaults != 0);
    // setChecked emits toggled only when the state changes, so the handler is called directly to
    // bring the dependent controls in line in any case.
    langCheckBox_toggled(p.useAudioDefaults != 0);
    selectLanguage(ui->audioComboBox, p.audioDefaultId);
    selectLanguage(ui->subtitleComboBox, p.subtitleDefaultId);

    ui->menuCheckBox->setChecked(p.enableMenuNav != 0);
    ui->alwaysOnTopCheckBox->setChecked(p.menuAlwaysOnTop != 0);
    ui->notifyCheckBox->setChecked(p.notifyUser != 0);
    ui->logoCheckBox->setChecked(d.disableLogo == 0);

    ui->filmEffectCheckBox->setChecked(d.warmthFilter != 0);
    filmEffectCheckBox_toggled(d.warmthFilter != 0);

    const bool knownLevel = p.ppLevel >= 0 && p.ppLevel < ui->postProcessingComboBox->count();
    // setCurrentIndex does not emit activated, so the sliders are switched here. A level of 7 in a
    // list of four shows item 1, and OK then stores 1.
    enableCustomPostProcessing(p.ppLevel == customPostProcessing);
    ui->postProcessingComboBox->setCurrentIndex(knownLevel ? p.ppLevel : defaultPostProcessing);

    // Sliders keep a value outside their range at the nearer end.
    ui->deringingSlider->setValue(d.deringPPLevel);
    ui->deblockingSlider->setValue(d.deblockPPLevel);
    ui->filmEffectSlider->setValue(d.warmthStrength);
    ui->brightnessSlider->setValue(d.brightness);
    ui->contrastSlider->setValue(d.contrast);
    ui->saturationSlider->setValue(d.saturation);

    ui->smoothCheckBox->setChecked(d.smoothPlayback != 0);
    ui->genericMPEG4CheckBox->setChecked(d.supportGenericMpeg4 != 0);
    ui->yuvCheckBox->setChecked(d.extendedYuvMode != 0);
    ui->extendedOverlayCheckBox->setChecked(d.extendedOverlayMode != 0);
    extendedOverlayCheckBox_toggled(d.extendedOverlayMode != 0);

    // A ratio the table lacks, such as 16:10, shows as the first item, and OK then stores 0:0 if
    // the decoder page is present.
    ui->aspectRatioCombo->setCurrentIndex(0);
    for (std::size_t i = 0; i < aspectRatios.size(); ++i) {
        if (aspectRatios[i].x == d.aspectRatioX && aspectRatios[i].y == d.aspectRatioY)
            ui->aspectRatioCombo->setCurrentIndex(static_cast<int>(i));
    }

    setWindowIcon(icon_);
    accepted_ = false;
}

void SettingsImpl::selectLanguage(QComboBox* box, int index)
{
    // An index without a name in the list leaves the selection as it is.
    if (!LanguageTable::isValidIndex(index))
        return;
    const int position = box->findText(languageName(index), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position >= 0)
        box->setCurrentIndex(position);
}

void SettingsImpl::storeLanguage(const QComboBox* box, std::int32_t* index)
{
    const QString shown = box->currentText();
    for (int i = 0; i < LanguageTable::count; ++i) {
        // Should two languages have the same translated name, the lower index is stored. Without a
        // match the old index stays.
        if (languageName(i) == shown) {
            *index = i;
            return;
        }
    }
}

void SettingsImpl::okButton_clicked()
{
    hide();
    accepted_ = true;
    if (preferences_ == nullptr || decoder_ == nullptr)
        return;
    writeShownPreferences(*preferences_);
    writeShownDecoderSettings(*decoder_);
    // Comes after both records are complete, so that a directly connected slot reads the new
    // values. The posted events arrive later, from the event loop.
    emit recordsEdited();
    postToOwner(saveToolbarPreferences);
    postToOwner(applyDecoderSettings);
}

void SettingsImpl::writeShownPreferences(ToolbarPreferences& p) const
{
    p.useAudioDefaults = flag(ui->langCheckBox->isChecked());
    storeLanguage(ui->audioComboBox, &p.audioDefaultId);
    storeLanguage(ui->subtitleComboBox, &p.subtitleDefaultId);
    p.enableMenuNav = flag(ui->menuCheckBox->isChecked());
    p.menuAlwaysOnTop = flag(ui->alwaysOnTopCheckBox->isChecked());
    p.notifyUser = flag(ui->notifyCheckBox->isChecked());
    p.ppLevel = ui->postProcessingComboBox->currentIndex();
}

void SettingsImpl::writeShownDecoderSettings(DecoderSettings& d) const
{
    d.disableLogo = flag(!ui->logoCheckBox->isChecked());
    d.brightness = ui->brightnessSlider->value();
    d.contrast = ui->contrastSlider->value();
    d.saturation = ui->saturationSlider->value();
    d.warmthFilter = flag(ui->filmEffectCheckBox->isChecked());
    d.warmthStrength = ui->filmEffectSlider->value();
    d.deblockPPLevel = ui->deblockingSlider->value();
    d.deringPPLevel = ui->deringingSlider->value();

    // The choice is spread over disablePP and autoPP: off is 1 and 0, automatic 0 and 1, custom 0
    // and 0. autoPPLevel is written only for the automatic ones and otherwise keeps its old value.
    switch (ui->postProcessingComboBox->currentIndex()) {
    case 0: // "Off"
        d.disablePP = 1;
        d.autoPP = 0;
        break;
    case 1: // "Automatic Deblocking"
        d.disablePP = 0;
        d.autoPP = 1;
        d.autoPPLevel = 40;
        break;
    case 2: // "Fully Automatic"
        d.disablePP = 0;
        d.autoPP = 1;
        d.autoPPLevel = 60;
        break;
    default: // "Custom": the sliders' levels apply
        d.disablePP = 0;
        d.autoPP = 0;
        break;
    }

    if (!withDecoderPage_)
        return; // the "Decoder" page was not there to be seen
    // at() throws for a position outside the table, including the -1 of an empty selection, so the
    // list must not have more items than aspectRatios.
    const AspectRatio aspect = aspectRatios.at(static_cast<std::size_t>(ui->aspectRatioCombo->currentIndex()));
    d.aspectRatioX = aspect.x;
    d.aspectRatioY = aspect.y;
    d.smoothPlayback = flag(ui->smoothCheckBox->isChecked());
    d.supportGenericMpeg4 = flag(ui->genericMPEG4CheckBox->isChecked());
    d.extendedYuvMode = flag(ui->yuvCheckBox->isChecked());
    d.extendedOverlayMode = flag(ui->extendedOverlayCheckBox->isChecked());
}

void SettingsImpl::cancelButton_clicked()
{
    hide();
    accepted_ = false;
    // Nothing was written to the records, so the owner finds them without the changes made in the
    // form.
    postToOwner(applyDecoderSettings);
}

void SettingsImpl::reject()
{
    // The accepted flag stays as the last load left it.
    hide();
    // As with Cancel, the form's changes are dropped; the base class's reject is not called.
    postToOwner(applyDecoderSettings);
}

void SettingsImpl::postToOwner(int type)
{
    if (owner_)
        QCoreApplication::postEvent(owner_, new QEvent(static_cast<QEvent::Type>(type)));
}

// Moves only the sliders; the records follow on OK.
void SettingsImpl::resetButton_clicked()
{
    ui->brightnessSlider->setValue(0);
    ui->contrastSlider->setValue(0);
    ui->saturationSlider->setValue(0);
}

void SettingsImpl::langCheckBox_toggled(bool on)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->audioComboBox, ui->subtitleComboBox, ui->textLabel1, ui->textLabel1_2})
        w->setEnabled(on);
}

void SettingsImpl::postProcessingComboBox_activated(int position)
{
    enableCustomPostProcessing(position == customPostProcessing);
}

void SettingsImpl::enableCustomPostProcessing(bool on)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->deblockingSlider, ui->deringingSlider, ui->textLabel3, ui->textLabel4,
                                         ui->textLabel5, ui->textLabel6, ui->textLabel5_2, ui->textLabel6_2})
        w->setEnabled(on);
}

void SettingsImpl::filmEffectCheckBox_toggled(bool on)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->filmEffectSlider, ui->textLabel1_3, ui->textLabel10, ui->textLabel11})
        w->setEnabled(on);
}

// A disabled list keeps its choice, which OK still stores when the decoder page is present.
void SettingsImpl::extendedOverlayCheckBox_toggled(bool on)
{
    ui->aspectRatioCombo->setEnabled(on);
    ui->textLabel2_2->setEnabled(on);
}
