/*
 * Copies values between variables and dialog controls, which are looked up by id at each call. The
 * saving flag, fixed at construction, picks the direction, so one doDataExchange serves both
 * loading and saving.
 */
#include "framework/DataExchange.h"

#include "framework/Wnd.h"

#include <commctrl.h>

namespace quor::framework {
namespace {

bool isRadioButton(HWND control)
{
    // The control itself tells what it is, so a label or check box after the last radio button
    // ends the walk in radio.
    return (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

bool startsGroup(HWND control)
{
    return (GetWindowLongA(control, GWL_STYLE) & WS_GROUP) != 0;
}

} // namespace

void CDataExchange::radio(int firstId, int& index) const
{
    if (saving_) {
        index = -1;
    }
    int position = 0;
    for (HWND button = item(firstId); button != nullptr && isRadioButton(button);
         button = GetWindow(button, GW_HWNDNEXT), ++position) {
        // Position 0 is exempt: the first button normally carries WS_GROUP itself and would end
        // the walk at once.
        if (position > 0 && startsGroup(button)) {
            break;
        }
        if (saving_) {
            // The first checked button wins: with the third one checked, index becomes 2 and later
            // buttons no longer change it.
            if (index < 0 && SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                index = position;
            }
        } else {
            SendMessageA(button, BM_SETCHECK, position == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void CDataExchange::check(int id, int& state) const
{
    if (saving_) {
        state = static_cast<int>(SendMessageA(item(id), BM_GETCHECK, 0, 0));
    } else {
        SendMessageA(item(id), BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }
}

void CDataExchange::slider(int id, int& position) const
{
    if (saving_) {
        position = static_cast<int>(SendMessageA(item(id), TBM_GETPOS, 0, 0));
    } else {
        SendMessageA(item(id), TBM_SETPOS, TRUE, position);
    }
}

void CDataExchange::control(int id, CWnd& control) const
{
    control.attach(item(id));
}

void CDataExchange::comboIndex(int id, int& index) const
{
    if (saving_) {
        index = static_cast<int>(SendMessageA(item(id), CB_GETCURSEL, 0, 0));
    } else {
        // An index of -1 clears the selection.
        SendMessageA(item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

} // namespace quor::framework
