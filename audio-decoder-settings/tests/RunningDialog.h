#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

// Runs the settings dialog modally on a thread of its own, as the program
// runs it, so that the test thread can drive it with messages the way a user
// would (a message sent to the dialog's windows is handled on its thread).
class RunningDialog {
public:
    static constexpr std::chrono::seconds timeout{10};

    // Returns once the dialog is shown; hwnd() is null when it never was.
    RunningDialog();
    // Cancels whatever dialogs of the thread are still open and waits.
    ~RunningDialog();
    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;

    HWND hwnd() const { return hwnd_; }
    HWND item(int id) const { return GetDlgItem(hwnd_, id); }
    DWORD threadId() const { return threadId_; }

    // The dialog's result (IDOK, IDCANCEL) once it has ended; -2 when it has
    // not ended within the timeout.
    INT_PTR result();
    bool hasEnded() const;

private:
    std::atomic<DWORD> threadId_{0};
    std::promise<INT_PTR> promise_;
    std::shared_future<INT_PTR> future_;
    std::thread thread_;
    HWND hwnd_ = nullptr;
};

// Waits for a visible top-level window that satisfies the predicate; null
// when none appears within RunningDialog::timeout.
HWND waitForWindow(const std::function<bool(HWND)>& wanted);

// Waits until the condition holds; false when it does not within
// RunningDialog::timeout.
bool waitUntil(const std::function<bool()>& condition);

// Whether the window is a dialog box (window class "#32770").
bool isDialogBox(HWND hwnd);
