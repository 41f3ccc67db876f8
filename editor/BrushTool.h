// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/CaveTool.h"

namespace korvex {

// Paints the chosen code into every cell the mouse crosses with the button
// held: a stroke, from press to release, is one step.
class BrushTool : public CaveTool {
public:
    using CaveTool::CaveTool;

    std::string_view Name() const override { return "Brush"; }
    void Pressed(const ToolEvent& at) override;
    void Moved(const ToolEvent& at, bool held) override;
    void Released(const ToolEvent* at) override;
    void Cancelled() override;

protected:
    // Paints one cell; the start cell tool moves the start instead.
    virtual void Paint(const ToolEvent& at);
    virtual std::string_view StepName() const { return "Paint"; }

private:
    bool stroking_ = false;
};

}  // namespace korvex
