// Compiled with -fexec-charset=CP949: the profile key below is 8-bit text in
// code page 949.

#include "AudioDecoderSettingsApp.h"

#include "AudioDecoderSettingsDlg.h"

#include <commctrl.h>

namespace quor::adecconf {

BOOL CAudioDecoderSettingsApp::initInstance()
{
    InitCommonControls();
    CWinApp::initInstance();
    // The program keeps nothing in its profile; this only names its place.
    setRegistryKey("로컬 응용 프로그램 마법사에서 생성한 응용 프로그램");

    CAudioDecoderSettingsDlg dialog;
    setMainWindow(&dialog);
    dialog.doModal();
    setMainWindow(nullptr);
    // OK or Cancel alike: the program ends without a message loop.
    return FALSE;
}

// The program's application object.
CAudioDecoderSettingsApp theApp;

} // namespace quor::adecconf
