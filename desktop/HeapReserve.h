// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace korvex {

// Makes the next `bytes` of the heap present in memory at once, so that the
// allocations that follow, up to that size, take no page fault, and keeps
// the heap from being handed back to the system and taken again.
//
// Why it pays: see MakePagesPresent. The editor's first paint of a new
// window writes hundreds of new pages, a korvex-cli command dozens.
//
// Safe to call at any time; does nothing where the C library or the kernel
// cannot do it (the heap then grows page by page, as before).
void ReserveHeap(std::size_t bytes);

}  // namespace korvex
