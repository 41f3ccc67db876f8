// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffImport.h"

#include <algorithm>

#include "exchange/BdcffCave.h"
#include "exchange/LevelFile.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/KorvexError.h"

namespace korvex {

namespace {

std::string CellText(int row, int column) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// A level keeps its crystals and its time in one byte each.
std::uint8_t FitByte(const std::string& attribute, const std::string& field, int value,
                     std::vector<std::string>& report) {
    const int fitted = std::clamp(value, 0, 255);
    if (fitted != value) {
        report.push_back(attribute + " " + std::to_string(value) + " does not fit the level's " +
                         field + " (0..255); it is stored as " + std::to_string(fitted) + ".");
    }
    return static_cast<std::uint8_t>(fitted);
}

}  // namespace

std::vector<std::string> BdcffReplacementLines(const BdcffCaveCells& drawn) {
    std::vector<std::string> lines;
    for (const BdcffReplacement& replacement : drawn.Replacements) {
        lines.push_back(replacement.Element + " became " + cells::CodeName(replacement.Code) +
                        ": " + std::to_string(replacement.Count) +
                        (replacement.Count == 1 ? " cell." : " cells."));
    }
    return lines;
}

std::vector<std::string> ImportBdcffCave(BoulderDashData& data, const BdcffCave& cave,
                                         int difficultyLevel, int level, BdcffBorder border) {
    CheckLevelInsideImage(data, level);
    const BdcffCaveCells drawn = cave.Draw(difficultyLevel, border);
    const LevelTypeStr& where = data.Description.LevelTable[std::size_t(level)];
    RomModel& rom = data.RomImage;
    const RomModel::Batch oneChange(rom);
    std::vector<std::string> report = BdcffReplacementLines(drawn);

    rom.SetCells(level, drawn.Cells);
    if (drawn.Inboxes.empty()) {
        report.push_back("The cave has no inbox; the start cell is left as it was.");
    } else {
        const auto [row, column] = drawn.Inboxes.front();
        rom.Write(where.LevelStartXOffset, static_cast<std::uint8_t>(column));
        rom.Write(where.LevelStartYOffset, static_cast<std::uint8_t>(row));
        if (drawn.Inboxes.size() == 1) {
            report.push_back("The start cell is the inbox at " + CellText(row, column) + ".");
        } else {
            report.push_back("The cave has " + std::to_string(drawn.Inboxes.size()) +
                             " inboxes; the start cell is the first, at " + CellText(row, column) +
                             ".");
        }
    }
    if (drawn.DiamondsRequired) {
        rom.Write(where.LevelCrystalOffset,
                  FitByte("DiamondsRequired", "crystals", *drawn.DiamondsRequired, report));
    } else {
        report.push_back(
            "The cave gives no DiamondsRequired; the crystals are left as they "
            "were.");
    }
    if (drawn.CaveTime) {
        rom.Write(where.LevelTimeOffset, FitByte("CaveTime", "time", *drawn.CaveTime, report));
    } else {
        report.push_back("The cave gives no CaveTime; the time is left as it was.");
    }
    report.insert(report.end(), drawn.Notes.begin(), drawn.Notes.end());
    return report;
}

}  // namespace korvex
