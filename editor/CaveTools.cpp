// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CaveTools.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/KorvexError.h"
#include "model/TextEncoding.h"
#include "model/TextLines.h"

namespace korvex {

namespace {

bool Put(LevelCells& grid, int row, int column, std::uint8_t code) {
    if (!LevelCells::Contains(row, column) || grid.Get(row, column) == (code & 0x0F)) {
        return false;
    }
    grid.Set(row, column, code);
    return true;
}

KorvexError NotCells(const std::string& why) {
    return KorvexError("The clipboard does not hold Korvex cells: " + why);
}

}  // namespace

namespace cave_tools {

bool Fill(LevelCells& grid, int row, int column, std::uint8_t code) {
    code &= 0x0F;
    if (!LevelCells::Contains(row, column) || grid.Get(row, column) == code) {
        return false;
    }
    const std::uint8_t from = grid.Get(row, column);
    std::vector<std::pair<int, int>> todo = {{row, column}};
    grid.Set(row, column, code);
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int nr = r + dr;
            const int nc = c + dc;
            if (LevelCells::Contains(nr, nc) && grid.Get(nr, nc) == from) {
                grid.Set(nr, nc, code);
                todo.emplace_back(nr, nc);
            }
        }
    }
    return true;
}

bool Rectangle(LevelCells& grid, const CellRect& rect, std::uint8_t code, bool outline) {
    bool changed = false;
    for (int r = rect.Top; r <= rect.Bottom; ++r) {
        for (int c = rect.Left; c <= rect.Right; ++c) {
            const bool edge =
                r == rect.Top || r == rect.Bottom || c == rect.Left || c == rect.Right;
            if (!outline || edge) {
                changed = Put(grid, r, c, code) || changed;
            }
        }
    }
    return changed;
}

}  // namespace cave_tools

CellBlock CellBlock::Copy(const LevelCells& grid, const CellRect& rect) {
    CellBlock block{rect.Rows(), rect.Columns(), {}};
    block.Cells.reserve(static_cast<std::size_t>(block.Rows * block.Columns));
    for (int r = rect.Top; r <= rect.Bottom; ++r) {
        for (int c = rect.Left; c <= rect.Right; ++c) {
            block.Cells.push_back(grid.Get(r, c));
        }
    }
    return block;
}

bool CellBlock::PasteInto(LevelCells& grid, int row, int column) const {
    bool changed = false;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            changed = Put(grid, row + r, column + c, At(r, c)) || changed;
        }
    }
    return changed;
}

std::string CellBlock::ToText() const {
    std::string text =
        "Korvex cells " + std::to_string(Columns) + "x" + std::to_string(Rows) + "\n";
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if (c > 0) {
                text += ' ';
            }
            text += kDigits[At(r, c) & 0x0F];
        }
        text += '\n';
    }
    return text;
}

CellBlock CellBlock::FromText(std::string_view text) {
    std::vector<std::string_view> lines = SplitLines(text);
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos) {
        lines.pop_back();
    }
    int columns = 0;
    int rows = 0;
    char rest = 0;
    const std::string header = lines.empty() ? std::string() : std::string(lines.front());
    if (std::sscanf(header.c_str(), "Korvex cells %dx%d%c", &columns, &rows, &rest) != 2) {
        throw NotCells("its first line is not \"Korvex cells COLUMNSxROWS\"");
    }
    if (columns < 1 || rows < 1 || columns > LevelCells::kColumns || rows > LevelCells::kRows) {
        throw NotCells("a block of " + std::to_string(columns) + " x " + std::to_string(rows) +
                       " cells does not fit a cave of 40 x 22");
    }
    if (static_cast<int>(lines.size()) - 1 != rows) {
        throw NotCells(std::to_string(rows) + " rows announced, " +
                       std::to_string(lines.size() - 1) + " given");
    }
    CellBlock block{rows, columns, {}};
    for (int r = 0; r < rows; ++r) {
        int count = 0;
        for (const char c : lines[static_cast<std::size_t>(r) + 1]) {
            if (c == ' ' || c == '\t') {
                continue;
            }
            const int digit = HexDigitValue(c);
            if (digit < 0) {
                throw NotCells("row " + std::to_string(r + 1) + " holds '" + std::string(1, c) +
                               "', not a cell code 0-F");
            }
            if (++count <= columns) {
                block.Cells.push_back(static_cast<std::uint8_t>(digit));
            }
        }
        if (count != columns) {
            throw NotCells("row " + std::to_string(r + 1) + " has " + std::to_string(count) +
                           " cells, " + std::to_string(columns) + " expected");
        }
    }
    return block;
}

}  // namespace korvex
