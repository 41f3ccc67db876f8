// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "editor/CaveTool.h"
#include "editor/CaveTools.h"

namespace korvex {

// Selects a rectangle of cells by dragging, for Copy, Cut and Delete; holds
// a paste that follows the mouse until a click (or Enter) puts it down. The
// selection stays shown whichever tool is chosen, and a floating paste takes
// the mouse from any tool.
class SelectTool : public CaveTool {
public:
    using CaveTool::CaveTool;

    std::string_view Name() const override { return "Select"; }
    void Pressed(const ToolEvent& at) override;
    void Moved(const ToolEvent& at, bool held) override;
    void Released(const ToolEvent* at) override;
    void Cancelled() override { dragging_ = false; }
    bool HasOverlay() const override { return selection_ || floating_; }
    void DrawOverlay(Bitmap32& frame, const Bitmap32& strip, int h, int v,
                     int phase) const override;

    const std::optional<CellRect>& Selection() const { return selection_; }
    void Select(const CellRect& cells) { selection_ = cells; }
    bool Floating() const { return floating_.has_value(); }

    // The selected cells as the clipboard's text; nothing without a
    // selection.
    std::optional<std::string> CopyText() const;
    // Fills the selection with space, as the step named `step`.
    void ClearSelection(std::string_view step);
    // A block to paste, following the mouse from (row, column).
    void Paste(CellBlock block, int row, int column);
    // Puts a floating paste down where it is, as the step "Paste". False
    // when none floats.
    bool CommitFloating();
    // Drops a floating paste, else the selection. False when there was
    // neither.
    bool DropFloatingOrSelection();
    // Forgets everything (the image closed).
    void Clear();

private:
    void CommitAt(int row, int column);

    std::optional<CellRect> selection_;
    std::optional<CellBlock> floating_;
    int floatingRow_ = 0;
    int floatingColumn_ = 0;
    bool dragging_ = false;
    int anchorRow_ = 0;
    int anchorColumn_ = 0;
};

}  // namespace korvex
