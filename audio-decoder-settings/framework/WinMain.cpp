// The program's entry point: hands over to the application object. Compiled
// into the program itself, not into the framework library, so that the
// linker finds it before the C runtime asks for it.

#include "framework/WinApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    quor::framework::CWinApp* application = quor::framework::CWinApp::current();
    return application != nullptr ? application->run(instance) : 1;
}
