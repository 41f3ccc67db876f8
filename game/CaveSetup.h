// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/LevelCells.h"

namespace korvex {
class BoulderDashData;
}

namespace korvex::game {

// Used when the description does not place the cave header as the game does
// (start row, start column, diamond value, extra diamond value, then crystals
// and time), so that these two bytes cannot be found.
inline constexpr int kDefaultDiamondValue = 10;
inline constexpr int kDefaultExtraDiamondValue = 15;

// Everything a cave is played from: its cells, where the player starts, and
// the numbers of its header.
struct CaveSetup {
    LevelCells Grid;
    int StartRow = 0;
    int StartColumn = 0;
    int DiamondsNeeded = 0;
    int Time = 0;  // game seconds
    // Points for each diamond until the exit opens, and for each one after.
    int DiamondValue = kDefaultDiamondValue;
    int ExtraDiamondValue = kDefaultExtraDiamondValue;
};

// The cave of `level` (0..23) as the image describes it, with `grid` and the
// start cell (column `startX`, row `startY`) given by the caller, so that a
// window can play the cells it is editing. `loop` (0..3) picks the crystals
// and time of that loop of the game where the description puts time right
// after crystals (the game's header); elsewhere loop 1's are used. Reads
// outside the image give 0, as every read does. Throws KorvexError for a
// level or loop out of range.
CaveSetup MakeCaveSetup(const BoulderDashData& data, int level, const LevelCells& grid, int startX,
                        int startY, int loop = 0);

}  // namespace korvex::game
