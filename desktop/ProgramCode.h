// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvex {

// Maps the running program's own machine code in one call, instead of a
// page fault for each part of it as it first runs. Pays where a page fault is
// slow (see MakePagesPresent): korvex-cli runs code from all over its half
// megabyte within a few milliseconds. The code comes from the page cache,
// shared with every other process running the program; nothing is written.
// Does nothing where the kernel cannot do it.
void MakeProgramCodePresent();

}  // namespace korvex
