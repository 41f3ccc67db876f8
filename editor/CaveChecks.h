// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvex {

class BoulderDashData;
class LevelCells;

// One thing that would make a cave broken to play, with the cells it is
// about (row, column), for the user to be shown.
struct CaveFinding {
    std::string Text;
    std::vector<std::pair<int, int>> Cells;
};

// Checks a cave as the player would meet it: a steel border (an exit there
// named on its own, as the game never opens it), one exit, a start cell
// inside the cave on ground the player can stand on, enough diamonds for
// the crystals each loop needs, a time above 0, and a block for every code
// used. The grid is the one being edited; the start cell is
// column `startX`, row `startY`. What the data cannot decide is left out:
// the crystals and times of loops 2 to 4 are checked only where the
// description puts the time right after the crystals (the game's header
// layout). Butterflies and amoeba make diamonds while the cave is played:
// the crystals are compared with the diamonds drawn plus the most these can
// give (a 3 x 3 square from each butterfly, and an amoeba just short of too
// big turned into diamonds).
std::vector<CaveFinding> CheckCave(const BoulderDashData& data, const LevelCells& grid, int level,
                                   int startX, int startY);

}  // namespace korvex
