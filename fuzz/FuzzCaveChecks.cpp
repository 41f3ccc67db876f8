// SPDX-License-Identifier: GPL-3.0-or-later
// The cave checks on any grid, start cell and level, through any
// description: whatever they find names only cells inside the cave.
#include "demo/DemoRom.h"
#include "editor/CaveChecks.h"
#include "fuzz/FuzzInput.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"
#include "model/LevelCells.h"

namespace {

korvex::BoulderDashData& Game() {
    static korvex::BoulderDashData game = [] {
        korvex::BoulderDashData made(".");
        korvex::ReadGameDataDescription(korvex::IniFile::Parse(korvex::demo::MakeDemoDescription()),
                                        made.Description);
        made.RomImage.Replace(korvex::RomBytes(korvex::demo::MakeDemoRom()));
        return made;
    }();
    return game;
}

const korvex::GameDataDescription& DemoDescription() {
    static const korvex::GameDataDescription description = Game().Description;
    return description;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korvex::fuzz::FuzzInput;
    FuzzInput input(data, size);
    // Levels and start cells beyond their ranges too.
    const int level = static_cast<std::int8_t>(input.Byte());
    const int startX = static_cast<std::int16_t>(input.Byte() | (input.Byte() << 8));
    const int startY = static_cast<std::int16_t>(input.Byte() | (input.Byte() << 8));
    const std::string_view description = FuzzInput::Text(input.Part());
    const std::span<const std::uint8_t> cells = input.Rest();

    korvex::BoulderDashData& game = Game();
    game.Description = DemoDescription();
    korvex::ReadGameDataDescription(korvex::IniFile::Parse(description), game.Description);
    korvex::LevelCells grid;
    constexpr std::size_t kCells =
        std::size_t{korvex::LevelCells::kRows} * korvex::LevelCells::kColumns;
    for (std::size_t i = 0; i < cells.size() && i < kCells; ++i) {
        grid.Set(static_cast<int>(i / korvex::LevelCells::kColumns),
                 static_cast<int>(i % korvex::LevelCells::kColumns), cells[i]);
    }
    for (const korvex::CaveFinding& finding :
         korvex::CheckCave(game, grid, level, startX, startY)) {
        if (finding.Text.empty()) {
            __builtin_trap();
        }
        for (const auto& [row, column] : finding.Cells) {
            if (!korvex::LevelCells::Contains(row, column)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
