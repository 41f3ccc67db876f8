// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffBorder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "exchange/BdcffCave.h"
#include "model/CellCodes.h"

namespace korvex {

namespace {

constexpr std::string_view kWhy = ": the game never plays the border";

// The border is the first and last row and the first and last column.
bool InBorder(int row, int column) {
    return row == 0 || column == 0 || row == LevelCells::kRows - 1 ||
           column == LevelCells::kColumns - 1;
}

// What acts in the game, and so is worth keeping one cell further in.
bool MovesInward(std::uint8_t code) {
    switch (code) {
        case cells::kExit:
        case cells::kPlayer:
        case cells::kBoulder:
        case cells::kDiamond:
        case cells::kFirefly:
        case cells::kButterfly:
        case cells::kAmoeba:
            return true;
        default:
            return false;
    }
}

// Exits and inboxes go last: what the cave cannot be finished without wins
// a cell that two border cells move to.
bool MovesLast(std::uint8_t code) {
    // NameOf calls kPlayer the inbox, so exits and inboxes sort last.
    return code == cells::kExit || code == cells::kPlayer;
}

int Inward(int at, int last) {
    // 0 becomes 1, last becomes last - 1, and anything else stays. So a corner (0, 0) goes
    // diagonally to (1, 1), and (5, 39) goes to (5, 38) when 39 is the last column.
    return at == 0 ? 1 : at == last ? last - 1 : at;
}

std::string Place(int row, int column) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

std::string NameOf(std::uint8_t code) {
    return code == cells::kPlayer ? "inbox" : cells::CodeName(code);
}

}  // namespace

std::vector<std::string> MoveOutOfBorder(BdcffCaveCells& drawn, std::string_view caveName) {
    const std::string cave = caveName.empty() ? std::string("The cave") : std::string(caveName);
    LevelCells& grid = drawn.Cells;
    std::vector<std::string> lines;
    // The counts are indexed by cell code, so they assume codes below 16.
    std::array<int, 16> madeSteel{};
    std::vector<std::pair<int, int>> movers;
    for (int row = 0; row < LevelCells::kRows; ++row) {
        for (int column = 0; column < LevelCells::kColumns; ++column) {
            const std::uint8_t code = grid.Get(row, column);
            // Steel in the border is neither counted nor moved.
            if (!InBorder(row, column) || code == cells::kSteel) {
                continue;
            }
            if (MovesInward(code)) {
                movers.emplace_back(row, column);
            } else {
                ++madeSteel[code];
                // Cells that don't move become steel at once, so every border cell ends as steel
                // wall.
                grid.Set(row, column, cells::kSteel);
            }
        }
    }
    // stable_partition keeps scan order within each group. Two movers can share a target: (0, 1)
    // and (1, 0) both go to (1, 1), and the later one wins. Putting exits and inboxes last means
    // they win such a cell.
    std::stable_partition(movers.begin(), movers.end(), [&](const std::pair<int, int>& at) {
        return !MovesLast(grid.Get(at.first, at.second));
    });
    for (const auto& [row, column] : movers) {
        const int toRow = Inward(row, LevelCells::kRows - 1);
        const int toColumn = Inward(column, LevelCells::kColumns - 1);
        const std::uint8_t code = grid.Get(row, column);
        // Moving a mover overwrites whatever its inner cell held, possibly an earlier mover.
        grid.Set(toRow, toColumn, code);
        grid.Set(row, column, cells::kSteel);
        lines.push_back(cave + ": the " + NameOf(code) + " moved from " + Place(row, column) +
                        " to " + Place(toRow, toColumn) + std::string(kWhy));
    }
    // One summary line per code, in ascending code order.
    for (std::size_t code = 0; code < madeSteel.size(); ++code) {
        const int count = madeSteel[code];
        if (count > 0) {
            lines.push_back(cave + ": " + std::to_string(count) +
                            (count == 1 ? " cell of " : " cells of ") +
                            cells::CodeName(static_cast<std::uint8_t>(code)) +
                            " in the border became steel wall" + std::string(kWhy));
        }
    }
    // Inboxes are rebuilt only after a move, since a move can add an inbox to a cell or overwrite
    // one. Without moves, no border cell held an inbox.
    if (!movers.empty()) {
        drawn.Inboxes.clear();
        for (int row = 0; row < LevelCells::kRows; ++row) {
            for (int column = 0; column < LevelCells::kColumns; ++column) {
                if (grid.Get(row, column) == cells::kPlayer) {
                    drawn.Inboxes.emplace_back(row, column);
                }
            }
        }
    }
    return lines;
}

}  // namespace korvex
