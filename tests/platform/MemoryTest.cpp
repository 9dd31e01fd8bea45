#include "platform/Memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// The process's resident memory in bytes (/proc/self/statm counts pages).
long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool ownAllocator = true;
#else
constexpr bool ownAllocator = false;
#endif

// Blocks freed below one still in use stay resident until they are given back.
TEST(Memory, FreedPagesBelowAnAllocationInUseGoBack)
{
    if (ownAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    }
    // Blocks under the size that the allocator maps on their own, written to
    // so that their pages are resident, and one small block after them.
    constexpr std::size_t blockSize = 64 * 1024;
    constexpr int blocks = 128;
    std::vector<std::unique_ptr<char[]>> freed;
    for (int i = 0; i < blocks; ++i) {
        freed.emplace_back(new char[blockSize]);
        std::memset(freed.back().get(), 1, blockSize);
    }
    const auto kept = std::make_unique<char[]>(64);
    freed.clear();
    const long before = residentBytes();

    quor::platform::returnFreeMemory();

    const long given = before - residentBytes();
    EXPECT_GT(given, long(blocks * blockSize / 2)) << "resident before: " << before;
    kept[0] = 1; // still usable
    EXPECT_EQ(kept[0], 1);
}

} // namespace
