// The Korean dialog templates in the program file: every control with its
// id, class, text, place and size in dialog units and its exact style.

#include "DialogTemplate.h"
#include "ProgramFile.h"

#include <commctrl.h>

namespace {

// Styles are compared whole, so each constant spells out the complete value the resource holds.
// SS_LEFT, TBS_HORZ and BS_PUSHBUTTON are zero and only name the choice.
constexpr DWORD child = WS_CHILD | WS_VISIBLE;
constexpr DWORD staticText = child | WS_GROUP | SS_LEFT;
// WS_GROUP opens a group of radio buttons, and the next control with WS_GROUP closes it; within
// the group an automatic radio button clears the others when checked. Check box 1004 carries
// WS_GROUP too, which ends the group 1000 to 1003.
constexpr DWORD firstRadio = child | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD radio = child | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD checkBox = child | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD combo = child | WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD slider = child | WS_TABSTOP | TBS_HORZ | TBS_NOTICKS | TBS_BOTH;
constexpr DWORD defaultButton = child | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD button = child | WS_TABSTOP | BS_PUSHBUTTON;

struct Row {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    short x, y, cx, cy;
    DWORD style;
};

// The combo boxes have no text in the template; what the running dialog shows there is their
// selection. Their heights, 129 and 81, take in the dropped list, not just the closed box.
const Row mainDialog[] = {
    {-1, L"Static", L"출력 샘플 포맷", 7, 7, 47, 8, staticText},
    {1000, L"Button", L"PCM 16비트", 15, 18, 53, 10, firstRadio},
    {1001, L"Button", L"PCM 24비트", 71, 18, 53, 10, radio},
    {1002, L"Button", L"PCM 32비트", 127, 18, 53, 10, radio},
    {1003, L"Button", L"IEEE Float", 183, 18, 47, 10, radio},
    {1004, L"Button", L"정규화", 15, 32, 37, 10, checkBox | WS_GROUP},
    {-1, L"Static", L"증폭", 56, 33, 15, 8, staticText},
    {1005, L"msctls_trackbar32", L"", 77, 32, 157, 10, slider},
    {-1, L"Static", L"AC3 디코더 설정", 7, 48, 52, 8, staticText},
    {1006, L"Button", L"스피커", 15, 60, 37, 10, firstRadio},
    {1007, L"Button", L"S/PDIF", 15, 71, 37, 10, radio},
    {1008, L"ComboBox", L"", 60, 59, 124, 129, combo},
    {1009, L"Button", L"LFE", 191, 60, 27, 10, checkBox},
    {1010, L"Button", L"다이나믹 레인지 조정", 15, 82, 82, 10, checkBox},
    {-1, L"Static", L"DTS 디코더 설정", 7, 97, 53, 8, staticText},
    {1011, L"Button", L"스피커", 15, 109, 37, 10, firstRadio},
    {1012, L"Button", L"S/PDIF", 15, 120, 37, 10, radio},
    {1013, L"ComboBox", L"", 60, 108, 124, 81, combo},
    {1014, L"Button", L"LFE", 191, 109, 27, 10, checkBox},
    {-1, L"Static", L"AAC 디코더 설정", 7, 134, 53, 8, staticText},
    {1015, L"Button", L"스테레오로 다운믹스", 15, 145, 80, 10, checkBox},
    {1, L"Button", L"확인", 79, 160, 40, 14, defaultButton},
    {2, L"Button", L"취소", 132, 160, 40, 14, button},
};

// The icon's text is the ordinal of its resource, which the parser writes as "#128".
const Row aboutBox[] = {
    {-1, L"Static", L"#128", 11, 17, 20, 20, child | SS_ICON},
    {-1, L"Static", L"MPEG 오디오 디코더 설정 버전 0.1", 40, 10, 119, 8, staticText},
    {-1, L"Static", L"2004/09/05  Solvane Pack", 40, 25, 119, 8, staticText},
    {1, L"Button", L"확인", 178, 7, 50, 16, defaultButton},
};

// Rows are matched to items by position, so the template's order is checked too; equal counts are
// asserted before the shared index is used.
void expectItems(const DialogTemplate& dialog, const Row* rows, std::size_t count)
{
    ASSERT_EQ(dialog.items.size(), count);
    for (std::size_t index = 0; index < count; ++index) {
        const Row& row = rows[index];
        const DialogItem& item = dialog.items[index];
        SCOPED_TRACE("control " + std::to_string(index) + ", id " + std::to_string(row.id));
        EXPECT_EQ(item.id, row.id);
        // A class stored by ordinal comes back with the parser's spelling, one stored by name with
        // the template's, so case is ignored.
        EXPECT_EQ(_wcsicmp(item.className.c_str(), row.className), 0);
        EXPECT_EQ(item.text, row.text);
        EXPECT_EQ(item.x, row.x);
        EXPECT_EQ(item.y, row.y);
        EXPECT_EQ(item.cx, row.cx);
        EXPECT_EQ(item.cy, row.cy);
        EXPECT_EQ(item.style, row.style) << std::hex << item.style << " instead of " << row.style;
        EXPECT_EQ(item.exStyle, 0u);
    }
}

class DialogTemplates : public ProgramResources {
protected:
    // resource() yields a view of the loaded module's bytes, and the parser copies what it keeps
    // out of them. A missing dialog gives an empty view, which parses to nothing, so the tests'
    // ASSERT_TRUE catches it.
    std::optional<DialogTemplate> dialog(UINT id) const
    {
        return parseDialogTemplate(resource(dialogType, id, korean));
    }
};

TEST_F(DialogTemplates, MainDialog)
{
    // this-> is needed: the local variable's name already hides the member function in its own
    // initialiser.
    const std::optional<DialogTemplate> dialog = this->dialog(102);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, L"MPEG 오디오 디코더 설정");
    EXPECT_EQ(dialog->style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                                DS_SETFONT | DS_FIXEDSYS));
    EXPECT_EQ(dialog->exStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
    EXPECT_EQ(dialog->cx, 251);
    EXPECT_EQ(dialog->cy, 181);
    EXPECT_EQ(dialog->pointSize, 9);
    EXPECT_EQ(dialog->typeface, L"MS Shell Dlg");
    expectItems(*dialog, mainDialog, std::size(mainDialog));
}

TEST_F(DialogTemplates, AboutBox)
{
    const std::optional<DialogTemplate> dialog = this->dialog(100);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, L"MPEG 오디오 디코더 설정 정보");
    // Only the frame bit is compared here, whereas the main dialog's style must match entirely.
    EXPECT_EQ(dialog->style & DS_MODALFRAME, static_cast<DWORD>(DS_MODALFRAME));
    EXPECT_EQ(dialog->cx, 235);
    EXPECT_EQ(dialog->cy, 55);
    EXPECT_EQ(dialog->pointSize, 9);
    EXPECT_EQ(dialog->typeface, L"MS Shell Dlg");
    expectItems(*dialog, aboutBox, std::size(aboutBox));
}

} // namespace
