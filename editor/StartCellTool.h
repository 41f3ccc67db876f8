// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/BrushTool.h"

namespace korvex {

// The start cell mode: the cell under the mouse becomes the cave's start
// cell, where the player appears; a drag moves it along, one step.
class StartCellTool : public BrushTool {
public:
    using BrushTool::BrushTool;

    std::string_view Name() const override { return "Start Cell"; }

protected:
    void Paint(const ToolEvent& at) override;
    std::string_view StepName() const override { return "Move Start"; }
};

}  // namespace korvex
