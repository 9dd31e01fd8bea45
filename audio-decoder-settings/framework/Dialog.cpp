/*
 * Runs a modal dialog and routes its messages to virtual handlers. doModal passes the object along
 * as the creation parameter; dialogProc stores it with the window at WM_INITDIALOG and hands later
 * messages to handle. hwnd_ is set only from WM_INITDIALOG to WM_NCDESTROY, so updateData and
 * endDialog belong within that span.
 */
#include "framework/Dialog.h"

#include "framework/Resources.h"

namespace quor::framework {

INT_PTR CDialog::doModal()
{
    return DialogBoxParamA(resourceModule(), MAKEINTRESOURCEA(templateId_), owner_, &CDialog::dialogProc,
                           reinterpret_cast<LPARAM>(this));
}

void CDialog::endDialog(INT_PTR result)
{
    EndDialog(hwnd_, result);
}

void CDialog::updateData(bool saving)
{
    CDataExchange exchange(hwnd_, saving);
    doDataExchange(exchange);
}

BOOL CDialog::onInitDialog()
{
    updateData(false);
    return TRUE;
}

void CDialog::onOK()
{
    updateData(true);
    endDialog(IDOK);
}

void CDialog::onCancel()
{
    endDialog(IDCANCEL);
}

bool CDialog::onSysCommand(UINT, LPARAM)
{
    return false;
}

bool CDialog::onPaint()
{
    return false;
}

HICON CDialog::onQueryDragIcon()
{
    return nullptr;
}

// Empty, so that a dialog without members, such as the about box, needs no subclass.
void CDialog::doDataExchange(CDataExchange&) {}

INT_PTR CALLBACK CDialog::dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        // Stored before onInitDialog runs, because messages sent to the dialog from there come
        // back through dialogProc, which must find the object.
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        dialog->hwnd_ = hwnd;
        return dialog->onInitDialog();
    }
    // Messages before WM_INITDIALOG (WM_SETFONT) find no dialog yet.
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (dialog == nullptr) {
        return FALSE;
    }
    // The last message a window gets; clearing both links leaves the object free for another
    // doModal.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        dialog->hwnd_ = nullptr;
        return FALSE;
    }
    return dialog->handle(message, wParam, lParam);
}

// Answers TRUE for a message handled here, FALSE for the default handling;
// for WM_QUERYDRAGICON the answer is the icon itself.
INT_PTR CDialog::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
            onOK();
            return TRUE;
        }
        // BN_CLICKED is 0, which is also the high word sent for Escape, so key and button both
        // arrive here.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
            onCancel();
            return TRUE;
        }
        return FALSE;
    case WM_SYSCOMMAND:
        // The id is passed on unmasked; an override clears the low four bits before comparing.
        return onSysCommand(static_cast<UINT>(wParam), lParam) ? TRUE : FALSE;
    case WM_PAINT:
        return onPaint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(onQueryDragIcon());
    default:
        return FALSE;
    }
}

} // namespace quor::framework
