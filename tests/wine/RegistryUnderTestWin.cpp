#include "RegistryUnderTest.h"

#include "platform/registry/WinRegistry.h"

std::unique_ptr<quor::platform::Registry> makeRegistryUnderTest()
{
    return quor::platform::openWindowsRegistry();
}

// Wine 8 keeps HKEY_CLASSES_ROOT as the machine's classes alone (a key made
// there lands in HKEY_LOCAL_MACHINE\Software\Classes; the user's classes are
// not seen through it), where Windows merges the user's over them.
bool classesRootMergesUserClasses()
{
    return false;
}
