// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graphics/Bitmap32.h"
#include "model/NesColourTable.h"

namespace korvex {

// The NES colour chooser: the 64 colours in 4 rows of 16 cells of 17 x 17
// pixels, black lines between them, row i holding colours 16i .. 16i + 15.
inline constexpr int kColourChooserWidth = 287;
inline constexpr int kColourChooserHeight = 74;
inline constexpr int kColourChooserCell = 18;  // a cell and its separator line
inline constexpr int kColourChooserColumns = 16;
inline constexpr int kColourChooserRows = 4;
inline constexpr int kSwatchSize = 25;

// The chooser's picture with the red selection frame round the cell of
// `column`, `row`, on the separator lines (the part of it beyond the
// picture, the right edge for column 15, is not drawn).
Bitmap32 DrawColourChooser(const NesColourTable& colours, int column, int row);

// The colour of the cell under picture pixel (x, y); nullopt where no cell
// is (beyond the 64 cells, or outside the picture after a drag).
std::optional<int> ColourAt(int x, int y);

// A swatch: 25 x 25 filled with the colour, a black outline on its border.
// A byte above 63 shows, as on the NES, the colour of its low six bits.
Bitmap32 DrawSwatch(const NesColourTable& colours, std::uint8_t colour);

// "$" and the byte in two upper-case hexadecimal digits ("$0F").
std::string ColourHint(std::uint8_t colour);

}  // namespace korvex
