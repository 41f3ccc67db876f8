// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "model/LevelCells.h"

namespace korvex {

class BoulderDashData;
class EditorState;

// Everything a user's edit can change, at one moment: the bytes Save ROM
// would write (the image with the window's pending grid, start cell and TSA
// table stored into this copy, never into RomImage), the three working
// tables, and the level being edited with its grid and start cell. Two
// snapshots, before and after a gesture, give its Difference: the changed
// runs and cells only, which is what the undo history keeps.
class EditSnapshot {
public:
    static EditSnapshot Take(const BoulderDashData& data, const EditorState& state);

    // A run of bytes that changed, with what was there before and after.
    struct Run {
        std::size_t Offset = 0;
        std::vector<std::uint8_t> Before;
        std::vector<std::uint8_t> After;
    };
    struct Cell {
        std::uint8_t Row = 0;
        std::uint8_t Column = 0;
        std::uint8_t Before = 0;
        std::uint8_t After = 0;
    };
    enum class Direction { Undo, Redo };

    class Difference {
    public:
        bool Empty() const;
        // The level that was being edited: undoing its step shows it.
        int Level() const { return level_; }
        bool ChangesTables() const { return !tables_.empty(); }
        bool ChangesLevel() const { return !cells_.empty() || startChanged_; }
        // Puts the state before (Undo) or after (Redo) the step back: the
        // image runs into RomImage, the tables, and, when `state` is on the
        // step's level, its grid cells and start cell. Everything else stays.
        void Apply(BoulderDashData& data, EditorState& state, Direction direction) const;
        // What the step costs in memory, roughly.
        std::size_t MemoryBytes() const;

    private:
        friend class EditSnapshot;
        int level_ = 0;
        std::vector<Run> image_;
        std::vector<Run> tables_;  // offsets into the tables laid end to end
        std::vector<Cell> cells_;
        std::uint8_t startBefore_[2] = {0, 0};
        std::uint8_t startAfter_[2] = {0, 0};
        bool startChanged_ = false;
    };

    static Difference Compare(const EditSnapshot& before, const EditSnapshot& after);

private:
    std::vector<std::uint8_t> image_;
    // TSA table, block palette attributes and palette table, end to end.
    std::vector<std::uint8_t> tables_;
    int level_ = 0;
    LevelCells grid_;
    std::uint8_t startX_ = 0;
    std::uint8_t startY_ = 0;
};

}  // namespace korvex
