// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "graphics/Bitmap32.h"
#include "model/NesColourTable.h"
#include "model/RomBytes.h"

namespace korvex {

inline constexpr int kTileBytes = 16;

// The 16 bytes of an NES two-bit-plane tile: bytes 0..7 are plane 0 of rows
// 0..7, bytes 8..15 plane 1; bit 7 is the leftmost pixel; the value of a
// pixel is plane-0 bit + 2 x plane-1 bit.
using TileBytes = std::array<std::uint8_t, kTileBytes>;

// Pixel values 0..3 of an 8 x 8 tile, row by row.
using TilePixels = std::array<std::uint8_t, 64>;

// One bit plane of a tile row spread to one byte per pixel: entry b holds
// bit 7 - c of b in bits 8c..8c+7. A row's eight pixel values are then two
// lookups, a shift and an OR; a value is at most 1 before the shift, so no
// byte spills into the next.
inline constexpr std::array<std::uint64_t, 256> kTilePlaneRows = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (int column = 0; column < 8; ++column) {
            table[bits] |= static_cast<std::uint64_t>((bits >> (7 - column)) & 1u) << (8 * column);
        }
    }
    return table;
}();

// The pixel values of row `row` of `tile`: column c in bits 8c..8c+7.
inline std::uint64_t TileRowValues(const TileBytes& tile, int row) {
    return kTilePlaneRows[tile[row]] | kTilePlaneRows[tile[row + 8]] << 1;
}

// The tile at `offset`; bytes outside the image read as 0.
TileBytes ReadTile(const RomBytes& rom, long long offset);

// Decodes the tile at `offset`. Bytes outside the image read as 0.
TilePixels DecodeTile(const RomBytes& rom, long long offset);

// The display colours of a palette of four NES colour indices, opaque.
std::array<std::uint32_t, 4> PaletteColours(const NesColourTable& colours,
                                            const std::array<std::uint8_t, 4>& palette);

inline std::uint32_t Opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// Writes all 64 pixels of the tile at (x, y) in the four colours; pixels
// outside the target are skipped.
void DrawTile(Bitmap32& target, int x, int y, const TilePixels& pixels,
              const std::array<std::uint32_t, 4>& colours);

}  // namespace korvex
