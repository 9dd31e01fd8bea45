#pragma once

#include "framework/DataExchange.h"
#include "framework/Wnd.h"

#include <windows.h>

namespace quor::framework {

// A modal dialog from a dialog template of the program's resources, run
// through the 8-bit dialog functions. A subclass adds its members and
// controls in doDataExchange and overrides the handlers it needs; a handler
// that answers false leaves the message to the system's default handling.
class CDialog : public CWnd {
public:
    // The owner may be null: the dialog then has no owner.
    explicit CDialog(UINT templateId, HWND owner = nullptr) : templateId_(templateId), owner_(owner) {}

    // Runs the dialog until it ends; answers the result given to endDialog,
    // or -1 when the dialog could not be created.
    INT_PTR doModal();
    void endDialog(INT_PTR result);
    // Runs doDataExchange: from the controls into the members when saving,
    // from the members into the controls otherwise.
    void updateData(bool saving);

protected:
    // Moves the members into the controls. Answers TRUE: the system puts the
    // focus on the first control.
    virtual BOOL onInitDialog();
    // OK (button 1, Enter): saves the controls into the members, ends with IDOK.
    virtual void onOK();
    // Cancel (button 2, Escape, the close box): ends with IDCANCEL.
    virtual void onCancel();
    virtual bool onSysCommand(UINT id, LPARAM lParam);
    virtual bool onPaint();
    // The icon shown while the minimised dialog is dragged; null for the default.
    virtual HICON onQueryDragIcon();
    virtual void doDataExchange(CDataExchange& exchange);

private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);

    UINT templateId_;
    HWND owner_;
};

} // namespace quor::framework
