// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ProgramCode.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace korvex {

void MakeProgramCodePresent() {
#if defined(__linux__) && defined(MADV_POPULATE_READ)
    // The first object listed is the program itself; the callback's 1 ends
    // the listing there.
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const long pageSize = ::sysconf(_SC_PAGESIZE);
            if (pageSize <= 0) {
                return 1;
            }
            const auto page = static_cast<std::uintptr_t>(pageSize);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) {
                    continue;
                }
                const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                const std::uintptr_t first = start & ~(page - 1);
                const std::uintptr_t end = (start + segment.p_memsz + page - 1) & ~(page - 1);
                // An older kernel refuses the advice; the code then comes in
                // as it runs.
                ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_READ);
            }
            return 1;
        },
        nullptr);
#endif
}

}  // namespace korvex
