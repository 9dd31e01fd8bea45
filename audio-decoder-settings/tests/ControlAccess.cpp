/*
 * Reads and operates the controls of a dialog from outside, given only window handles. Texts
 * travel through the wide-character functions, and utf8 converts them where bytes are needed. The
 * combo box helpers address items by position, counted from 0.
 */
#include "ControlAccess.h"

#include <commctrl.h>

std::wstring windowText(HWND hwnd)
{
    // One extra character makes room for the terminating null. The second resize cuts to the count
    // really copied, since the length announced may exceed it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring className(HWND hwnd)
{
    // A class name beyond 63 characters is cut.
    wchar_t name[64] = {};
    return std::wstring(name, static_cast<std::size_t>(GetClassNameW(hwnd, name, 64)));
}

namespace {

std::wstring itemText(HWND combo, int position)
{
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(position), 0);
    // CB_ERR, the answer for a position with no item, gives an empty text.
    if (length < 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return text;
}

} // namespace

std::vector<std::wstring> comboItems(HWND combo)
{
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int position = 0; position < count; ++position) {
        items.push_back(itemText(combo, position));
    }
    return items;
}

std::vector<int> comboItemData(HWND combo)
{
    std::vector<int> data;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int position = 0; position < count; ++position) {
        data.push_back(static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(position), 0)));
    }
    return data;
}

std::wstring selectedItem(HWND combo)
{
    const auto position = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return position < 0 ? std::wstring() : itemText(combo, position);
}

bool isChecked(HWND button)
{
    // An indeterminate check box counts as not checked.
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int checkedRadio(HWND dialog, int firstId, int count)
{
    // Relies on consecutive ids, not on window order: with firstId 1000 and count 4 it tests 1000
    // to 1003, and answers 2 when 1002 is checked.
    for (int position = 0; position < count; ++position) {
        if (isChecked(GetDlgItem(dialog, firstId + position))) {
            return position;
        }
    }
    return -1;
}

void click(HWND button)
{
    // The button notifies its parent during this call, so the parent's handler has run when it
    // returns.
    SendMessageW(button, BM_CLICK, 0, 0);
}

void selectItem(HWND combo, int position)
{
    // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so a handler for that notification does not
    // run.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

void setSliderPosition(HWND slider, int position)
{
    // The track bar pulls a position outside its range to the nearer end.
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

std::string utf8(const std::wstring& text)
{
    // The first call only measures. With the length given explicitly, no terminating null is
    // counted; an empty text yields 0 and so an empty result.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}
