#include "frame/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hv {

// A Show builds a list of tens of thousands of lines and frees the last one.
// By default the C library hands freed memory at the heap's top back to the
// system and serves blocks from 128 KB up (such as a list's line array) with
// a mapping of their own, so every Show faulted its whole list in again, page
// by page: on a busy machine that took longer than building it. The freed
// memory is kept for the next list instead (a list at 60,000 staff is about
// 80 MB; two are alive while one replaces the other).
void keepFreedHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

} // namespace hv
