// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ScrollPreview.h"

#include <algorithm>

#include "graphics/BlockGraphics.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/ScrollData.h"

namespace korvex {

namespace {

// Each block is kCell x kCell pixels, so the 768 x 384 preview holds 48 x 24 cells.
constexpr int kCell = 16;
// Dirt columns to the left of the level; the right border is every column from kBorderColumns +
// LevelCells::kColumns on.
constexpr int kBorderColumns = 4;
// Dirt rows above the level. The border test has no clause for rows below the level.
constexpr int kBorderRows = 2;
constexpr int kDirtCode = cells::kDirt;

// A position beyond the picture draws nothing; kept in int's range.
int Clamped(long long value) {
    // A far-off position such as -5,000,000,000 becomes -768, so a 256-wide picture lies wholly
    // left of the canvas. The clamp also keeps the later additions of picture sizes within int.
    return static_cast<int>(
        std::clamp<long long>(value, -kScrollPreviewWidth, kScrollPreviewWidth));
}

}  // namespace

Bitmap32 MakePreviewBlocks(const BoulderDashData& data, int level) {
    // The tile set depends on the level, so the strip must be rebuilt when the level changes.
    const int tileSet = data.RomImage.TileSet(level);
    // The strip is one row of blocks: code k occupies pixels 16k to 16k + 15.
    Bitmap32 blocks(kCellCodeCount * kCell, kCell);
    for (int code = 0; code < kCellCodeCount; ++code) {
        // Animation offset 0 is always passed, so animated blocks show their first frame.
        BlockGraphics::DrawBlock(data, data.Description.AniTileOffsets[0], blocks, kCell * code, 0,
                                 BlockGraphics::BlockPalette(data, tileSet, code), tileSet, code);
    }
    return blocks;
}

PicturePosition EndPicturePosition(int direction1, std::optional<long long> scrollTo1,
                                   int direction2, std::optional<long long> scrollTo2) {
    PicturePosition end;
    // With no target, or a direction that is neither vertical nor horizontal, that axis keeps its
    // default of 0.
    const auto apply = [&end](int direction, std::optional<long long> target) {
        if (!target) {
            return;
        }
        if (IsVerticalScroll(direction)) {
            end.Y = *target;
        } else if (IsHorizontalScroll(direction)) {
            end.X = *target;
        }
    };
    apply(direction1, scrollTo1);
    // Direction 2 is applied second. Vertical 100 then vertical 200 gives Y = 200, and vertical
    // 100 then horizontal 50 gives (50, 100).
    apply(direction2, scrollTo2);
    return end;
}

Bitmap32 DrawScrollPreview(const LevelCells& grid, const Bitmap32& previewBlocks,
                           const Bitmap32& startPicture, PicturePosition start,
                           const Bitmap32& endPicture, PicturePosition end) {
    Bitmap32 canvas(kScrollPreviewWidth, kScrollPreviewHeight);
    // Copies the strip's 16 x 16 block at x = 16 * code, so code must index a block within the
    // strip.
    const auto block = [&](int code, int x, int y) {
        canvas.CopyRect(x, y, previewBlocks, kCell * code, 0, kCell, kCell);
    };
    const int columns = kScrollPreviewWidth / kCell;
    const int rows = kScrollPreviewHeight / kCell;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A cell is border if it lies in the top rows, in the left columns, or in the columns
            // right of the level.
            const bool border = row < kBorderRows || column < kBorderColumns ||
                                column >= kBorderColumns + LevelCells::kColumns;
            if (border) {
                block(kDirtCode, kCell * column, kCell * row);
            }
        }
    }
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            // The level sits inside the border: cell (r, c) goes to pixel (16 * (4 + c), 16 * (2 +
            // r)), so cell (0, 0) lands at (64, 32).
            block(grid.Get(r, c), kCell * (kBorderColumns + c), kCell * (kBorderRows + r));
        }
    }
    canvas.Draw(Clamped(start.X), Clamped(start.Y), startPicture);
    // The end picture is drawn last, so where the two pictures overlap the end picture shows.
    canvas.Draw(Clamped(end.X), Clamped(end.Y), endPicture);
    return canvas;
}

namespace {

// Every second pixel of `picture`, from its top-left one, drawn where the
// full-size picture at (x, y) would show them in the halved canvas.
void DrawHalved(Bitmap32& canvas, const Bitmap32& picture, int x, int y) {
    // Canvas pixel (i, j) shows full-size pixel (2i, 2j): picture pixel
    // (2i - x, 2j - y) where that lies in the picture.
    const auto first = [](int at) { return at <= 0 ? 0 : (at + 1) / 2; };
    // first(at) is the smallest canvas index i with 2i >= at, or 0 for at <= 0. For x = 5 it gives
    // 3, since 2 * 3 = 6 is the first even pixel in the picture.
    const int left = first(x);
    // The exclusive right bound: with x = 5 and width 256, first(261) = 131. So i runs 3 to 130
    // and reads picture columns 1, 3, ..., 255.
    const int right = std::min(canvas.Width(), first(x + picture.Width()));
    const int top = first(y);
    const int bottom = std::min(canvas.Height(), first(y + picture.Height()));
    for (int j = top; j < bottom; ++j) {
        // The bounds above keep 2j - y inside the picture's rows.
        const std::uint32_t* in = picture.Row(2 * j - y);
        std::uint32_t* out = canvas.Row(j);
        for (int i = left; i < right; ++i) {
            out[i] = in[2 * i - x];
        }
    }
}

}  // namespace

Bitmap32 DrawShownScrollPreview(const LevelCells& grid, const Bitmap32& previewBlocks,
                                const Bitmap32& startPicture, PicturePosition start,
                                const Bitmap32& endPicture, PicturePosition end) {
    // Each half cell is 8 x 8 pixels.
    constexpr int kHalfCell = kCell / 2;
    // The blocks halved once: cells lie on even pixels, so each halved cell
    // is its block's even pixels.
    Bitmap32 halfBlocks(kCellCodeCount * kHalfCell, kHalfCell);
    for (int y = 0; y < kHalfCell; ++y) {
        for (int x = 0; x < halfBlocks.Width(); ++x) {
            // Every cell starts on a multiple of 16, an even pixel, so halving each block once
            // gives the same pixels as halving the full preview.
            halfBlocks.SetPixel(x, y, previewBlocks.Pixel(2 * x, 2 * y));
        }
    }
    Bitmap32 canvas(kShownPreviewWidth, kShownPreviewHeight);
    const auto block = [&](int code, int column, int row) {
        // The same layout as the full preview at half scale: the cell at (column, row) goes to
        // pixel (8 * column, 8 * row).
        canvas.CopyRect(kHalfCell * column, kHalfCell * row, halfBlocks, kHalfCell * code, 0,
                        kHalfCell, kHalfCell);
    };
    const int columns = kScrollPreviewWidth / kCell;
    const int rows = kScrollPreviewHeight / kCell;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool border = row < kBorderRows || column < kBorderColumns ||
                                column >= kBorderColumns + LevelCells::kColumns;
            if (border) {
                block(kDirtCode, column, row);
            }
        }
    }
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            block(grid.Get(r, c), kBorderColumns + c, kBorderRows + r);
        }
    }
    // Positions are given in full-size pixels; DrawHalved maps them onto the halved canvas itself.
    DrawHalved(canvas, startPicture, Clamped(start.X), Clamped(start.Y));
    DrawHalved(canvas, endPicture, Clamped(end.X), Clamped(end.Y));
    return canvas;
}

}  // namespace korvex
