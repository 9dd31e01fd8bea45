/*
 * Shows two settings records in the dialog's controls and writes back the fields whose controls
 * the user changed. The constructor connects the change signals once; load then stores the record
 * pointers, clears the set of changed controls and fills the form with recording switched off. OK
 * runs writeChanges, which consults that set, edits the records in place and returns the list of
 * fields written. copyEdits replays that list into another record, so it has something to copy
 * after an OK and before the next load. The owner is told through posted events, which it handles
 * later from the event loop.
 */
#include "settings-dialog/SettingsImpl.h"

#include "model/LanguageTable.h"
#include "ui_ToolbarSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <array>

#include "resources/tray_icon.xpm"

using quor::model::DecoderSettings;
using quor::model::LanguageTable;
using quor::model::SessionEvent;
using quor::model::ToolbarPreferences;

namespace {

// Position of the "Custom" item. Positions in this list are also the stored ppLevel values, so
// reordering the items would change what saved settings mean.
constexpr int customPostProcessing = 3;
// A stored level the list does not have shows the default, "Automatic Deblocking".
constexpr int defaultPostProcessing = 1;

// One pair as kept in aspectRatioX and aspectRatioY. Both load and writeChanges use the position
// in the combo box as index into the table below.
struct AspectRatio {
    std::int32_t x;
    std::int32_t y;
};
// In the order of the items: "Original", "Force 1:1", "Force 4:3", "Force 16:9".
constexpr std::array<AspectRatio, 4> aspectRatios{{{0, 0}, {1, 1}, {4, 3}, {16, 9}}};

// Filling, selecting and storing a language all compare this translated text, so they must all get
// it from here, with the same translation context.
QString languageName(int index)
{
    return QCoreApplication::translate("SettingsImpl", LanguageTable::sourceName(index));
}

// Reading accepts any nonzero value as on; writing stores exactly 1 or 0.
std::int32_t flag(bool on)
{
    return on ? 1 : 0;
}

// Writes fields of a record and keeps which ones it wrote.
template <typename Record> struct RecordWriter {
    // Both members are references, so a writer must not outlive the record and the field list it
    // was built on.
    Record& record;
    std::vector<std::int32_t Record::*>& written;

    void operator()(std::int32_t Record::*field, std::int32_t value)
    {
        record.*field = value;
        written.push_back(field);
    }
};

} // namespace

