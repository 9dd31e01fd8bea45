// What the user sees of the settings dialog: its texts as UTF-16, the
// controls in tab order, the layout lists, the system menu entry and the
// about box, the icons. (The templates' places and styles are checked from
// the program file, DialogTemplateTest.cpp.)

#include "ControlAccess.h"
#include "RunningDialog.h"
#include "SettingsRegistry.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>

namespace {

// One expected control. An id of -1 belongs to a control without an id of its own, such as a
// label, and is compared like the others because GetDlgCtrlID reports -1 for it.
struct ControlRow {
    int id;
    const wchar_t* className;
    const wchar_t* text; // null: not compared
};

// The main dialog's controls in tab order, as the user reads them.
const ControlRow mainControls[] = {
    {-1, L"Static", L"출력 샘플 포맷"},
    {1000, L"Button", L"PCM 16비트"},
    {1001, L"Button", L"PCM 24비트"},
    {1002, L"Button", L"PCM 32비트"},
    {1003, L"Button", L"IEEE Float"},
    {1004, L"Button", L"정규화"},
    {-1, L"Static", L"증폭"},
    {1005, L"msctls_trackbar32", L""},
    {-1, L"Static", L"AC3 디코더 설정"},
    {1006, L"Button", L"스피커"},
    {1007, L"Button", L"S/PDIF"},
    {1008, L"ComboBox", L"스테레오"},
    {1009, L"Button", L"LFE"},
    {1010, L"Button", L"다이나믹 레인지 조정"},
    {-1, L"Static", L"DTS 디코더 설정"},
    {1011, L"Button", L"스피커"},
    {1012, L"Button", L"S/PDIF"},
    {1013, L"ComboBox", L"스테레오"},
    {1014, L"Button", L"LFE"},
    {-1, L"Static", L"AAC 디코더 설정"},
    {1015, L"Button", L"스테레오로 다운믹스"},
    {1, L"Button", L"확인"},
    {2, L"Button", L"취소"},
};

// The null rows are the icon and the date line. AboutBoxThroughTheSystemMenu checks those two by
// position, as controls[0] and controls[2], so a row added or moved here shifts the indices used
// there.
const ControlRow aboutControls[] = {
    {-1, L"Static", nullptr},
    {-1, L"Static", L"MPEG 오디오 디코더 설정 버전 0.1"},
    {-1, L"Static", nullptr},
    {1, L"Button", L"확인"},
};

// GW_CHILD gives the first direct child and GW_HWNDNEXT walks down the Z order, which for a dialog
// is the order its template lists the controls in, hence the tab order. Windows nested inside a
// control are not visited.
std::vector<HWND> children(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    return controls;
}

// Compares position by position, so the order counts as well as the contents. The counts are
// asserted equal first, because the loop uses one index for both lists.
void expectControls(HWND dialog, const ControlRow* rows, std::size_t count)
{
    const std::vector<HWND> controls = children(dialog);
    ASSERT_EQ(controls.size(), count);
    for (std::size_t index = 0; index < count; ++index) {
        const ControlRow& row = rows[index];
        HWND control = controls[index];
        SCOPED_TRACE("control " + std::to_string(index) + ", id " + std::to_string(row.id));
        EXPECT_EQ(GetDlgCtrlID(control), row.id);
        // Window class names ignore case, and the system may spell one differently from the table,
        // so case must not decide.
        EXPECT_EQ(lstrcmpiW(className(control).c_str(), row.className), 0) << utf8(className(control));
        if (row.text != nullptr) {
            EXPECT_EQ(windowText(control), row.text) << utf8(windowText(control));
        }
    }
}

// The combo boxes' texts in mainControls are their selected items, and the about box test ends by
// expecting no registry key, so each test starts by clearing the settings.
class DialogAppearanceTest : public testing::Test {
protected:
    void SetUp() override { settings_registry::clear(); }
};

TEST_F(DialogAppearanceTest, MainDialogTextsAndControls)
{
    RunningDialog dialog;
    ASSERT_NE(dialog.hwnd(), nullptr);
    EXPECT_EQ(windowText(dialog.hwnd()), L"MPEG 오디오 디코더 설정");
    expectControls(dialog.hwnd(), mainControls, std::size(mainControls));
}

struct LayoutItem {
    const wchar_t* text;
    int code;
};

// Splits the pairs so that each list is compared whole: a missing, extra or swapped item fails,
// and so does a right text carrying the wrong code.
void expectLayouts(HWND combo, const std::vector<LayoutItem>& wanted)
{
    std::vector<std::wstring> texts;
    std::vector<int> codes;
    for (const LayoutItem& item : wanted) {
        texts.emplace_back(item.text);
        codes.push_back(item.code);
    }
    EXPECT_EQ(comboItems(combo), texts);
    EXPECT_EQ(comboItemData(combo), codes);
}

// The two combo boxes number the same layouts differently: 3 프론트 is 3 in the AC3 list but 5 in the
// DTS list, and 모노 is 1 against 0. The position is no substitute for the code either, since the
// AC3 list starts 1, 0, 2, 10.
TEST_F(DialogAppearanceTest, LayoutListsWithTheirCodes)
{
    RunningDialog dialog;
    ASSERT_NE(dialog.hwnd(), nullptr);
    expectLayouts(dialog.item(IDC_AC3_LAYOUT), {{L"모노", 1},
                                                {L"듀얼 모노", 0},
                                                {L"스테레오", 2},
                                                {L"돌비 스테레오", 10},
                                                {L"3 프론트", 3},
                                                {L"2 프론트 + 1 리어", 4},
                                                {L"3 프론트 + 1 리어", 5},
                                                {L"2 프론트 + 2 리어", 6},
                                                {L"3 프론트 + 2 리어", 7},
                                                {L"채널 1", 8},
                                                {L"채널 2", 9}});
    expectLayouts(dialog.item(IDC_DTS_LAYOUT), {{L"모노", 0},
                                                {L"듀얼 모노", 1},
                                                {L"스테레오", 2},
                                                {L"3 프론트", 5},
                                                {L"2 프론트 + 1 리어", 6},
                                                {L"3 프론트 + 1 리어", 7},
                                                {L"2 프론트 + 2 리어", 8},
                                                {L"3 프론트 + 2 리어", 9}});
}

TEST_F(DialogAppearanceTest, AboutBoxThroughTheSystemMenu)
{
    RunningDialog dialog;
    ASSERT_NE(dialog.hwnd(), nullptr);

    // FALSE asks for the window's own copy of the menu, the one holding added entries; TRUE would
    // reset it to the standard menu.
    HMENU systemMenu = GetSystemMenu(dialog.hwnd(), FALSE);
    ASSERT_NE(systemMenu, nullptr);
    const int count = GetMenuItemCount(systemMenu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuState(systemMenu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(systemMenu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
    wchar_t entry[128] = {};
    GetMenuStringW(systemMenu, static_cast<UINT>(count - 1), entry, 128, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(entry), L"MPEG 오디오 디코더 설정 정보(&A)...");

    // Posted: the about box runs modally inside the handling of the command.
    PostMessageW(dialog.hwnd(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    // Both windows are dialog boxes; the owner tells the about box from the settings dialog, which
    // has none.
    HWND about =
        waitForWindow([&](HWND hwnd) { return isDialogBox(hwnd) && GetWindow(hwnd, GW_OWNER) == dialog.hwnd(); });
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(windowText(about), L"MPEG 오디오 디코더 설정 정보");
    expectControls(about, aboutControls, std::size(aboutControls));
    const std::vector<HWND> controls = children(about);
    EXPECT_EQ(GetWindowLongW(controls[0], GWL_STYLE) & SS_TYPEMASK, static_cast<LONG>(SS_ICON));
    EXPECT_NE(SendMessageW(controls[0], STM_GETICON, 0, 0), 0);
    // Searching backwards from position 0 can match only there, so this asks whether the text
    // starts with the date.
    EXPECT_EQ(windowText(controls[2]).rfind(L"2004/09/05", 0), 0u) << utf8(windowText(controls[2]));

    // The about box ends on its own, back to the settings dialog.
    click(GetDlgItem(about, IDOK));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    EXPECT_FALSE(dialog.hasEnded());
    click(dialog.item(IDCANCEL));
    // result() waits for the dialog to end, so the registry is looked at only after it is done.
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_FALSE(settings_registry::keyExists());
}

TEST_F(DialogAppearanceTest, ApplicationIconForWindowAndDragging)
{
    RunningDialog dialog;
    ASSERT_NE(dialog.hwnd(), nullptr);
    // LoadIconW shares one handle among repeated loads of a resource from the same module, and the
    // dialog runs in this process, so the handles can be compared directly.
    const auto icon = reinterpret_cast<LRESULT>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(SendMessageW(dialog.hwnd(), WM_GETICON, ICON_BIG, 0), icon);
    EXPECT_EQ(SendMessageW(dialog.hwnd(), WM_GETICON, ICON_SMALL, 0), icon);
    EXPECT_EQ(SendMessageW(dialog.hwnd(), WM_QUERYDRAGICON, 0, 0), icon);
}

// Raised in the hook on the dialog's thread and read on the test's thread, hence atomic.
std::atomic<int> iconBackgroundErasures{0};

LRESULT CALLBACK countIconErasures(int code, WPARAM wParam, LPARAM lParam)
{
    // lParam points to a CWPSTRUCT only for HC_ACTION, so the code is tested first.
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ICONERASEBKGND) {
        ++iconBackgroundErasures;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Minimised, the dialog paints its icon itself over a background erased
// through WM_ICONERASEBKGND; otherwise the system paints it.
TEST_F(DialogAppearanceTest, PaintsItsIconWhenMinimised)
{
    RunningDialog dialog;
    ASSERT_NE(dialog.hwnd(), nullptr);
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, countIconErasures, nullptr, dialog.threadId());
    ASSERT_NE(hook, nullptr);

    iconBackgroundErasures = 0;
    // SendMessageW returns only when the dialog's thread has handled the paint, so the count is
    // final by the next line.
    SendMessageW(dialog.hwnd(), WM_PAINT, 0, 0);
    EXPECT_EQ(iconBackgroundErasures, 0);

    // With no window manager on the display, Wine restores a minimised
    // window a moment later; a paint counts when the dialog was minimised
    // before and still is after it.
    bool paintedMinimised = false;
    for (int attempt = 0; attempt < 10 && !paintedMinimised; ++attempt) {
        SendMessageW(dialog.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        // Zeroed after minimising, so that only erasures from here on count; each attempt starts
        // afresh, and the check after the loop sees the last one's.
        iconBackgroundErasures = 0;
        const bool before = IsIconic(dialog.hwnd());
        SendMessageW(dialog.hwnd(), WM_PAINT, 0, 0);
        paintedMinimised = before && IsIconic(dialog.hwnd());
    }
    ASSERT_TRUE(paintedMinimised);
    EXPECT_GE(iconBackgroundErasures, 1);

    UnhookWindowsHookEx(hook);
}

} // namespace
