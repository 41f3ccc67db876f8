// SPDX-License-Identifier: GPL-3.0-or-later
// Cavesets of any content read, each cave drawn on every difficulty level
// and imported into a level of the demo image, then that level written out
// as a caveset and read back. The reading is stopped part-way as well, as a
// window's Cancel stops it. Inputs reach the caps of a caveset (its caves,
// its names).
#include <array>

#include "demo/DemoRom.h"
#include "exchange/BdcffExport.h"
#include "exchange/BdcffImport.h"
#include "exchange/BdcffReader.h"
#include "fuzz/FuzzInput.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/IniFile.h"
#include "model/KorvexError.h"

namespace {

using korvex::BdcffCave;
using korvex::BoulderDashData;

const BoulderDashData& DemoGame() {
    static const BoulderDashData game = [] {
        BoulderDashData made(".");
        korvex::ReadGameDataDescription(korvex::IniFile::Parse(korvex::demo::MakeDemoDescription()),
                                        made.Description);
        made.RomImage.Replace(korvex::RomBytes(korvex::demo::MakeDemoRom()));
        return made;
    }();
    return game;
}

bool InBorder(int row, int column) {
    return row == 0 || column == 0 || row == korvex::LevelCells::kRows - 1 ||
           column == korvex::LevelCells::kColumns - 1;
}

// Every cell drawn is a code of the level, every inbox holds the player and
// no more cells are replaced than the level has; the border the game never
// plays is all steel wall unless it is kept.
void CheckDrawing(const BdcffCave& cave) {
    for (int difficulty = 1; difficulty <= korvex::kBdcffDifficultyLevels; ++difficulty) {
        const korvex::LevelCells cleared = cave.Draw(difficulty).Cells;
        for (int row = 0; row < korvex::LevelCells::kRows; ++row) {
            for (int column = 0; column < korvex::LevelCells::kColumns; ++column) {
                if (InBorder(row, column) && cleared.Get(row, column) != korvex::cells::kSteel) {
                    __builtin_trap();
                }
            }
        }
        const korvex::BdcffCaveCells drawn = cave.Draw(difficulty, korvex::BdcffBorder::Keep);
        int replaced = 0;
        for (const korvex::BdcffReplacement& replacement : drawn.Replacements) {
            replaced += replacement.Count;
        }
        if (replaced > korvex::LevelCells::kRows * korvex::LevelCells::kColumns) {
            __builtin_trap();
        }
        for (const auto& [row, column] : drawn.Inboxes) {
            if (!korvex::LevelCells::Contains(row, column) ||
                drawn.Cells.Get(row, column) != korvex::cells::kPlayer) {
                __builtin_trap();
            }
        }
    }
}

// The import changes the level's cells, start cell, crystals and time and
// nothing else.
void CheckImportTouchesOneLevel(const BoulderDashData& before, const BoulderDashData& after,
                                int level) {
    const korvex::LevelTypeStr& where = before.Description.LevelTable[std::size_t(level)];
    const std::vector<std::uint8_t>& old = before.RomImage.Bytes();
    const std::vector<std::uint8_t>& now = after.RomImage.Bytes();
    if (old.size() != now.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        const auto offset = static_cast<long long>(i);
        const bool cells = offset >= where.LevelOffset &&
                           offset < where.LevelOffset + korvex::LevelCells::kPackedBytes;
        const bool field = offset == where.LevelStartXOffset || offset == where.LevelStartYOffset ||
                           offset == where.LevelCrystalOffset || offset == where.LevelTimeOffset;
        if (old[i] != now[i] && !cells && !field) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvex::fuzz::FuzzInput input(data, size);
    const int level = input.Byte() % korvex::kLevelCount;
    const int difficulty = 1 + input.Byte() % korvex::kBdcffDifficultyLevels;
    const std::size_t stop = input.Byte();
    const std::string_view text = korvex::fuzz::FuzzInput::Text(input.Rest());
    korvex::BdcffCaveset caveset;
    try {
        caveset = korvex::ReadBdcff(text);
    } catch (const korvex::KorvexError&) {
        return 0;  // not a caveset at all, or beyond its caps
    }
    // Told how far it has come, rising from 0 to 1, and stopped when asked.
    std::size_t asked = 0;
    double last = 0;
    const bool read = korvex::ReadBdcff(text, [&](double done) {
                          if (done < last || done > 1 || (asked == 0 && done != 0)) {
                              __builtin_trap();
                          }
                          last = done;
                          return asked++ != stop;
                      }).has_value();
    if (read != (asked <= stop) || (read && last != 1)) {
        __builtin_trap();
    }
    // A few caves of a file tell as much as all of them.
    constexpr std::size_t kCavesDrawn = 4;
    std::size_t drawnCaves = 0;
    for (const BdcffCave& cave : caveset.Caves) {
        if (cave.Problem) {
            // A cave that cannot be drawn says so, and only so.
            try {
                (void)cave.Draw(difficulty);
            } catch (const korvex::KorvexError&) {
                continue;
            }
            __builtin_trap();
        }
        if (++drawnCaves > kCavesDrawn) {
            break;
        }
        CheckDrawing(cave);
        BoulderDashData game = DemoGame();
        korvex::ImportBdcffCave(game, cave, difficulty, level);
        CheckImportTouchesOneLevel(DemoGame(), game, level);

        // Written out, the level reads back as it is, unless the export's
        // report says where it cannot.
        const std::array<int, 1> levels{level};
        const korvex::BdcffExport written = korvex::ExportBdcffCaveset(game, levels);
        const korvex::BdcffCaveset back = korvex::ReadBdcff(written.Text);
        if (back.Caves.size() != 1 || back.Caves[0].Problem) {
            __builtin_trap();
        }
        BoulderDashData again = DemoGame();
        korvex::ImportBdcffCave(again, back.Caves[0], 1, level);
        if (written.Report.empty() && again.RomImage.Bytes() != game.RomImage.Bytes()) {
            __builtin_trap();
        }
    }
    return 0;
}
