// The heap policy for large lists.
#include "frame/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// A list's line array runs to tens of megabytes: it must come from the heap,
// where a freed one is kept for the next Show, not from a mapping of its own
// that is handed back on free and faulted in again page by page.
TEST(HeapTest, ALargeBlockComesFromTheKeptHeap)
{
    hv::keepFreedHeap();
    const size_t before = mallinfo2().hblks;
    void *big = std::malloc(48u << 20);
    ASSERT_NE(big, nullptr);
    std::memset(big, 1, 4096);
    EXPECT_EQ(mallinfo2().hblks, before);
    std::free(big);
}
#endif

} // namespace
