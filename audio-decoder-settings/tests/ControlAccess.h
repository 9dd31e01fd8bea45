#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Reading and working the dialog's controls as a user would see and use
// them. Texts are read through the UTF-16 functions, so they come back as
// the user sees them whatever code page the program wrote them in.

std::wstring windowText(HWND hwnd);
std::wstring className(HWND hwnd);
std::vector<std::wstring> comboItems(HWND combo);
std::vector<int> comboItemData(HWND combo);
// The selected item's text; empty when nothing is selected.
std::wstring selectedItem(HWND combo);
bool isChecked(HWND button);
// The position of the checked button among count radio buttons from firstId
// on; -1 when none is checked.
int checkedRadio(HWND dialog, int firstId, int count);

// A mouse click on a button (push button, check box, radio button).
void click(HWND button);
void selectItem(HWND combo, int position);
void setSliderPosition(HWND slider, int position);

// UTF-8 for test messages.
std::string utf8(const std::wstring& text);
