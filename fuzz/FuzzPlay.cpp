// SPDX-License-Identifier: GPL-3.0-or-later
// A move list as a user types it or a level file's demo brings it, played
// in a cave of any cells: the parser, its formatter and the engine.
#include "model/LevelCells.h"
#include "fuzz/FuzzInput.h"
#include "game/CaveEngine.h"
#include "game/MoveList.h"
#include "model/KorvexError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korvex::fuzz::FuzzInput;
    namespace game = korvex::game;
    FuzzInput input(data, size);
    game::CaveSetup cave;
    cave.StartRow = input.Byte();
    cave.StartColumn = input.Byte();
    cave.DiamondsNeeded = input.Byte();
    cave.Time = input.Byte() & 0x1F;  // a replay of up to 31 game seconds
    game::EngineSettings settings;
    settings.AmoebaTime = input.Byte() & 0x0F;
    settings.MagicWallTime = input.Byte() & 0x0F;
    settings.Seed = input.Byte();
    // The cells as a level holds them: two to a byte.
    const std::span<const std::uint8_t> packed = input.Part();
    for (std::size_t i = 0; i < packed.size() && i < korvex::LevelCells::kPackedBytes; ++i) {
        const int cell = static_cast<int>(2 * i);
        const int row = cell / korvex::LevelCells::kColumns;
        const int column = cell % korvex::LevelCells::kColumns;
        cave.Grid.Set(row, column, packed[i] & 0x0F);
        cave.Grid.Set(row, column + 1, packed[i] >> 4);
    }
    const std::string_view text = FuzzInput::Text(input.Rest());

    game::MoveList moves;
    try {
        moves = game::ParseMoveList(text);
    } catch (const korvex::KorvexError&) {
        return 0;
    }
    // What the formatter writes reads back as the same moves, once fire
    // without a direction (which does nothing) is dropped.
    game::MoveList plain = moves;
    for (game::Move& move : plain) {
        if (move.Way == game::Direction::None) {
            move.Fire = false;
        }
    }
    if (game::ParseMoveList(game::FormatMoveList(moves)) != plain) {
        __builtin_trap();
    }

    try {
        game::CaveEngine engine(cave, settings);
        for (const game::Move& move : moves) {
            if (!engine.Playing()) {
                break;
            }
            engine.Tick(move);
        }
        // The record is the moves played.
        if (engine.Moves().size() != static_cast<std::size_t>(engine.Ticks()) ||
            engine.TimeLeft() < 0 || engine.DiamondsCollected() > 760) {
            __builtin_trap();
        }
        for (int row = 0; row < korvex::LevelCells::kRows; ++row) {
            for (int column = 0; column < korvex::LevelCells::kColumns; ++column) {
                if (engine.Code(row, column) > 0x0F) {
                    __builtin_trap();
                }
            }
        }
    } catch (const korvex::KorvexError&) {
        // A start cell outside the cave.
    }
    return 0;
}
