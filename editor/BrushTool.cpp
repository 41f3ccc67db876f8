// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BrushTool.h"

#include "editor/EditorState.h"
#include "model/RomModel.h"

namespace korvex {

void BrushTool::Pressed(const ToolEvent& at) {
    context_.Steps.BeginStep();
    stroking_ = true;
    Paint(at);
}

void BrushTool::Moved(const ToolEvent& at, bool held) {
    if (held && stroking_) {
        Paint(at);
    }
}

void BrushTool::Released(const ToolEvent* at) {
    if (!stroking_) {
        return;
    }
    if (at != nullptr) {
        Paint(*at);
    }
    Cancelled();
}

void BrushTool::Cancelled() {
    if (stroking_) {
        stroking_ = false;
        context_.Steps.EndStep(StepName());
    }
}

void BrushTool::Paint(const ToolEvent& at) {
    RomModel& rom = context_.Rom;
    rom.SetCell(rom.CurrentLevel(), at.Row, at.Column, context_.State.CurrentTile & 0x0F);
}

}  // namespace korvex
