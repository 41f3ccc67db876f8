// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace korvex {

class Bitmap32;

// The start cell's marker, drawn over the 16 x 16 block of the start cell
// whose top-left pixel is (x, y): the cell's outermost ring in the gridline
// colour, a ring inside it in black or white, whichever stands out from that
// colour, and the 8 x 8 letter S inside, closed off from the block by the
// same contrasting line. It stands out on every block and beside gridlines of
// any colour, and marks the start cell and no other. Clipped to `frame`.
void DrawStartMarker(Bitmap32& frame, int x, int y, std::uint32_t gridlineColour);

// The 8 x 8 letter: a green S on orange-red.
const Bitmap32& StartLetter();

// Black for a light colour, white for a dark one.
std::uint32_t ContrastingColour(std::uint32_t colour);

}  // namespace korvex
