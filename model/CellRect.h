// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

#include "model/LevelCells.h"

namespace korvex {

// A rectangle of cells, both corners included, always inside the cave.
struct CellRect {
    int Top = 0;
    int Left = 0;
    int Bottom = 0;
    int Right = 0;

    // The rectangle two corners span, in either order, cut to the cave.
    static CellRect Spanning(int row1, int column1, int row2, int column2) {
        const auto row = [](int r) { return std::clamp(r, 0, LevelCells::kRows - 1); };
        const auto column = [](int c) { return std::clamp(c, 0, LevelCells::kColumns - 1); };
        return {row(std::min(row1, row2)), column(std::min(column1, column2)),
                row(std::max(row1, row2)), column(std::max(column1, column2))};
    }
    // The whole cave.
    static constexpr CellRect Cave() {
        return {0, 0, LevelCells::kRows - 1, LevelCells::kColumns - 1};
    }
    int Rows() const { return Bottom - Top + 1; }
    int Columns() const { return Right - Left + 1; }
    bool Contains(int row, int column) const {
        return row >= Top && row <= Bottom && column >= Left && column <= Right;
    }
    // The smallest rectangle holding both.
    CellRect United(const CellRect& other) const {
        return {std::min(Top, other.Top), std::min(Left, other.Left),
                std::max(Bottom, other.Bottom), std::max(Right, other.Right)};
    }
    bool operator==(const CellRect&) const = default;
};

}  // namespace korvex
