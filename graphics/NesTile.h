#pragma once

#include <array>
#include <cstdint>

#include "graphics/Bitmap32.h"
#include "graphics/NesColourTable.h"
#include "model/RomBytes.h"

namespace korvex {

inline constexpr int kTileBytes = 16;

// Pixel values 0..3 of an 8 x 8 tile, row by row.
using TilePixels = std::array<std::uint8_t, 64>;

// Decodes the NES two-bit-plane tile at `offset`: bytes 0..7 are plane 0 of
// rows 0..7, bytes 8..15 plane 1; bit 7 is the leftmost pixel; the value is
// plane-0 bit + 2 x plane-1 bit. Bytes outside the image read as 0.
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
