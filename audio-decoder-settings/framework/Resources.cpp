#include "framework/Resources.h"

namespace quor::framework {

HMODULE resourceModule()
{
    return GetModuleHandleA(nullptr);
}

HICON loadIcon(UINT id)
{
    return LoadIconA(resourceModule(), MAKEINTRESOURCEA(id));
}

std::string loadString(UINT id)
{
    // The program's strings are menu texts; a longer one is cut.
    char text[512];
    const int length = LoadStringA(resourceModule(), id, text, sizeof text);
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

} // namespace quor::framework
