#pragma once

#include "framework/Wnd.h"

namespace quor::framework {

// A track bar ("msctls_trackbar32") of a dialog.
class CSliderCtrl : public CWnd {
public:
    void setRange(int minimum, int maximum, bool redraw);
    int position() const;
};

// A combo box of a dialog, filled through the 8-bit functions: item texts are
// in the ANSI code page. Every item carries an integer as its item data.
class CComboBox : public CWnd {
public:
    // Appends an item and answers its position, or -1 when it was not added.
    int addString(const char* text);
    void setItemData(int position, int data);
    // The item data at a position; -1 (CB_ERR) for a position with no item.
    int itemData(int position) const;
    int count() const;
};

} // namespace quor::framework
