#pragma once

#include <windows.h>

#include <string>

namespace quor::framework {

class CWnd;

// The application object. A program defines exactly one, as a global; the
// entry point (WinMain.cpp) finds it and calls run. A dialog program does its
// whole work in initInstance: there is no message loop.
class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // The program's application object; null when the program has none.
    static CWinApp* current();

    // Calls initInstance, then exitInstance, and answers the program's exit
    // status. initInstance answers FALSE when the program has nothing left to
    // do; since this layer has no message loop, the program ends either way.
    int run(HINSTANCE instance);

    HINSTANCE instance() const { return instance_; }
    CWnd* mainWindow() const { return mainWindow_; }
    // The profile location: HKEY_CURRENT_USER\Software\<key>\<program name>.
    const std::string& registryKey() const { return registryKey_; }
    const std::string& profileName() const { return profileName_; }

protected:
    virtual BOOL initInstance();
    // Answers the exit status: 0.
    virtual int exitInstance();

    void setMainWindow(CWnd* window) { mainWindow_ = window; }
    // Places the program's profile under HKEY_CURRENT_USER\Software\<key>
    // (8-bit text), in a key named after the program.
    void setRegistryKey(const char* key);

private:
    HINSTANCE instance_ = nullptr;
    CWnd* mainWindow_ = nullptr;
    std::string registryKey_;
    std::string profileName_;
};

} // namespace quor::framework
