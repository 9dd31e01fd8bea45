#include "platform/Memory.h"

#include <malloc.h>

namespace quor::platform {

void returnFreeMemory()
{
    // Every arena, and the free pages between allocations, not only the top.
    ::malloc_trim(0);
}

} // namespace quor::platform
