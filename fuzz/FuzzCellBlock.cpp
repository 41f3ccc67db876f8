// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's cell-block text, as another program or a person may have
// written it: read, written back, and pasted anywhere, off the cave too.
#include "editor/CaveTools.h"
#include "model/LevelCells.h"
#include "fuzz/FuzzInput.h"
#include "model/KorvexError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korvex::fuzz::FuzzInput;
    FuzzInput input(data, size);
    const int row = static_cast<std::int8_t>(input.Byte());
    const int column = static_cast<std::int8_t>(input.Byte());
    const std::string_view text = FuzzInput::Text(input.Rest());

    korvex::CellBlock block;
    try {
        block = korvex::CellBlock::FromText(text);
    } catch (const korvex::KorvexError&) {
        return 0;
    }
    // What is read is a block that fits a cave, of cell codes, and reads
    // back as itself.
    if (block.Rows < 1 || block.Columns < 1 || block.Rows > korvex::LevelCells::kRows ||
        block.Columns > korvex::LevelCells::kColumns ||
        block.Cells.size() != static_cast<std::size_t>(block.Rows * block.Columns)) {
        __builtin_trap();
    }
    for (const std::uint8_t cell : block.Cells) {
        if (cell > 0x0F) {
            __builtin_trap();
        }
    }
    if (korvex::CellBlock::FromText(block.ToText()) != block) {
        __builtin_trap();
    }
    korvex::LevelCells grid;
    grid.Erase();
    block.PasteInto(grid, row, column);
    return 0;
}
