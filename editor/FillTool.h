// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/CaveTool.h"

namespace korvex {

// A click fills the area of like cells around it with the chosen code, as
// one step.
class FillTool : public CaveTool {
public:
    using CaveTool::CaveTool;

    std::string_view Name() const override { return "Fill"; }
    void Pressed(const ToolEvent& at) override;
};

}  // namespace korvex
