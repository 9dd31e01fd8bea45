// The program itself, started as a user starts it: its one dialog comes up,
// OK stores the settings and Cancel does not, and the program then ends.

#include "ControlAccess.h"
#include "RunningDialog.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The x86_64 build of the program, beside this test's build.
const std::wstring programPath = L"Z:" ADECCONF_PROGRAM;

// Owns one run of the program: the constructor starts it and waits for its dialog, and the
// destructor ends it if it still runs, even when a failed assertion leaves the test early.
class Program {
public:
    Program()
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // CreateProcessW may write to the command line, so it gets a buffer of its own; the quotes
        // hold a path with spaces together.
        std::wstring commandLine = L"\"" + programPath + L"\"";
        if (CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process_)) {
            CloseHandle(process_.hThread);
            const DWORD id = process_.dwProcessId;
            // Matching the process id keeps out dialogs of other programs.
            hwnd_ = waitForWindow([id](HWND hwnd) {
                DWORD owner = 0;
                GetWindowThreadProcessId(hwnd, &owner);
                return owner == id && isDialogBox(hwnd);
            });
        }
    }
    ~Program()
    {
        if (process_.hProcess != nullptr) {
            // A zero timeout just asks whether the process is still running.
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 99);
            }
            CloseHandle(process_.hProcess);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    HWND hwnd() const { return hwnd_; }
    // The exit status once the program has ended; -1 while it runs.
    long exitStatus() const
    {
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
            return -1;
        }
        // Asked only after the wait has succeeded, as a running process would report STILL_ACTIVE,
        // 259, as if it were its status.
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return static_cast<long>(status);
    }

private:
    PROCESS_INFORMATION process_{};
    HWND hwnd_ = nullptr;
};

struct EndCase {
    const char* name;
    int button;
    settings_registry::Values stored;
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's bytes.
void PrintTo(const EndCase& endCase, std::ostream* out)
{
    *out << endCase.name;
}

class ProgramTest : public testing::TestWithParam<EndCase> {
protected:
    void SetUp() override { settings_registry::clear(); }
};

TEST_P(ProgramTest, ShowsTheDialogAndEndsWithIt)
{
    Program program;
    ASSERT_TRUE(program.started()) << "cannot start " << utf8(programPath) << ": error " << GetLastError();
    ASSERT_NE(program.hwnd(), nullptr);
    EXPECT_EQ(windowText(program.hwnd()), L"MPEG 오디오 디코더 설정");
    EXPECT_EQ(selectedItem(GetDlgItem(program.hwnd(), 1008)), L"스테레오");

    click(GetDlgItem(program.hwnd(), GetParam().button));
    // Waiting for the end comes before reading the registry, so that whatever OK stores is there.
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_EQ(settings_registry::stored(), GetParam().stored);
}

// The last argument names the cases, so a run lists them as
// Buttons/ProgramTest.ShowsTheDialogAndEndsWithIt/Ok and /Cancel.
INSTANTIATE_TEST_SUITE_P(Buttons, ProgramTest,
                         testing::Values(EndCase{"Ok", IDOK, settings_registry::seven(0, 0, 0, 2, 0, 2, 0)},
                                         EndCase{"Cancel", IDCANCEL, {}}),
                         [](const auto& named) { return std::string(named.param.name); });

} // namespace
