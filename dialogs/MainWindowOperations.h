// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

namespace korvex {

// What a dialog may ask of the main window: the few operations the dialogs
// call back into. Dialogs receive it by reference and never see the window's
// class, so a test can hand them a fake. What they change in the image they
// write through the game data; the windows that show it follow by
// themselves.
class MainWindowOperations {
public:
    virtual ~MainWindowOperations() = default;

    // Makes `level` the level being edited and shows it.
    virtual void SwitchToLevel(int level) = 0;
    // Brings the cells (row, column) into view and selects them.
    virtual void ShowCells(const std::vector<std::pair<int, int>>& cells) { (void)cells; }
};

}  // namespace korvex
