#pragma once

// The process's memory.
namespace quor::platform {

// Gives the pages of the heap that no allocation uses back to the system.
// What a window freed when it went stays the process's otherwise, since
// freed memory below the last allocation in use is kept for reuse; a server
// that then waits for hours keeps it resident. Allocations stay valid; the
// pages given back are zero when used again.
void returnFreeMemory();

} // namespace quor::platform
