// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffExport.h"

#include <algorithm>
#include <map>

#include "exchange/BdcffElements.h"
#include "exchange/LevelFile.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/KorvexError.h"
#include "model/LevelCells.h"
#include "model/Version.h"

namespace korvex {

namespace {

// A name on one line of the file.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string CellText(int row, int column) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

void WriteCave(const BoulderDashData& data, int level, std::string& text,
               std::vector<std::string>& report) {
    const LevelTypeStr& where = data.Description.LevelTable[std::size_t(level)];
    const RomBytes& rom = data.RomImage.Image();
    LevelCells cells;
    cells.Unpack(rom, where.LevelOffset);
    const int startColumn = rom.Read(where.LevelStartXOffset);
    const int startRow = rom.Read(where.LevelStartYOffset);
    const std::string levelText = "Level " + std::to_string(level) + " (" + where.LevelName + ")";

    if (!LevelCells::Contains(startRow, startColumn)) {
        report.push_back(levelText + ": the start cell, " + CellText(startRow, startColumn) +
                         ", lies outside the cave; the cave has no inbox.");
    } else if (cells.Get(startRow, startColumn) != cells::kPlayer) {
        report.push_back(levelText + ": the start cell, " + CellText(startRow, startColumn) +
                         ", holds " + cells::CodeName(cells.Get(startRow, startColumn)) +
                         "; it is written as the inbox.");
    }

    text += "\n[cave]\n";
    text += "Name=" + OneLine(where.LevelName) + "\n";
    text += "Size=40 22\n";
    const int crystals = rom.Read(where.LevelCrystalOffset);
    text += "DiamondsRequired=" + std::to_string(crystals) + "\n";
    text += "CaveTime=" + std::to_string(rom.Read(where.LevelTimeOffset)) + "\n";
    text += "[map]\n";
    std::map<std::uint8_t, int> inexact;
    int strayPlayers = 0;
    const char diamond = BdcffElementOfCode(cells::kDiamond).MapCode;
    int diamonds = 0;
    for (int row = 0; row < LevelCells::kRows; ++row) {
        for (int column = 0; column < LevelCells::kColumns; ++column) {
            const std::uint8_t code = cells.Get(row, column);
            if (row == startRow && column == startColumn) {
                text += BdcffElementOfCode(cells::kPlayer).MapCode;
            } else if (code == cells::kPlayer) {
                // One inbox per cave: another player cell would move the
                // start when the cave is read back.
                text += BdcffElementOfCode(cells::kSpace).MapCode;
                ++strayPlayers;
            } else {
                const BdcffCodeElement element = BdcffElementOfCode(code);
                text += element.MapCode;
                diamonds += element.MapCode == diamond ? 1 : 0;
                if (!element.Exact) {
                    ++inexact[code];
                }
            }
        }
        text += '\n';
    }
    text += "[/map]\n[/cave]\n";

    for (const auto& [code, count] : inexact) {
        report.push_back(levelText + ": " + cells::CodeName(code) + " has no element; " +
                         std::to_string(count) + (count == 1 ? " cell is" : " cells are") +
                         " written as " + std::string(BdcffElementOfCode(code).Name) + ".");
    }
    if (strayPlayers > 0) {
        report.push_back(levelText + ": " + std::to_string(strayPlayers) +
                         (strayPlayers == 1 ? " player cell" : " player cells") +
                         " away from the start cell " + (strayPlayers == 1 ? "is" : "are") +
                         " written as SPACE.");
    }
    // A caveset's DiamondsRequired=0 asks for every diamond of the cave: a
    // level that needs none has no equal there unless it has no diamond.
    if (crystals == 0 && diamonds > 0) {
        report.push_back(levelText + ": 0 crystals needed has no equal in a caveset, where " +
                         "DiamondsRequired=0 asks for every diamond; it reads back as " +
                         std::to_string(diamonds) + ".");
    }
}

}  // namespace

BdcffExport ExportBdcffCaveset(const BoulderDashData& data, std::span<const int> levels) {
    for (const int level : levels) {
        CheckLevelInsideImage(data, level);
    }
    const std::string source = data.RomPath().filename().string();
    const std::string game = data.RomPath().empty() ? "Korvex" : data.RomPath().stem().string();
    BdcffExport result;
    std::string& text = result.Text;
    text += "; Caves written by Korvex " + std::string(kProgramVersion) +
            (source.empty() ? std::string() : " from " + OneLine(source)) + "\n";
    text += "[BDCFF]\nVersion=0.5\n[game]\n";
    text += "Name=" + OneLine(game) + "\n";
    // One difficulty level: the image's levels have one set of numbers.
    text += "Levels=1\n";
    for (const int level : levels) {
        WriteCave(data, level, text, result.Report);
    }
    text += "[/game]\n[/BDCFF]\n";
    return result;
}

}  // namespace korvex
