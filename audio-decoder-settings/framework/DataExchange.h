#pragma once

#include <windows.h>

namespace quor::framework {

class CWnd;

// Moves values between a dialog's members and its controls, one call per
// member, in the order the dialog's doDataExchange makes the calls. Towards
// the controls it sets them from the members; when saving it reads them back.
class CDataExchange {
public:
    CDataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    bool saving() const { return saving_; }

    // The radio group that starts at firstId and runs through the following
    // radio buttons up to the next control that starts a group. The index is
    // that of the checked button; -1 when none is (towards the controls, an
    // index outside the group leaves every button unchecked).
    void radio(int firstId, int& index) const;
    // A check box's state: 0 unchecked, 1 checked, 2 indeterminate.
    void check(int id, int& state) const;
    // A track bar's position; the track bar keeps it within its range.
    void slider(int id, int& position) const;
    // Attaches the control object to the dialog's control (both directions).
    void control(int id, CWnd& control) const;
    // The selected position of a combo box; -1 when nothing is selected.
    void comboIndex(int id, int& index) const;

private:
    HWND item(int id) const { return GetDlgItem(dialog_, id); }

    HWND dialog_;
    bool saving_;
};

} // namespace quor::framework
