// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SelectTool.h"

#include "editor/CaveOverlays.h"
#include "model/CellCodes.h"
#include "model/RomModel.h"

namespace korvex {

void SelectTool::Pressed(const ToolEvent& at) {
    // A press while a paste floats puts the paste down at the pressed cell instead of starting a
    // selection.
    if (floating_) {
        CommitAt(at.Row, at.Column);
        return;
    }
    dragging_ = true;
    anchorRow_ = at.Row;
    anchorColumn_ = at.Column;
    // The press anchors a new one-cell selection, which Moved stretches while the button is held.
    selection_ = CellRect::Spanning(at.Row, at.Column, at.Row, at.Column);
}

void SelectTool::Moved(const ToolEvent& at, bool held) {
    if (floating_) {
        // A floating paste follows the mouse whether or not a button is held.
        floatingRow_ = at.Row;
        floatingColumn_ = at.Column;
    } else if (held && dragging_) {
        // The selection grows only during a drag started by a press of this tool, always spanning
        // from the anchor.
        selection_ = CellRect::Spanning(anchorRow_, anchorColumn_, at.Row, at.Column);
    }
}

void SelectTool::Released(const ToolEvent* at) {
    (void)at;  // the selection ends with its button, also off the cave
    // Only the drag ends; the selection stays shown.
    dragging_ = false;
}

void SelectTool::DrawOverlay(Bitmap32& frame, const Bitmap32& strip, int h, int v,
                             int phase) const {
    if (floating_) {
        DrawFloatingBlock(frame, strip, *floating_, floatingRow_, floatingColumn_, h, v);
    }
    if (selection_) {
        DrawMarchingAnts(frame, *selection_, h, v, phase);
    }
}

std::optional<std::string> SelectTool::CopyText() const {
    if (!selection_) {
        return std::nullopt;
    }
    const RomModel& rom = context_.Rom;
    return CellBlock::Copy(rom.Cells(rom.CurrentLevel()), *selection_).ToText();
}

void SelectTool::ClearSelection(std::string_view step) {
    if (!selection_) {
        return;
    }
    RomModel& rom = context_.Rom;
    const int level = rom.CurrentLevel();
    context_.Steps.BeginStep();
    LevelCells cells = rom.Cells(level);
    // The whole change is one step between BeginStep and EndStep, named by the caller.
    cave_tools::Rectangle(cells, *selection_, cells::kSpace, false);
    rom.SetCells(level, cells);
    context_.Steps.EndStep(step);
}

void SelectTool::Paste(CellBlock block, int row, int column) {
    // A new paste replaces any block already floating, which is then never put down.
    floating_ = std::move(block);
    floatingRow_ = row;
    floatingColumn_ = column;
}

bool SelectTool::CommitFloating() {
    if (!floating_) {
        return false;
    }
    CommitAt(floatingRow_, floatingColumn_);
    return true;
}

void SelectTool::CommitAt(int row, int column) {
    RomModel& rom = context_.Rom;
    const int level = rom.CurrentLevel();
    context_.Steps.BeginStep();
    LevelCells cells = rom.Cells(level);
    // The caller must have checked floating_: CommitAt dereferences it.
    floating_->PasteInto(cells, row, column);
    rom.SetCells(level, cells);
    // The selection becomes the pasted area. A 3-row, 2-column block put at (5, 10) selects rows 5
    // to 7 and columns 10 to 11.
    selection_ =
        CellRect::Spanning(row, column, row + floating_->Rows - 1, column + floating_->Columns - 1);
    // The reset comes after the selection, which reads the block's size.
    floating_.reset();
    context_.Steps.EndStep("Paste");
}

bool SelectTool::DropFloatingOrSelection() {
    // Each call drops one thing: the floating paste first, and the selection only on a later call.
    if (floating_) {
        floating_.reset();
    } else if (selection_) {
        selection_.reset();
    } else {
        return false;
    }
    return true;
}

void SelectTool::Clear() {
    selection_.reset();
    floating_.reset();
    // Clearing dragging_ stops a pending Moved from making a new selection.
    dragging_ = false;
}

}  // namespace korvex
