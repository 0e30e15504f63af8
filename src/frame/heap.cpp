#include "frame/heap.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hv {

// A Show builds a list of tens of thousands of lines and frees the last one.
// By default the C library hands freed memory at the heap's top back to the
// system and serves large blocks (such as a list's line array, tens of
// megabytes) with a mapping of their own, unmapped when freed, so every Show
// faulted its whole list in again, page by page: on a busy machine that took
// longer than building it. Every block comes from the heap instead, and freed
// memory is kept for the next list (a list at 60,000 staff is about 80 MB; two
// are alive while one replaces the other).
void keepFreedHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

} // namespace hv
