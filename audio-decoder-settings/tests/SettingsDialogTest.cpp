// The settings dialog with the registry: what it shows for stored values,
// what OK stores, and that Cancel stores nothing.

#include "ControlAccess.h"
#include "RunningDialog.h"
#include "SettingsRegistry.h"
#include "ShownSettings.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace {

using settings_registry::seven;
using settings_registry::Values;

// A stored value that need not be a 4-byte REG_DWORD.
struct RawValue {
    std::wstring name;
    DWORD type;
    // Written exactly as given: the length need not suit the type, and an empty vector makes a
    // value of zero bytes.
    std::vector<BYTE> data;
};

// Common base of the three parameterised suites and of the single test at the end. It has no
// TearDown, so whatever a test leaves in the registry is removed by the SetUp of the next one.
class SettingsDialogTest : public testing::Test {
protected:
    // gtest makes a new fixture for each parameter, so every case starts without the key. A fatal
    // assertion in clear() makes gtest skip the test body, which keeps a case from running on old
    // values.
    void SetUp() override { settings_registry::clear(); }
};

// ---- What the dialog shows -------------------------------------------------

struct ShowCase {
    // Also the last part of the gtest name, so it must be unique within its table and consist of
    // letters, digits and underscores.
    const char* name;
    Values stored;
    std::vector<RawValue> raw;
    // The rows name just the members that differ from the defaults of ShownSettings; an empty {}
    // therefore expects the dialog as it looks with nothing stored.
    ShownSettings shown;
};

// gtest finds this overload by argument-dependent lookup and prints the case name in messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ShowCase& showCase, std::ostream* out)
{
    *out << showCase.name;
}

class SettingsDialogShows : public SettingsDialogTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(SettingsDialogShows, TheStoredSettings)
{
    // An empty map writes nothing and so does not create the key either, which is what the case
    // "NoKey" relies on. All values must be in place before the dialog is opened below.
    settings_registry::store(GetParam().stored);
    for (const RawValue& value : GetParam().raw) {
        settings_registry::storeRaw(value.name, value.type, value.data);
    }
    RunningDialog dialog;
    // Fatal, because reading the controls makes no sense without a window.
    ASSERT_NE(dialog.hwnd(), nullptr);
    EXPECT_EQ(shownBy(dialog.hwnd()), GetParam().shown);
}

