// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/CaveSetup.h"

#include <string>

#include "model/BoulderDashData.h"
#include "model/KorvexError.h"

namespace korvex::game {

namespace {

constexpr int kLoops = 4;

}  // namespace

CaveSetup MakeCaveSetup(const BoulderDashData& data, const int level, const LevelCells& grid,
                        const int startX, const int startY, const int loop) {
    if (level < 0 || level >= kLevelCount) {
        throw KorvexError("There is no level " + std::to_string(level) + " to play.");
    }
    if (loop < 0 || loop >= kLoops) {
        throw KorvexError("There is no loop " + std::to_string(loop + 1) + " to play.");
    }
    const LevelTypeStr& where = data.Description.LevelTable[static_cast<std::size_t>(level)];
    const RomBytes& rom = data.RomImage.Image();
    CaveSetup cave;
    cave.Grid = grid;
    cave.StartRow = startY;
    cave.StartColumn = startX;

    const bool timeFollowsCrystals = where.LevelTimeOffset == where.LevelCrystalOffset + 1LL;
    const long long step = timeFollowsCrystals ? 2LL * loop : 0;
    cave.DiamondsNeeded = rom.Read(where.LevelCrystalOffset + step);
    cave.Time = rom.Read(where.LevelTimeOffset + step);

    // The game's header: start row, start column, diamond value, extra
    // diamond value, crystals. Only that layout says where the values are.
    const long long header = where.LevelStartYOffset;
    if (where.LevelStartXOffset == header + 1 && where.LevelCrystalOffset == header + 4) {
        cave.DiamondValue = rom.Read(header + 2);
        cave.ExtraDiamondValue = rom.Read(header + 3);
    }
    return cave;
}

}  // namespace korvex::game
