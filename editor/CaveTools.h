// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/CellRect.h"
#include "model/LevelCells.h"

namespace korvex {

// The tools beyond the one-cell brush; each changes only the grid and says
// whether anything changed.
namespace cave_tools {

// Fills the 4-connected area of cells equal to the one at (row, column).
bool Fill(LevelCells& grid, int row, int column, std::uint8_t code);
// A filled rectangle, or its outline only.
bool Rectangle(LevelCells& grid, const CellRect& rect, std::uint8_t code, bool outline);

}  // namespace cave_tools

// Cells cut out of a cave, to be put into the same cave or another: copy and
// paste, within the editor and through the system clipboard.
struct CellBlock {
    int Rows = 0;
    int Columns = 0;
    std::vector<std::uint8_t> Cells;  // row by row

    std::uint8_t At(int row, int column) const {
        return Cells[static_cast<std::size_t>(row * Columns + column)];
    }
    static CellBlock Copy(const LevelCells& grid, const CellRect& rect);
    // Puts the block with its top-left cell at (row, column); what falls
    // outside the cave is left out. True when a cell changed.
    bool PasteInto(LevelCells& grid, int row, int column) const;

    // The clipboard's text: a first line "Korvex cells COLUMNSxROWS", then a
    // line per row of its codes as hexadecimal digits, blank between, which
    // a person can read and edit.
    std::string ToText() const;
    // Throws KorvexError with a message naming what is wrong, for text that
    // is not such a block (or one larger than a cave).
    static CellBlock FromText(std::string_view text);

    bool operator==(const CellBlock&) const = default;
};

// The clipboard's type for the same text, beside the plain text.
inline constexpr std::string_view kCellBlockMimeType = "application/x-korvex-cells";

}  // namespace korvex
