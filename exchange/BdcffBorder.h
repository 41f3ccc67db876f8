// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

struct BdcffCaveCells;

// What an import does with the border of a cave (the first and last row and
// column of the level), which the game never plays.
enum class BdcffBorder {
    // Nothing but steel wall stays there; see MoveOutOfBorder.
    MoveInward,
    // The cells stay as the caveset draws them.
    Keep,
};

// Clears the border of a drawn cave the way the game needs it. The exit, an
// inbox, a boulder, a diamond, a firefly, a butterfly or amoeba in the border
// moves one cell inward (diagonally from a corner), replacing what that cell
// holds; exits and inboxes move last, so that nothing moved replaces them.
// Space, dirt and the walls there become steel wall where they are. Every
// border cell ends as steel wall, and Inboxes lists the inboxes where they
// are now. Returns one line for each element moved ("Cave G: the exit moved
// from row 5, column 39 to row 5, column 38: the game never plays the
// border") and one for each kind of cell made steel wall, each starting
// with `caveName` ("The cave" when it is empty); rows and columns are
// counted from 0, the border's.
std::vector<std::string> MoveOutOfBorder(BdcffCaveCells& drawn, std::string_view caveName);

}  // namespace korvex
