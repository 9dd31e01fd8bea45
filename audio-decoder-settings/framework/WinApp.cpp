/*
 * Records the application object in a file-level pointer, through which the entry point finds it,
 * and runs its start and exit steps in order.
 */
#include "framework/WinApp.h"

namespace quor::framework {
namespace {

// Constant-initialised, so it is ready before the constructor of a global application object
// writes to it.
CWinApp* theApplication = nullptr;

// The executable's file name without folder and extension.
std::string programName()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut; the name is then empty.
    std::string name(path, length < MAX_PATH ? length : 0);
    // Without a separator, npos + 1 wraps to 0 and nothing is erased.
    name.erase(0, name.find_last_of("\\/") + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

} // namespace

CWinApp::CWinApp()
{
    theApplication = this;
}

CWinApp::~CWinApp()
{
    if (theApplication == this) {
        theApplication = nullptr;
    }
}

CWinApp* CWinApp::current()
{
    return theApplication;
}

int CWinApp::run(HINSTANCE instance)
{
    instance_ = instance;
    initInstance();
    return exitInstance();
}

BOOL CWinApp::initInstance()
{
    return TRUE;
}

int CWinApp::exitInstance()
{
    return 0;
}

void CWinApp::setRegistryKey(const char* key)
{
    registryKey_ = key;
    profileName_ = programName();
}

} // namespace quor::framework
