// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "graphics/Bitmap32.h"

namespace korvex {

class BoulderDashData;
class LevelCells;

// The scroll editor's preview: the whole level at full size inside a border
// of dirt, 48 x 24 cells, with the start and end pictures over it.
inline constexpr int kScrollPreviewWidth = 768;
inline constexpr int kScrollPreviewHeight = 384;
inline constexpr int kScrollPictureWidth = 256;  // one NES screen
inline constexpr int kScrollPictureHeight = 240;

struct PicturePosition {
    long long X = 0;
    long long Y = 0;
    bool operator==(const PicturePosition&) const = default;
};

// The 16 blocks of `level`'s tile set as animation frame 0 draws them, block
// code k at x = 16k: the blocks the preview is made of.
Bitmap32 MakePreviewBlocks(const BoulderDashData& data, int level);

// Where the end picture goes: a vertical direction sets Y to its target, a
// horizontal one X; direction 2 after direction 1, so it wins on a shared
// axis. An empty target (nullopt) or a direction above 3 sets nothing.
PicturePosition EndPicturePosition(int direction1, std::optional<long long> scrollTo1,
                                   int direction2, std::optional<long long> scrollTo2);

// The preview: border cells of block 2 (rows 0-1, columns 0-3 and 44-47),
// the level's 40 x 22 cells from (64, 32), then the start picture, then the
// end picture over everything, both clipped to the picture.
Bitmap32 DrawScrollPreview(const LevelCells& grid, const Bitmap32& previewBlocks,
                           const Bitmap32& startPicture, PicturePosition start,
                           const Bitmap32& endPicture, PicturePosition end);

// The preview at the size the scroll editor shows it, half of each side:
// pixel (x, y) is pixel (2x, 2y) of DrawScrollPreview's picture, as a plain
// halving shows it, drawn without the full picture.
inline constexpr int kShownPreviewWidth = kScrollPreviewWidth / 2;
inline constexpr int kShownPreviewHeight = kScrollPreviewHeight / 2;
Bitmap32 DrawShownScrollPreview(const LevelCells& grid, const Bitmap32& previewBlocks,
                                const Bitmap32& startPicture, PicturePosition start,
                                const Bitmap32& endPicture, PicturePosition end);

}  // namespace korvex
