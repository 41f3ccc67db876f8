// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CaveChecks.h"

#include "game/GameRules.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/LevelCells.h"

namespace korvex {

namespace {

using Cells = std::vector<std::pair<int, int>>;

constexpr int kLoops = 4;

std::string CellText(int row, int column) {
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

Cells Where(const LevelCells& grid, std::uint8_t code) {
    Cells found;
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            if (grid.Get(r, c) == code) {
                found.emplace_back(r, c);
            }
        }
    }
    return found;
}

// ", and its 2 butterflies and its amoeba can give at most 217 more"; empty
// when the cave has neither.
std::string MakersText(std::size_t butterflies, bool amoeba, int canGive) {
    std::string makers;
    if (butterflies == 1) {
        makers = "its butterfly";
    } else if (butterflies > 1) {
        makers = "its " + std::to_string(butterflies) + " butterflies";
    }
    if (amoeba) {
        makers += makers.empty() ? "its amoeba" : " and its amoeba";
    }
    if (makers.empty()) {
        return {};
    }
    return ", and " + makers + " can give at most " + std::to_string(canGive) + " more";
}

}  // namespace

std::vector<CaveFinding> CheckCave(const BoulderDashData& data, const LevelCells& grid, int level,
                                   int startX, int startY) {
    std::vector<CaveFinding> findings;
    if (level < 0 || level >= kLevelCount) {
        return findings;
    }
    const LevelTypeStr& where = data.Description.LevelTable[static_cast<std::size_t>(level)];

    // An exit in the border is named on its own: the game never opens it.
    Cells open;
    std::vector<CaveFinding> exitsInBorder;
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            const bool border =
                r == 0 || c == 0 || r == LevelCells::kRows - 1 || c == LevelCells::kColumns - 1;
            const std::uint8_t code = grid.Get(r, c);
            if (!border || code == cells::kSteel) {
                continue;
            }
            if (code == cells::kExit) {
                exitsInBorder.push_back({"The exit at row " + std::to_string(r) + ", column " +
                                             std::to_string(c) +
                                             " lies in the border, where the game never opens it.",
                                         {{r, c}}});
            } else {
                open.emplace_back(r, c);
            }
        }
    }
    if (!open.empty()) {
        findings.push_back({"The border is not steel wall at " + std::to_string(open.size()) +
                                (open.size() == 1 ? " cell" : " cells") +
                                ": the player can walk off the map.",
                            open});
    }
    findings.insert(findings.end(), exitsInBorder.begin(), exitsInBorder.end());

    const Cells exits = Where(grid, cells::kExit);
    if (exits.empty()) {
        findings.push_back({"The cave has no exit.", {}});
    } else if (exits.size() > 1) {
        findings.push_back({"The cave has " + std::to_string(exits.size()) + " exits.", exits});
    }

    // The game plays rows 1..20 and columns 1..38; the rest is the border.
    if (startY < 1 || startY > LevelCells::kRows - 2 || startX < 1 ||
        startX > LevelCells::kColumns - 2) {
        findings.push_back(
            {"The start cell (" + CellText(startY, startX) + ") lies outside the cave.", {}});
    } else if (const std::uint8_t code = grid.Get(startY, startX); !cells::CanStandOn(code)) {
        findings.push_back({"The start cell (" + CellText(startY, startX) + ") is a " +
                                cells::CodeName(code) + ", where the player cannot stand.",
                            {{startY, startX}}});
    }

    // Loop 1's crystals and time are where the description says; the other
    // loops follow in the game's header only when time follows crystals.
    const bool headerLayout = where.LevelTimeOffset == where.LevelCrystalOffset + 1LL;
    const int loops = headerLayout ? kLoops : 1;
    // Butterflies and amoeba make diamonds while the cave is played: what
    // they can give at most counts with the diamonds drawn.
    const Cells diamonds = Where(grid, cells::kDiamond);
    const Cells butterflies = Where(grid, cells::kButterfly);
    const Cells amoeba = Where(grid, cells::kAmoeba);
    // An amoeba turns into diamonds only while it is smaller than too big.
    const bool amoebaGives = !amoeba.empty() && amoeba.size() < std::size_t{game::kAmoebaTooBig};
    const int canGive = static_cast<int>(butterflies.size()) * game::kDiamondsPerButterfly +
                        (amoebaGives ? game::kAmoebaTooBig - 1 : 0);
    Cells sources = diamonds;
    sources.insert(sources.end(), butterflies.begin(), butterflies.end());
    sources.insert(sources.end(), amoeba.begin(), amoeba.end());
    for (int loop = 0; loop < loops; ++loop) {
        const long long crystalsAt = where.LevelCrystalOffset + 2LL * loop;
        const long long timeAt = where.LevelTimeOffset + 2LL * loop;
        const std::string name = "Loop " + std::to_string(loop + 1);
        if (data.RomImage.Contains(crystalsAt)) {
            const int crystals = data.RomImage.Read(crystalsAt);
            if (crystals > static_cast<int>(diamonds.size()) + canGive) {
                findings.push_back({name + " needs " + std::to_string(crystals) +
                                        " crystals, but the cave holds only " +
                                        std::to_string(diamonds.size()) + " diamonds" +
                                        MakersText(butterflies.size(), amoebaGives, canGive) + ".",
                                    sources});
            }
        }
        if (data.RomImage.Contains(timeAt) && data.RomImage.Read(timeAt) == 0) {
            findings.push_back({name + " has a time of 0.", {}});
        }
    }

    const int tileSet = where.LevelTileSet;
    if (tileSet < 0 || tileSet >= kTileSetCount) {
        findings.push_back({"The level's tile set " + std::to_string(tileSet) +
                                " is not one of the game's six: no code has a block.",
                            {}});
    } else {
        for (int code = 0; code < kCellCodeCount; ++code) {
            const int entry = data.Description.WorldBlocksTable.Get(tileSet, code);
            if (entry < kTsaEntryCount) {
                continue;
            }
            const Cells used = Where(grid, static_cast<std::uint8_t>(code));
            if (!used.empty()) {
                findings.push_back(
                    {std::string("The ") + cells::CodeName(static_cast<std::uint8_t>(code)) +
                         " (code " + std::to_string(code) + ") has no block in tile set " +
                         std::to_string(tileSet) + " (TSA entry " + std::to_string(entry) + ").",
                     used});
            }
        }
    }
    return findings;
}

}  // namespace korvex
