// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace korvex {

// A cell of a cave as every message, window and korvex-cli output names it:
// "row 5, column 12", rows and columns counted from 1 as a user counts them
// (the cells themselves are counted from 0 everywhere inside).
inline std::string CellPlace(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

}  // namespace korvex
