// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/HeapReserve.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "model/MemoryPages.h"

namespace korvex {

void ReserveHeap(std::size_t bytes) {
#if defined(__GLIBC__)
    // Blocks up to this size come from the heap rather than from mappings of
    // their own, which would be new pages at every allocation; and what is
    // freed stays for the next allocation instead of going back.
    constexpr int kLargestHeapBlock = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);
    if (bytes == 0 || bytes > static_cast<std::size_t>(kLargestHeapBlock)) {
        return;
    }
    void* block = std::malloc(bytes);
    if (block == nullptr) {
        return;
    }
    MakePagesPresent(block, bytes);
    // Back to the top of the heap, where the next allocations take it from.
    std::free(block);
#else
    (void)bytes;
#endif
}

}  // namespace korvex
