// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/StartCellTool.h"

#include "model/RomModel.h"

namespace korvex {

void StartCellTool::Paint(const ToolEvent& at) {
    RomModel& rom = context_.Rom;
    // The start is stored column first, then row, each narrowed to one byte.
    rom.SetStart(rom.CurrentLevel(),
                 {static_cast<std::uint8_t>(at.Column), static_cast<std::uint8_t>(at.Row)});
}

}  // namespace korvex