SettingsImpl::SettingsImpl(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : ToolbarSettings(parent, name, modal, flags), icon_(tray_icon_xpm)
{
    fillLanguageLists();
    // Taken while the form still has the page in first place. Removing a tab does not delete its
    // page, so load can take it out and put it back through this pointer.
    decoderPage_ = ui->tabWidget2->widget(0);
    watchForChanges();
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

void SettingsImpl::watchForChanges()
{
    // A control counts as changed once the user has changed it, or chosen an
    // item of a list again (a choice the user made, even of what was shown).
    const auto watch = [this](const QObject* control) {
        // The lambda takes no parameters, which Qt allows for signals that carry some, so it fits
        // the signals of check boxes, lists and sliders alike. The control pointer serves purely
        // as a key in the set.
        return [this, control] {
            if (!loading_)
                changed_.insert(control);
        };
    };
    for (const QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, watch(box));
    for (const QComboBox* box : findChildren<QComboBox*>()) {
        connect(box, &QComboBox::currentIndexChanged, this, watch(box));
        connect(box, &QComboBox::activated, this, watch(box));
    }
    for (const QSlider* slider : findChildren<QSlider*>())
        connect(slider, &QSlider::valueChanged, this, watch(slider));
}

// Can be called again for each run of the dialog: the set of changes and the last edits are
// dropped first. With either record null the controls are left as they are, and a later OK finds
// the null pointer and writes nothing.
void SettingsImpl::load(QObject* owner, ToolbarPreferences* preferences, DecoderSettings* decoder, bool withDecoderPage)
{
    owner_ = owner;
    preferences_ = preferences;
    decoder_ = decoder;
    withDecoderPage_ = withDecoderPage;
    changed_.clear();
    edits_ = {};
    if (preferences_ == nullptr || decoder_ == nullptr)
        return;
    // The setters below emit the same signals as a user's action. Without this flag each value
    // that differs from the previous run would count as changed and be written on OK.
    loading_ = true;
    const ToolbarPreferences& p = *preferences_;
    const DecoderSettings& d = *decoder_;

    // Looking at the first tab tells whether the page is in place, so loading twice in the same
    // mode neither inserts nor removes it again.
    QTabWidget* tabs = ui->tabWidget2;
    if (withDecoderPage && tabs->widget(0) != decoderPage_)
        tabs->insertTab(0, decoderPage_, QCoreApplication::translate("ToolbarSettings", "Decoder"));
    else if (!withDecoderPage && tabs->widget(0) == decoderPage_)
        tabs->removeTab(0);

    // Has to come before the calls further down that disable dependent controls, or it would undo
    // them.
    for (QWidget* control : ui->tab_2->findChildren<QWidget*>())
        control->setEnabled(true);

    ui->langCheckBox->setChecked(p.useAudioDefaults != 0);
    // Called directly because setChecked emits toggled only when the state changes. If the box was
    // already off from the last run, no signal would come and the language lists could stay
    // enabled.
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
    // Setting the current index from code does not emit activated, so the slot that normally
    // enables the sliders would not run.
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

    // A pair missing from the table shows as the first item. A stored 16 and 9 selects item 3,
    // while 5 and 4 shows "Original" and stays stored unless the user touches the list.
    ui->aspectRatioCombo->setCurrentIndex(0);
    for (std::size_t i = 0; i < aspectRatios.size(); ++i) {
        if (aspectRatios[i].x == d.aspectRatioX && aspectRatios[i].y == d.aspectRatioY)
            ui->aspectRatioCombo->setCurrentIndex(static_cast<int>(i));
    }

    // The raw value is kept because the slider may have moved it into its own range, after which
    // its position no longer tells whether a strength was stored.
    loadedWarmthStrength_ = d.warmthStrength;
    setWindowIcon(icon_);
    accepted_ = false;
    loading_ = false;
}

// Goes from table index to name to position, since the list is sorted by name and its items carry
// no index.
void SettingsImpl::selectLanguage(QComboBox* box, int index)
{
    // An index without a name in the list leaves the selection as it is.
    if (!LanguageTable::isValidIndex(index))
        return;
    const int position = box->findText(languageName(index), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position >= 0)
        box->setCurrentIndex(position);
}

// The reverse of selectLanguage: finds the first table index whose name is the one shown. If none
// matches it returns false and leaves the output untouched.
bool SettingsImpl::storeLanguage(const QComboBox* box, std::int32_t* index)
{
    const QString shown = box->currentText();
    for (int i = 0; i < LanguageTable::count; ++i) {
        if (languageName(i) == shown) {
            *index = i;
            return true;
        }
    }
    return false;
}

// The accepted flag is set even when no records are loaded; in that case nothing is written,
// signalled or posted.
void SettingsImpl::okButton_clicked()
{
    hide();
    accepted_ = true;
    if (preferences_ == nullptr || decoder_ == nullptr)
        return;
    // The edits must be in place before the signal, so that a directly connected receiver can call
    // copyEdits at once. The save request is posted ahead of the apply request, and Qt delivers
    // them in that order.
    edits_ = writeChanges(*preferences_, *decoder_);
    emit recordsEdited();
    postToOwner(SessionEvent::SaveToolbarPreferencesRequest);
    postToOwner(SessionEvent::ApplyDecoderSettings);
}

SettingsImpl::Edits SettingsImpl::writeChanges(ToolbarPreferences& p, DecoderSettings& d) const
{
    Edits edits;
    RecordWriter<ToolbarPreferences> preference{p, edits.preferences};
    RecordWriter<DecoderSettings> decoder{d, edits.decoder};
    // The writer is a generic parameter, so one helper serves both records. With inverted set, a
    // ticked logo box gives true != true, hence 0 in disableLogo, and an unticked one gives 1.
    const auto setFlag = [this](auto& write, auto field, const QCheckBox* box, bool inverted = false) {
        if (changed(box))
            write(field, flag(box->isChecked() != inverted));
    };
    const auto setValue = [this](auto& write, auto field, const QSlider* slider) {
        if (changed(slider))
            write(field, slider->value());
    };

    setFlag(preference, &ToolbarPreferences::useAudioDefaults, ui->langCheckBox);
    // Shared by both lists. This is sound because storeLanguage must succeed before the value is
    // used.
    std::int32_t language = 0;
    if (changed(ui->audioComboBox) && storeLanguage(ui->audioComboBox, &language))
        preference(&ToolbarPreferences::audioDefaultId, language);
    if (changed(ui->subtitleComboBox) && storeLanguage(ui->subtitleComboBox, &language))
        preference(&ToolbarPreferences::subtitleDefaultId, language);
    setFlag(preference, &ToolbarPreferences::enableMenuNav, ui->menuCheckBox);
    setFlag(preference, &ToolbarPreferences::menuAlwaysOnTop, ui->alwaysOnTopCheckBox);
    setFlag(preference, &ToolbarPreferences::notifyUser, ui->notifyCheckBox);

    setFlag(decoder, &DecoderSettings::disableLogo, ui->logoCheckBox, true);
    setValue(decoder, &DecoderSettings::brightness, ui->brightnessSlider);
    setValue(decoder, &DecoderSettings::contrast, ui->contrastSlider);
    setValue(decoder, &DecoderSettings::saturation, ui->saturationSlider);
    setFlag(decoder, &DecoderSettings::warmthFilter, ui->filmEffectCheckBox);
    setValue(decoder, &DecoderSettings::warmthStrength, ui->filmEffectSlider);
    // Ticked over no strength at all: the effect comes at the strength shown.
    if (changed(ui->filmEffectCheckBox) && ui->filmEffectCheckBox->isChecked() && !changed(ui->filmEffectSlider) &&
        loadedWarmthStrength_ <= 0)
        decoder(&DecoderSettings::warmthStrength, ui->filmEffectSlider->value());
    setValue(decoder, &DecoderSettings::deblockPPLevel, ui->deblockingSlider);
    setValue(decoder, &DecoderSettings::deringPPLevel, ui->deringingSlider);

    // One choice sets several fields that belong together. Picking item 2 writes ppLevel 2,
    // disablePP 0, autoPP 1 and autoPPLevel 60; items 0 and 3 leave autoPPLevel as it was.
    if (changed(ui->postProcessingComboBox)) {
        const int level = ui->postProcessingComboBox->currentIndex();
        preference(&ToolbarPreferences::ppLevel, level);
        switch (level) {
        case 0: // "Off"
            decoder(&DecoderSettings::disablePP, 1);
            decoder(&DecoderSettings::autoPP, 0);
            break;
        case 1: // "Automatic Deblocking"
            decoder(&DecoderSettings::disablePP, 0);
            decoder(&DecoderSettings::autoPP, 1);
            decoder(&DecoderSettings::autoPPLevel, 40);
            break;
        case 2: // "Fully Automatic"
            decoder(&DecoderSettings::disablePP, 0);
            decoder(&DecoderSettings::autoPP, 1);
            decoder(&DecoderSettings::autoPPLevel, 60);
            break;
        default: // "Custom": the sliders' levels apply
            decoder(&DecoderSettings::disablePP, 0);
            decoder(&DecoderSettings::autoPP, 0);
            break;
        }
    }

    if (!withDecoderPage_)
        return edits; // the "Decoder" page was not there to be seen
    if (changed(ui->aspectRatioCombo)) {
        // The at call throws for an index outside the table, so the combo box must have as many
        // items as the table has pairs.
        const AspectRatio aspect = aspectRatios.at(static_cast<std::size_t>(ui->aspectRatioCombo->currentIndex()));
        decoder(&DecoderSettings::aspectRatioX, aspect.x);
        decoder(&DecoderSettings::aspectRatioY, aspect.y);
    }
    setFlag(decoder, &DecoderSettings::smoothPlayback, ui->smoothCheckBox);
    setFlag(decoder, &DecoderSettings::supportGenericMpeg4, ui->genericMPEG4CheckBox);
    setFlag(decoder, &DecoderSettings::extendedYuvMode, ui->yuvCheckBox);
    setFlag(decoder, &DecoderSettings::extendedOverlayMode, ui->extendedOverlayCheckBox);
    return edits;
}

// Reads the values from the dialog's record at the time of the call, not from a copy made on OK,
// so that record must still exist.
void SettingsImpl::copyEdits(ToolbarPreferences& preferences) const
{
    if (preferences_ == nullptr)
        return;
    for (const auto field : edits_.preferences)
        preferences.*field = preferences_->*field;
}

void SettingsImpl::copyEdits(DecoderSettings& decoder) const
{
    if (decoder_ == nullptr)
        return;
    for (const auto field : edits_.decoder)
        decoder.*field = decoder_->*field;
}

void SettingsImpl::cancelButton_clicked()
{
    hide();
    accepted_ = false;
    postToOwner(SessionEvent::ApplyDecoderSettings);
}

// QDialog comes here for Escape and the close button. The base method is not called, so the
// finished and rejected signals are not emitted; accepted() tells the outcome instead.
void SettingsImpl::reject()
{
    // The accepted flag stays as the last load left it.
    hide();
    postToOwner(SessionEvent::ApplyDecoderSettings);
}

void SettingsImpl::postToOwner(SessionEvent event)
{
    // The QPointer turns null when the owner is destroyed, and the event is then dropped.
    // Otherwise postEvent takes ownership of the event, which must therefore be on the heap.
    if (owner_)
        QCoreApplication::postEvent(owner_, new QEvent(quor::model::eventType(event)));
}

// Runs outside a load, so each slider that actually moves counts as changed. One already at 0
// emits nothing and stays unmarked. The records change on OK, not here.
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

// Runs on a user's choice; load calls the helper itself.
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

// Disabling leaves the chosen ratio in place, and writeChanges goes by what was changed, not by
// what is enabled.
void SettingsImpl::extendedOverlayCheckBox_toggled(bool on)
{
    ui->aspectRatioCombo->setEnabled(on);
    ui->textLabel2_2->setEnabled(on);
}
