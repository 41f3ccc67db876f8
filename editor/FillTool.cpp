// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FillTool.h"

#include "editor/CaveTools.h"
#include "editor/EditorState.h"
#include "model/RomModel.h"

namespace korvex {

void FillTool::Pressed(const ToolEvent& at) {
    RomModel& rom = context_.Rom;
    const int level = rom.CurrentLevel();
    // BeginStep and EndStep bracket the whole fill as one step. The cells are written back only
    // when Fill returns true.
    context_.Steps.BeginStep();
    LevelCells cells = rom.Cells(level);
    if (cave_tools::Fill(cells, at.Row, at.Column, context_.State.CurrentTile)) {
        rom.SetCells(level, cells);
    }
    context_.Steps.EndStep("Fill");
}

}  // namespace korvex
