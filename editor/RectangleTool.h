// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/CaveTool.h"
#include "model/LevelCells.h"

namespace korvex {

// A drag draws a rectangle of the chosen code from the press to the mouse,
// filled, or its outline while Shift is held; the cave shows it as it
// grows, and the whole drag is one step.
class RectangleTool : public CaveTool {
public:
    using CaveTool::CaveTool;

    std::string_view Name() const override { return "Rectangle"; }
    void Pressed(const ToolEvent& at) override;
    void Moved(const ToolEvent& at, bool held) override;
    void Released(const ToolEvent* at) override;
    void Cancelled() override;

private:
    // The cells as they were at the press, with the rectangle to `at` over
    // them.
    void Draw(const ToolEvent& at);

    bool dragging_ = false;
    int anchorRow_ = 0;
    int anchorColumn_ = 0;
    LevelCells base_;
};

}  // namespace korvex
