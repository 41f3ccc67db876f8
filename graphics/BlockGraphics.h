// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "graphics/Bitmap32.h"
#include "model/GameDataDescription.h"

namespace korvex {

class BoulderDashData;

// The 16 blocks of one tile set as the image draws them, in the four
// animation frames: strip f holds block code k at x = 16k, its tiles from
// frame f's pattern table. Made from the image's TSA table, block palette
// attributes and palettes; nothing of it is kept anywhere else, so a change
// of those bytes is shown by building the blocks again.
class BlockGraphics {
public:
    static constexpr int kBlockSize = 16;

    // The palette group that colours cell code `code` in tile set `tileSet`.
    static std::array<std::uint8_t, 4> BlockPalette(const BoulderDashData& data, int tileSet,
                                                    int code);
    // Draws the 16 x 16 block of `code` in tile set `tileSet` with tiles from
    // the pattern table at `patternTable` and colours from `palette`, its
    // top-left pixel at (x, y). Writes those 256 pixels and nothing else.
    static void DrawBlock(const BoulderDashData& data, long long patternTable, Bitmap32& bitmap,
                          int x, int y, const std::array<std::uint8_t, 4>& palette, int tileSet,
                          int code);

    // All 16 blocks of `tileSet` in all four strips.
    void Build(const BoulderDashData& data, int tileSet);
    // One block again, in the tile set last built.
    void RedrawBlock(const BoulderDashData& data, int code);
    int TileSet() const { return tileSet_; }
    // Empty until first built.
    const Bitmap32& Strip(int frame) const { return Strips[static_cast<std::size_t>(frame & 3)]; }
    void Clear();

    std::array<Bitmap32, kAnimationFrameCount> Strips;

private:
    int tileSet_ = 0;
};

}  // namespace korvex