// A speaker number packs three things: a negative sign means S/PDIF, one bit means LFE (0x10 for
// AC-3, 0x80 for DTS), and the rest is the layout code. So -23 is S/PDIF with 23 = 0x10 + 7, and
// 137 = 0x80 + 9 is speakers with LFE; code 7 in the AC-3 list and code 9 in the DTS list are the
// same layout. A code without an item shows stereo but keeps its output and LFE. Raw bytes are
// little-endian: E9 FF FF FF is -23 again.
const ShowCase showCases[] = {
    {"NoKey", {}, {}, {}},
    {"Ac3SpdifWithLfe",
     {{L"AC3SpeakerConfig", -23}},
     {},
     {.ac3Output = 1, .ac3Layout = L"3 프론트 + 2 리어", .ac3Lfe = true}},
    {"DtsSpeakersWithLfe", {{L"DTSSpeakerConfig", 137}}, {}, {.dtsLayout = L"3 프론트 + 2 리어", .dtsLfe = true}},
    {"ZeroShowsSpeakers",
     {{L"AC3SpeakerConfig", 0}, {L"DTSSpeakerConfig", 0}},
     {},
     {.ac3Layout = L"듀얼 모노", .dtsLayout = L"모노"}},
    {"MonoCodesDifferPerList",
     {{L"AC3SpeakerConfig", 1}, {L"DTSSpeakerConfig", 1}},
     {},
     {.ac3Layout = L"모노", .dtsLayout = L"듀얼 모노"}},
    {"DolbyStereoIsCodeTen", {{L"AC3SpeakerConfig", 10}}, {}, {.ac3Layout = L"돌비 스테레오"}},
    {"CodesWithoutItemShowStereo",
     {{L"AC3SpeakerConfig", -(15 | 0x10)}, {L"DTSSpeakerConfig", 63 | 0x80}},
     {},
     {.ac3Output = 1, .ac3Lfe = true, .dtsLfe = true}},
    {"MoreCodesWithoutItemShowStereo", {{L"AC3SpeakerConfig", 11}, {L"DTSSpeakerConfig", -10}}, {}, {.dtsOutput = 1}},
    {"DtsCodeThreeShowsStereo", {{L"DTSSpeakerConfig", 3}}, {}, {}},
    // The most negative number has no positive counterpart: S/PDIF, code 0.
    {"MostNegativeNumber",
     {{L"AC3SpeakerConfig", INT32_MIN}, {L"DTSSpeakerConfig", INT32_MIN}},
     {},
     {.ac3Output = 1, .ac3Layout = L"듀얼 모노", .dtsOutput = 1, .dtsLayout = L"모노"}},
    {"BoostAboveRangeAtTheEnd", {{L"Boost", 150}}, {}, {.boost = 100}},
    {"EverySwitchOn",
     {{L"SampleFormat", 3},
      {L"Normalize", 1},
      {L"Boost", 42},
      {L"AC3DynamicRangeControl", 1},
      {L"AACSpeakerConfig", 1}},
     {},
     {.sampleFormat = 3, .normalize = true, .boost = 42, .ac3DynamicRange = true, .aacDownmix = true}},
    // A sample format the group has no button for shows the default.
    {"SampleFormatAboveRange", {{L"SampleFormat", 7}}, {}, {}},
    {"SampleFormatBelowRange", {{L"SampleFormat", -1}, {L"Boost", 5}}, {}, {.boost = 5}},
    // A check box shows any number but 0 as checked.
    {"AnyNonZeroFlagIsOn",
     {{L"Normalize", 2}, {L"AC3DynamicRangeControl", -1}, {L"AACSpeakerConfig", 0x100}},
     {},
     {.normalize = true, .ac3DynamicRange = true, .aacDownmix = true}},
    // Only a value of exactly 4 bytes is read; others count as missing.
    {"ValuesNotFourBytesLongAreMissing",
     {},
     {{L"Boost", REG_BINARY, {50, 0}},
      {L"SampleFormat", REG_BINARY, {2, 0, 0, 0, 0}},
      {L"AC3SpeakerConfig", REG_QWORD, {0xE9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {L"Normalize", REG_BINARY, {}}},
     {}},
    // The registry type is not looked at: 4 bytes are a number.
    {"FourBytesOfAnyTypeAreANumber",
     {},
     {{L"Boost", REG_BINARY, {50, 0, 0, 0}}, {L"AC3SpeakerConfig", REG_BINARY, {0xE9, 0xFF, 0xFF, 0xFF}}},
     {.boost = 50, .ac3Output = 1, .ac3Layout = L"3 프론트 + 2 리어", .ac3Lfe = true}},
};

// The lambda replaces gtest's running numbers with the case names, so a single case can be picked
// with a filter and keeps its name when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogShows, testing::ValuesIn(showCases),
                         [](const auto& named) { return std::string(named.param.name); });

// ---- What OK stores --------------------------------------------------------

struct OkCase {
    const char* name;
    // Stored before the dialog opens; empty means that the key does not exist at that time.
    Values before;
    // Runs on the test thread and plays the user between opening the dialog and clicking OK.
    std::function<void(HWND)> change;
    // The entire content expected in the key, not just the values that changed.
    Values stored;
    // What the dialog shows when it is opened again.
    std::optional<ShownSettings> reopened;
};

void PrintTo(const OkCase& okCase, std::ostream* out)
{
    *out << okCase.name;
}

// The parameter is a whole OkCase, so one test body serves both the plain round trips and the
// cases where OK replaces unusual stored numbers.
class SettingsDialogOk : public SettingsDialogTest, public testing::WithParamInterface<OkCase> {};

TEST_P(SettingsDialogOk, StoresAllSevenValues)
{
    settings_registry::store(GetParam().before);
    {
        // The block destroys this dialog before a second one is opened further down.
        RunningDialog dialog;
        ASSERT_NE(dialog.hwnd(), nullptr);
        GetParam().change(dialog.hwnd());
        click(dialog.item(IDOK));
        // Waiting for the dialog to end comes before the registry is read, since its thread may
        // still be storing values after the click. A dialog that stays open gives -2 and fails
        // here.
        ASSERT_EQ(dialog.result(), IDOK);
    }
    // Compares whole maps, so a value that is absent, extra or different fails the case.
    EXPECT_EQ(settings_registry::stored(), GetParam().stored);

    // With std::nullopt the second opening is skipped; ShownSettings{} is a real expectation,
    // namely the defaults.
    if (GetParam().reopened) {
        RunningDialog dialog;
        ASSERT_NE(dialog.hwnd(), nullptr);
        EXPECT_EQ(shownBy(dialog.hwnd()), *GetParam().reopened);
    }
}

// For cases in which OK alone must write all seven values, either the defaults or tidied forms of
// what was stored.
void noChange(HWND) {}

// Each row traces the way from controls to numbers. The arguments of seven() are sample format,
// normalise, boost, AC-3 speakers, AC-3 dynamic range, DTS speakers and AAC. With nothing stored,
// both speaker numbers become 2, the code for stereo, and the others 0.
const OkCase okCases[] = {
    {"NoKeyStoresTheDefaults", {}, noChange, seven(0, 0, 0, 2, 0, 2, 0), ShownSettings{}},
    {"Ac3SpdifWithLfe",
     {},
     [](HWND dialog) {
         click(GetDlgItem(dialog, IDC_AC3_SPDIF));
         click(GetDlgItem(dialog, IDC_AC3_LFE));
         // The position in the list is not the layout code: AC-3 item 8 has code 7. With LFE this
         // is 7 + 0x10 = 23, and S/PDIF negates it to -23.
         selectItem(GetDlgItem(dialog, IDC_AC3_LAYOUT), 8);
     },
     seven(0, 0, 0, -23, 0, 2, 0),
     ShownSettings{.ac3Output = 1, .ac3Layout = L"3 프론트 + 2 리어", .ac3Lfe = true}},
    {"DtsSpeakersWithLfe",
     {},
     [](HWND dialog) {
         click(GetDlgItem(dialog, IDC_DTS_LFE));
         // DTS item 7 has code 9, and 9 + 0x80 = 137; speakers stay selected, so the number is
         // positive.
         selectItem(GetDlgItem(dialog, IDC_DTS_LAYOUT), 7);
     },
     seven(0, 0, 0, 2, 0, 137, 0),
     ShownSettings{.dtsLayout = L"3 프론트 + 2 리어", .dtsLfe = true}},
    // Zero carries no sign: S/PDIF comes back as speakers.
    {"LayoutZeroOnSpdifIsZero",
     {},
     [](HWND dialog) {
         click(GetDlgItem(dialog, IDC_AC3_SPDIF));
         // AC-3 item 1 has code 0, as does DTS item 0 below. LFE stays off, so negating for S/PDIF
         // gives 0 again.
         selectItem(GetDlgItem(dialog, IDC_AC3_LAYOUT), 1);
         click(GetDlgItem(dialog, IDC_DTS_SPDIF));
         selectItem(GetDlgItem(dialog, IDC_DTS_LAYOUT), 0);
     },
     seven(0, 0, 0, 0, 0, 0, 0),
     ShownSettings{.ac3Layout = L"듀얼 모노", .dtsLayout = L"모노"}},
    {"DolbyStereoStoresTen",
     {},
     [](HWND dialog) { selectItem(GetDlgItem(dialog, IDC_AC3_LAYOUT), 3); },
     seven(0, 0, 0, 10, 0, 2, 0),
     std::nullopt},
    {"EveryOtherControl",
     {},
     [](HWND dialog) {
         click(GetDlgItem(dialog, IDC_SAMPLE_PCM32));
         click(GetDlgItem(dialog, IDC_NORMALIZE));
         setSliderPosition(GetDlgItem(dialog, IDC_BOOST), 77);
         click(GetDlgItem(dialog, IDC_AC3_DYNAMIC_RANGE));
         click(GetDlgItem(dialog, IDC_AAC_DOWNMIX));
     },
     seven(2, 1, 77, 2, 1, 2, 1),
     ShownSettings{.sampleFormat = 2, .normalize = true, .boost = 77, .ac3DynamicRange = true, .aacDownmix = true}},
    {"SpeakersAgainAfterSpdif",
     {{L"AC3SpeakerConfig", -23}, {L"DTSSpeakerConfig", -137}},
     [](HWND dialog) {
         click(GetDlgItem(dialog, IDC_AC3_SPEAKERS));
         click(GetDlgItem(dialog, IDC_DTS_SPEAKERS));
         // A click toggles the box. The stored -137 opens with LFE checked, so this clears it and
         // leaves 137 - 0x80 = 9. The AC-3 box is not touched, hence 23 with its LFE bit.
         click(GetDlgItem(dialog, IDC_DTS_LFE));
     },
     seven(0, 0, 0, 23, 0, 9, 0),
     std::nullopt},
    {"BoostAboveRangeStoresTheEnd", {{L"Boost", 150}}, noChange, seven(0, 0, 100, 2, 0, 2, 0), std::nullopt},
    {"LayoutWithoutItemStoresStereo",
     {{L"AC3SpeakerConfig", -(12 | 0x10)}, {L"DTSSpeakerConfig", 3}},
     noChange,
     seven(0, 0, 0, -(2 | 0x10), 0, 2, 0),
     std::nullopt},
    {"OutOfRangeValuesStoredClean",
     {{L"SampleFormat", 7}, {L"Normalize", 2}, {L"AACSpeakerConfig", -1}},
     noChange,
     seven(0, 1, 0, 2, 0, 2, 1),
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogOk, testing::ValuesIn(okCases),
                         [](const auto& named) { return std::string(named.param.name); });

// The user changes every kind of control before cancelling.
void changeEverything(HWND dialog)
{
    // The radio button, check box, slider and list are all operated, so a control that wrote to
    // the registry at once, without waiting for OK, would show up in the Cancel test.
    click(GetDlgItem(dialog, IDC_SAMPLE_PCM24));
    click(GetDlgItem(dialog, IDC_NORMALIZE));
    setSliderPosition(GetDlgItem(dialog, IDC_BOOST), 12);
    click(GetDlgItem(dialog, IDC_AC3_SPDIF));
    selectItem(GetDlgItem(dialog, IDC_AC3_LAYOUT), 0);
    click(GetDlgItem(dialog, IDC_DTS_LFE));
}

// ---- Cancel ----------------------------------------------------------------

struct CancelCase {
    const char* name;
    // Must end the dialog with IDCANCEL; the test waits for that result.
    std::function<void(HWND)> cancel;
};

void PrintTo(const CancelCase& cancelCase, std::ostream* out)
{
    *out << cancelCase.name;
}

class SettingsDialogCancel : public SettingsDialogTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(SettingsDialogCancel, StoresNothing)
{
    // All seven numbers differ from the defaults, so writing defaults on Cancel would be noticed.
    const Values before = seven(1, 1, 50, -23, 1, 137, 1);
    // The pass without the key has to come first: SetUp has just removed it, and nothing in the
    // loop removes it after the second pass has stored values.
    for (const bool keyStored : {false, true}) {
        SCOPED_TRACE(keyStored ? "with stored settings" : "without the key");
        if (keyStored) {
            settings_registry::store(before);
        }
        RunningDialog dialog;
        ASSERT_NE(dialog.hwnd(), nullptr);
        changeEverything(dialog.hwnd());
        GetParam().cancel(dialog.hwnd());
        // Once the result is there the dialog has ended, so the registry checks below see its
        // final state.
        ASSERT_EQ(dialog.result(), IDCANCEL);
        // Needed besides the comparison below, because stored() gives an empty map both for no key
        // and for a key without values.
        EXPECT_EQ(settings_registry::keyExists(), keyStored);
        EXPECT_EQ(settings_registry::stored(), keyStored ? before : Values{});
    }
}

// Both ways must give the same result: the button by a click, the close box by the system command
// that its click sends.
const CancelCase cancelCases[] = {
    {"CancelButton", [](HWND dialog) { click(GetDlgItem(dialog, IDCANCEL)); }},
    {"CloseBox", [](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, SettingsDialogCancel, testing::ValuesIn(cancelCases),
                         [](const auto& named) { return std::string(named.param.name); });

// ---- A key that cannot be created ------------------------------------------

TEST_F(SettingsDialogTest, OkClosesWhenTheKeyCannotBeCreated)
{
    // Has to follow the clear() in SetUp, since the parent key can be made volatile just when it
    // does not exist yet.
    ASSERT_TRUE(settings_registry::makeKeyUncreatable());
    RunningDialog dialog;
    ASSERT_NE(dialog.hwnd(), nullptr);
    EXPECT_EQ(shownBy(dialog.hwnd()), ShownSettings{});
    changeEverything(dialog.hwnd());
    click(dialog.item(IDOK));
    // OK ends the dialog with IDOK even though nothing can be stored.
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_FALSE(settings_registry::keyExists());
}

} // namespace
