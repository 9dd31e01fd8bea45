#pragma once

#include <windows.h>

namespace quor::framework {

// A window handle and the few operations the dialog program needs on it. The
// object does not own the window: the dialog that holds the window destroys
// it, and the object is attached to the handle again the next time.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    HWND handle() const { return hwnd_; }
    void attach(HWND hwnd) { hwnd_ = hwnd; }

    // Sends through the 8-bit message functions: texts go in the ANSI code page.
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(hwnd_, message, wParam, lParam);
    }

protected:
    HWND hwnd_ = nullptr;
};

} // namespace quor::framework
