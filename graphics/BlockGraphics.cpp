// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/BlockGraphics.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "graphics/NesTile.h"
#include "graphics/TilePainter.h"
#include "model/BoulderDashData.h"

namespace korvex {

namespace {

constexpr int kBlockSize = BlockGraphics::kBlockSize;

// Quarter q of a block: (x, y) of its top-left pixel.
constexpr int kQuarterX[4] = {0, 8, 0, 8};
constexpr int kQuarterY[4] = {0, 0, 8, 8};

// The block of `code` in tile set `tileSet`, its tiles from the pattern
// table at `patternTable`, in the painter's palette, top-left pixel at (x, y).
void PaintBlock(const BoulderDashData& data, const TilePainter& painter, long long patternTable,
                Bitmap32& bitmap, int x, int y, int tileSet, int code) {
    const int entry = data.Description.WorldBlocksTable.Get(tileSet, code);
    for (int q = 0; q < 4; ++q) {
        const int tile = data.RomImage.TsaTile(entry, q);
        painter.Draw(bitmap, x + kQuarterX[q], y + kQuarterY[q],
                     ReadTile(data.RomImage.Image(), patternTable + 1LL * kTileBytes * tile));
    }
}

// The block of `code` in all four strips, each from its frame's pattern table.
void PaintBlockInStrips(const BoulderDashData& data,
                        std::array<Bitmap32, kAnimationFrameCount>& strips,
                        const TilePainter& painter, int tileSet, int code) {
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        if (strips[f].Empty()) {
            strips[f].SetSize(kCellCodeCount * kBlockSize, kBlockSize);
        }
        PaintBlock(data, painter, data.Description.AniTileOffsets[f], strips[f], kBlockSize * code,
                   0, tileSet, code);
    }
}

}  // namespace

std::array<std::uint8_t, 4> BlockGraphics::BlockPalette(const BoulderDashData& data, int tileSet,
                                                        int code) {
    const int slot = data.RomImage.BlockPaletteAttribute(code);
    return data.RomImage.PaletteGroup(data.Description.WorldPaletteTable.Get(tileSet, slot));
}

void BlockGraphics::DrawBlock(const BoulderDashData& data, long long patternTable, Bitmap32& bitmap,
                              int x, int y, const std::array<std::uint8_t, 4>& palette, int tileSet,
                              int code) {
    PaintBlock(data, TilePainter(PaletteColours(data.NesColours, palette)), patternTable, bitmap, x,
               y, tileSet, code);
}

void BlockGraphics::Build(const BoulderDashData& data, int tileSet) {
    tileSet_ = tileSet;
    // The 16 blocks share a few palettes: each painter is made once.
    std::vector<std::pair<std::array<std::uint8_t, 4>, TilePainter>> painters;
    painters.reserve(kCellCodeCount);
    for (int code = 0; code < kCellCodeCount; ++code) {
        const std::array<std::uint8_t, 4> palette = BlockPalette(data, tileSet, code);
        auto made = std::find_if(painters.begin(), painters.end(),
                                 [&](const auto& painter) { return painter.first == palette; });
        if (made == painters.end()) {
            made = painters.emplace(painters.end(), palette,
                                    TilePainter(PaletteColours(data.NesColours, palette)));
        }
        PaintBlockInStrips(data, Strips, made->second, tileSet, code);
    }
}

void BlockGraphics::RedrawBlock(const BoulderDashData& data, int code) {
    if (code >= 0 && code < kCellCodeCount) {
        const TilePainter painter(
            PaletteColours(data.NesColours, BlockPalette(data, tileSet_, code)));
        PaintBlockInStrips(data, Strips, painter, tileSet_, code);
    }
}

void BlockGraphics::Clear() {
    for (Bitmap32& strip : Strips) {
        strip = Bitmap32();
    }
}

}  // namespace korvex
