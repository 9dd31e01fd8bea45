/*
 * Turns each call into window messages through CWnd::send, so the object must first be attached to
 * its control, as CDataExchange::control does.
 */
#include "framework/Controls.h"

#include <commctrl.h>

namespace quor::framework {

void CSliderCtrl::setRange(int minimum, int maximum, bool redraw)
{
    // The minimum is set without a redraw, leaving any repaint to the second message.
    send(TBM_SETRANGEMIN, FALSE, minimum);
    send(TBM_SETRANGEMAX, redraw ? TRUE : FALSE, maximum);
}

int CSliderCtrl::position() const
{
    return static_cast<int>(send(TBM_GETPOS));
}

int CComboBox::addString(const char* text)
{
    const LRESULT position = send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // CB_ERR (-1) and CB_ERRSPACE (-2) both become -1.
    return position < 0 ? -1 : static_cast<int>(position);
}

void CComboBox::setItemData(int position, int data)
{
    send(CB_SETITEMDATA, static_cast<WPARAM>(position), data);
}

int CComboBox::itemData(int position) const
{
    return static_cast<int>(send(CB_GETITEMDATA, static_cast<WPARAM>(position)));
}

int CComboBox::count() const
{
    return static_cast<int>(send(CB_GETCOUNT));
}

} // namespace quor::framework
