// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvex {

// What one step of the user's changed in the image: the runs of bytes it
// changed, each with what was there before and after, and the level that
// was being edited, which is shown again when the step is undone or redone.
struct ByteChanges {
    struct Run {
        std::size_t Offset = 0;
        std::vector<std::uint8_t> Before;
        std::vector<std::uint8_t> After;
        bool operator==(const Run&) const = default;
    };
    enum class Direction { Undo, Redo };

    int Level = 0;
    std::vector<Run> Runs;

    bool Empty() const { return Runs.empty(); }
    // What the step costs in memory, roughly.
    std::size_t MemoryBytes() const {
        std::size_t bytes = sizeof(*this) + Runs.capacity() * sizeof(Run);
        for (const Run& run : Runs) {
            bytes += run.Before.capacity() + run.After.capacity();
        }
        return bytes;
    }
};

}  // namespace korvex
