// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace korvex {

class Bitmap32;
class RomModel;
struct EditorState;

// What a tool asks of the history: each gesture is one step, named for the
// user ("Paint", "Fill").
class EditSteps {
public:
    virtual ~EditSteps() = default;
    virtual void BeginStep() = 0;
    virtual void EndStep(std::string_view name) = 0;
};

// Where the mouse is on the cave, in cells, and whether Shift is held.
struct ToolEvent {
    int Row = 0;
    int Column = 0;
    bool Shift = false;
};

// What every tool works with: the image (cells are written into it at
// once), the code being painted, and the history.
struct ToolContext {
    RomModel& Rom;
    EditorState& State;
    EditSteps& Steps;
};

// A cave tool: it owns its mouse handling and its state, and paints through
// the image. The level view hands it the painting button's gestures (the
// left or the middle button) in cells, and draws its overlay.
class CaveTool {
public:
    explicit CaveTool(const ToolContext& context) : context_(context) {}
    virtual ~CaveTool() = default;
    CaveTool(const CaveTool&) = delete;
    CaveTool& operator=(const CaveTool&) = delete;

    // The tool's name as the status bar shows it.
    virtual std::string_view Name() const = 0;

    // The button went down on a cell.
    virtual void Pressed(const ToolEvent& at) = 0;
    // The mouse moved to another cell, with the button held or not.
    virtual void Moved(const ToolEvent& at, bool held) {
        (void)at;
        (void)held;
    }
    // The button went up, on a cell or off the cave.
    virtual void Released(const ToolEvent* at) { (void)at; }
    // A gesture in progress ends without its button: another tool was
    // chosen, or the image closed. What it did so far stays, as one step.
    virtual void Cancelled() {}

    // Whether it draws over the cave now, and what: into `frame`, which
    // shows the cave from column h and row v, with the blocks of `strip`.
    virtual bool HasOverlay() const { return false; }
    virtual void DrawOverlay(Bitmap32& frame, const Bitmap32& strip, int h, int v,
                             int phase) const {
        (void)frame;
        (void)strip;
        (void)h;
        (void)v;
        (void)phase;
    }

protected:
    ToolContext context_;
};

}  // namespace korvex
