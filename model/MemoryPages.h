// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace korvex {

// Makes the whole pages inside [start, start + bytes) present in memory in
// one call, before they are first written. The first touch of a page costs a
// page fault: about 0.1-0.5 us on a machine of its own, but 12-15 us on the
// virtual machines Korvex is developed and tested on, where the same pages
// made present in one call cost 1-4 us each. Only for memory the
// caller owns and is about to write; does nothing where the kernel cannot
// do it (the pages then come as they are used).
void MakePagesPresent(void* start, std::size_t bytes);

}  // namespace korvex
