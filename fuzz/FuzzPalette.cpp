// SPDX-License-Identifier: GPL-3.0-or-later
// NES master palette files of any length.
#include "graphics/ColourChooserPicture.h"
#include "model/NesColourTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The table is built from any number of bytes, zero included, and then drawn and queried.
    const korvex::NesColourTable colours = korvex::NesColourTable::FromBytes({data, size});
    (void)korvex::DrawColourChooser(colours, size % 16, size % 4);
    // Steps of 17 give 16 indices from 0 to 255, both ends included, each with equal high and low
    // nibbles.
    for (int index = 0; index < 256; index += 17) {
        (void)colours.Colour(static_cast<std::uint8_t>(index));
    }
    return 0;
}
