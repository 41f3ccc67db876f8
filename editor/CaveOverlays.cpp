// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CaveOverlays.h"

#include "editor/CaveTools.h"
#include "model/LevelCells.h"
#include "graphics/Bitmap32.h"

namespace korvex {

namespace {
constexpr int kBlock = 16;
}  // namespace

void DrawFloatingBlock(Bitmap32& frame, const Bitmap32& strip, const CellBlock& block, int row,
                       int column, int h, int v) {
    for (int r = 0; r < block.Rows; ++r) {
        for (int c = 0; c < block.Columns; ++c) {
            frame.CopyRect(kBlock * (column + c - h), kBlock * (row + r - v), strip,
                           kBlock * block.At(r, c), 0, kBlock, kBlock);
        }
    }
}

void DrawMarchingAnts(Bitmap32& frame, const CellRect& selection, int h, int v, int phase) {
    const int x0 = kBlock * (selection.Left - h);
    const int y0 = kBlock * (selection.Top - v);
    const int x1 = kBlock * (selection.Right - h + 1) - 1;
    const int y1 = kBlock * (selection.Bottom - v + 1) - 1;
    int step = 0;
    const auto ant = [&](int x, int y) {
        frame.SetPixel(x, y, ((step++ + phase) / 4) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    };
    for (int x = x0; x <= x1; ++x) {
        ant(x, y0);
    }
    for (int y = y0 + 1; y <= y1; ++y) {
        ant(x1, y);
    }
    for (int x = x1 - 1; x >= x0; --x) {
        ant(x, y1);
    }
    for (int y = y1 - 1; y > y0; --y) {
        ant(x0, y);
    }
}

int CountCode(const LevelCells& grid, std::uint8_t code) {
    int count = 0;
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            count += grid.Get(r, c) == code;
        }
    }
    return count;
}

}  // namespace korvex
