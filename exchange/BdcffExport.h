// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <vector>

namespace korvex {

class BoulderDashData;

// Levels of the image written as a caveset that Boulder Dash players read:
// one [cave] per level, 40 x 22, with the level's name, crystals (as
// DiamondsRequired), time (CaveTime) and cells, the inbox at its start
// cell, and one difficulty level. Read back, it gives the same cells,
// start cell, crystals and time, except where the report says otherwise.
struct BdcffExport {
    std::string Text;
    // One sentence a line, naming the level: cell codes the format has no
    // element for (written as the element they are drawn like), a start
    // cell that is not the player's cell or lies outside the cave, and
    // player cells away from the start cell (written as space).
    std::vector<std::string> Report;
};

// Levels `levels` (each 0..23) from RomImage as it stands, in that order.
// Throws before anything is made, as CheckLevelInsideImage does, for the
// first level outside 0..23 or not wholly inside RomImage.
BdcffExport ExportBdcffCaveset(const BoulderDashData& data, std::span<const int> levels);

}  // namespace korvex
