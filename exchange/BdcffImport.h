// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "exchange/BdcffBorder.h"

namespace korvex {

class BdcffCave;
struct BdcffCaveCells;
class BoulderDashData;

// Stores cave `cave`, drawn for difficulty level `difficultyLevel` (1..5)
// with its border as `border` says, into level `level` (0..23) of
// RomImage: the 440 bytes of its cells, its start cell (the first inbox,
// whose cell holds the player's code), its crystals and its time, at the
// places the description gives; nothing else changes. A value a level's
// field cannot hold is clamped. Returns the report, one sentence a line:
// every element replaced with its count, the start cell chosen (or why it
// was left as it was), every value clamped or not given, and what else the
// drawing decided, the border's moves included.
// Throws KorvexError before anything is written: for the level as
// CheckLevelInsideImage does (a level outside 0..23, or one that does not
// lie wholly inside RomImage), the cave's Problem, a difficulty level
// outside 1..5.
std::vector<std::string> ImportBdcffCave(BoulderDashData& data, const BdcffCave& cave,
                                         int difficultyLevel, int level,
                                         BdcffBorder border = BdcffBorder::MoveInward);

// "STEELWALLDESTRUCTABLE became steel wall: 12 cells.", one line per
// replacement of a drawn cave, for showing them before it is imported.
std::vector<std::string> BdcffReplacementLines(const BdcffCaveCells& drawn);

}  // namespace korvex
