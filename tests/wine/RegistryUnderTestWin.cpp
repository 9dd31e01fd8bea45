#include "RegistryUnderTest.h"

#include "platform/registry/WinRegistry.h"

std::unique_ptr<quor::platform::Registry> makeRegistryUnderTest()
{
    return quor::platform::openWindowsRegistry();
}
