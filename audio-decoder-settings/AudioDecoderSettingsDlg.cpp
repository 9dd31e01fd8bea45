#include "AudioDecoderSettingsDlg.h"

#include "SettingsKey.h"
#include "SpeakerConfig.h"
#include "framework/Resources.h"
#include "resource.h"

namespace quor::adecconf {
namespace {

constexpr int speakersOutput = 0;
constexpr int spdifOutput = 1;

// A check box value: any number but 0 means checked.
std::int32_t flagOf(std::optional<std::int32_t> stored)
{
    return stored.value_or(0) != 0 ? 1 : 0;
}

// The sample formats are 0 to 3; another number would leave no radio button
// checked and be written back as -1, so it shows the default instead.
std::int32_t sampleFormatOf(std::optional<std::int32_t> stored)
{
    const std::int32_t value = stored.value_or(0);
    return value >= 0 && value <= 3 ? value : 0;
}

// Fills the combo box and answers the position of the first item whose code
// is the wanted one, or the stereo position when no item has it.
int fillLayouts(framework::CComboBox& combo, std::span<const SpeakerLayout> layouts, int wantedCode)
{
    for (const SpeakerLayout& layout : layouts) {
        combo.setItemData(combo.addString(layout.text), layout.code);
    }
    for (int position = 0; position < combo.count(); ++position) {
        if (combo.itemData(position) == wantedCode) {
            return position;
        }
    }
    return stereoPosition;
}

} // namespace

CAudioDecoderSettingsDlg::CAudioDecoderSettingsDlg(HWND owner)
    : CDialog(IDD_AUDIODECODERSETTINGS_DIALOG, owner), icon_(framework::loadIcon(IDR_MAINFRAME))
{}

void CAudioDecoderSettingsDlg::doDataExchange(framework::CDataExchange& exchange)
{
    exchange.radio(IDC_SAMPLE_PCM16, sampleFormat_);
    exchange.check(IDC_NORMALIZE, normalize_);
    exchange.slider(IDC_BOOST, boost_);
    exchange.control(IDC_BOOST, boostSlider_);
    exchange.radio(IDC_AC3_SPEAKERS, ac3Output_);
    exchange.control(IDC_AC3_LAYOUT, ac3Combo_);
    exchange.check(IDC_AC3_LFE, ac3Lfe_);
    exchange.check(IDC_AC3_DYNAMIC_RANGE, ac3DynamicRange_);
    exchange.radio(IDC_DTS_SPEAKERS, dtsOutput_);
    exchange.control(IDC_DTS_LAYOUT, dtsCombo_);
    exchange.check(IDC_DTS_LFE, dtsLfe_);
    exchange.check(IDC_AAC_DOWNMIX, aacDownmix_);
    // The list positions last: the combo boxes are bound by then.
    exchange.comboIndex(IDC_AC3_LAYOUT, ac3ListPosition_);
    exchange.comboIndex(IDC_DTS_LAYOUT, dtsListPosition_);
}

BOOL CAudioDecoderSettingsDlg::onInitDialog()
{
    CDialog::onInitDialog();
    addAboutToSystemMenu();
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    showStoredSettings();
    return TRUE;
}

void CAudioDecoderSettingsDlg::addAboutToSystemMenu()
{
    HMENU systemMenu = GetSystemMenu(hwnd_, FALSE);
    if (systemMenu == nullptr) {
        return;
    }
    const std::string about = framework::loadString(IDS_ABOUTBOX);
    if (!about.empty()) {
        AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, about.c_str());
    }
}

// The key is open only while the values are read and shown.
void CAudioDecoderSettingsDlg::showStoredSettings()
{
    const SettingsKey key = SettingsKey::openForReading();
    sampleFormat_ = sampleFormatOf(key.read("SampleFormat"));
    normalize_ = flagOf(key.read("Normalize"));
    boost_ = key.read("Boost").value_or(0);
    // The range first, so that the track bar pulls a stored boost outside it
    // to the nearer end.
    boostSlider_.setRange(0, 100, false);

    const SpeakerChoice ac3 = decodeSpeakerConfig(key.read("AC3SpeakerConfig").value_or(2), ac3Format);
    ac3Output_ = ac3.spdif ? spdifOutput : speakersOutput;
    ac3Lfe_ = ac3.lfe ? 1 : 0;
    ac3DynamicRange_ = flagOf(key.read("AC3DynamicRangeControl"));

    const SpeakerChoice dts = decodeSpeakerConfig(key.read("DTSSpeakerConfig").value_or(2), dtsFormat);
    dtsOutput_ = dts.spdif ? spdifOutput : speakersOutput;
    dtsLfe_ = dts.lfe ? 1 : 0;
    aacDownmix_ = flagOf(key.read("AACSpeakerConfig"));

    ac3ListPosition_ = fillLayouts(ac3Combo_, ac3Layouts(), ac3.layoutCode);
    dtsListPosition_ = fillLayouts(dtsCombo_, dtsLayouts(), dts.layoutCode);
    updateData(false);
}

void CAudioDecoderSettingsDlg::onOK()
{
    updateData(true);
    // Open until the dialog has ended; a key that cannot be created leaves
    // the writes without effect, and the dialog ends all the same.
    const SettingsKey key = SettingsKey::createForWriting();
    key.write("SampleFormat", sampleFormat_);
    key.write("Normalize", normalize_);
    key.write("Boost", boost_);
    key.write("AC3SpeakerConfig",
              encodeSpeakerConfig({ac3Output_ == spdifOutput, ac3Lfe_ != 0, ac3Combo_.itemData(ac3ListPosition_)},
                                  ac3Format));
    key.write("AC3DynamicRangeControl", ac3DynamicRange_);
    key.write("DTSSpeakerConfig",
              encodeSpeakerConfig({dtsOutput_ == spdifOutput, dtsLfe_ != 0, dtsCombo_.itemData(dtsListPosition_)},
                                  dtsFormat));
    key.write("AACSpeakerConfig", aacDownmix_);
    CDialog::onOK();
}

bool CAudioDecoderSettingsDlg::onSysCommand(UINT id, LPARAM)
{
    if ((id & 0xFFF0) != IDM_ABOUTBOX) {
        return false;
    }
    framework::CDialog about(IDD_ABOUTBOX, hwnd_);
    about.doModal();
    return true;
}

// Minimised, the dialog draws its icon centred in the client area itself.
bool CAudioDecoderSettingsDlg::onPaint()
{
    if (!IsIconic(hwnd_)) {
        return false;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    SendMessageA(hwnd_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(hwnd_, &client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, icon_);
    EndPaint(hwnd_, &paint);
    return true;
}

HICON CAudioDecoderSettingsDlg::onQueryDragIcon()
{
    return icon_;
}

} // namespace quor::adecconf
