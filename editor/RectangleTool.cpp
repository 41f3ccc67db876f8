// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RectangleTool.h"

#include "editor/CaveTools.h"
#include "editor/EditorState.h"
#include "model/RomModel.h"

namespace korvex {

void RectangleTool::Pressed(const ToolEvent& at) {
    context_.Steps.BeginStep();
    dragging_ = true;
    anchorRow_ = at.Row;
    anchorColumn_ = at.Column;
    // base_ keeps the cells as they were at the press, and every Draw starts again from it.
    base_ = context_.Rom.Cells(context_.Rom.CurrentLevel());
    Draw(at);
}

void RectangleTool::Moved(const ToolEvent& at, bool held) {
    if (held && dragging_) {
        Draw(at);
    }
}

void RectangleTool::Released(const ToolEvent* at) {
    (void)at;  // the rectangle is where the last move left it
    // A release ends the step exactly as a cancel does, keeping the rectangle last drawn.
    Cancelled();
}

void RectangleTool::Cancelled() {
    if (dragging_) {
        dragging_ = false;
        context_.Steps.EndStep("Rectangle");
    }
}

void RectangleTool::Draw(const ToolEvent& at) {
    // Starting from base_ means shrinking the drag uncovers the original cells instead of leaving
    // the larger rectangle behind.
    LevelCells cells = base_;
    cave_tools::Rectangle(cells, CellRect::Spanning(anchorRow_, anchorColumn_, at.Row, at.Column),
                          context_.State.CurrentTile, at.Shift);
    context_.Rom.SetCells(context_.Rom.CurrentLevel(), cells);
}

}  // namespace korvex
