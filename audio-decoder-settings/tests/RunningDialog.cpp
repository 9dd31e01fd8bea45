/*
 * Runs the settings dialog on a thread of its own, so a test can work it from outside while
 * doModal() blocks there. The constructor starts the thread and waits for the dialog's window;
 * doModal()'s result travels back through the promise to the shared future that hasEnded() and
 * result() read. Windows are found by polling every 10 ms until RunningDialog::timeout.
 */
#include "RunningDialog.h"

#include "AudioDecoderSettingsDlg.h"

#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

bool isDialogBox(HWND hwnd)
{
    // A longer class name is cut to 15 characters, so it still cannot equal this 6-character one.
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return std::wstring_view(name) == L"#32770";
}

HWND waitForWindow(const std::function<bool(HWND)>& wanted)
{
    const auto deadline = Clock::now() + RunningDialog::timeout;
    while (Clock::now() < deadline) {
        for (HWND hwnd : topLevelWindows()) {
            if (IsWindowVisible(hwnd) && wanted(hwnd)) {
                return hwnd;
            }
        }
        Sleep(10);
    }
    return nullptr;
}

bool waitUntil(const std::function<bool()>& condition)
{
    const auto deadline = Clock::now() + RunningDialog::timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        Sleep(10);
    }
    return true;
}

RunningDialog::RunningDialog() : future_(promise_.get_future().share())
{
    thread_ = std::thread([this] {
        threadId_ = GetCurrentThreadId();
        quor::adecconf::CAudioDecoderSettingsDlg dialog;
        promise_.set_value(dialog.doModal());
    });
    // The template is visible: the dialog shows once it is initialised.
    hwnd_ = waitForWindow([this](HWND hwnd) {
        // The owner test singles out the main dialog, since the about box is owned by it.
        return GetWindowThreadProcessId(hwnd, nullptr) == threadId_ && isDialogBox(hwnd) &&
               GetWindow(hwnd, GW_OWNER) == nullptr;
    });
}

RunningDialog::~RunningDialog()
{
    if (!hasEnded()) {
        // Every dialog box of the thread gets a Cancel, so an open about box ends as well and
        // doModal() can return; otherwise join() would keep waiting.
        EnumThreadWindows(
            threadId_,
            [](HWND hwnd, LPARAM) -> BOOL {
                if (isDialogBox(hwnd)) {
                    PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
                }
                return TRUE;
            },
            0);
    }
    thread_.join();
}

bool RunningDialog::hasEnded() const
{
    return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

INT_PTR RunningDialog::result()
{
    if (future_.wait_for(timeout) != std::future_status::ready) {
        return -2;
    }
    return future_.get();
}
