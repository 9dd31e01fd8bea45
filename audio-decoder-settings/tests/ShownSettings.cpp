/*
 * Reads the controls of an open dialog into one value that a test can compare as a whole, and
 * prints that value in gtest's messages.
 */
#include "ShownSettings.h"

#include "ControlAccess.h"
#include "resource.h"

#include <commctrl.h>

ShownSettings shownBy(HWND dialog)
{
    ShownSettings shown;
    // The four buttons have consecutive ids, and the result is the offset from the first, which
    // equals the stored SampleFormat number.
    shown.sampleFormat = checkedRadio(dialog, IDC_SAMPLE_PCM16, 4);
    shown.normalize = isChecked(GetDlgItem(dialog, IDC_NORMALIZE));
    // The slider's own position, so a stored 150 reads as 100 here.
    shown.boost = static_cast<int>(SendMessageW(GetDlgItem(dialog, IDC_BOOST), TBM_GETPOS, 0, 0));
    shown.ac3Output = checkedRadio(dialog, IDC_AC3_SPEAKERS, 2);
    // Takes the text rather than the position, so an expectation names the layout the user sees.
    shown.ac3Layout = selectedItem(GetDlgItem(dialog, IDC_AC3_LAYOUT));
    shown.ac3Lfe = isChecked(GetDlgItem(dialog, IDC_AC3_LFE));
    shown.ac3DynamicRange = isChecked(GetDlgItem(dialog, IDC_AC3_DYNAMIC_RANGE));
    shown.dtsOutput = checkedRadio(dialog, IDC_DTS_SPEAKERS, 2);
    shown.dtsLayout = selectedItem(GetDlgItem(dialog, IDC_DTS_LAYOUT));
    shown.dtsLfe = isChecked(GetDlgItem(dialog, IDC_DTS_LFE));
    shown.aacDownmix = isChecked(GetDlgItem(dialog, IDC_AAC_DOWNMIX));
    return shown;
}

// The layouts are wide strings and go through utf8() because the stream takes char.
void PrintTo(const ShownSettings& shown, std::ostream* out)
{
    *out << "{sample format " << shown.sampleFormat << ", normalise " << shown.normalize << ", boost " << shown.boost
         << ", AC-3 output " << shown.ac3Output << " \"" << utf8(shown.ac3Layout) << "\" LFE " << shown.ac3Lfe
         << " DRC " << shown.ac3DynamicRange << ", DTS output " << shown.dtsOutput << " \"" << utf8(shown.dtsLayout)
         << "\" LFE " << shown.dtsLfe << ", AAC downmix " << shown.aacDownmix << "}";
}
