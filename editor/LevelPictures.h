// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "graphics/Bitmap32.h"
#include "graphics/BlockGraphics.h"
#include "model/CellRect.h"
#include "model/GameDataDescription.h"
#include "model/RomModel.h"

namespace korvex {

class BoulderDashData;
class LevelCells;

// The level view's first size: 16 x 15 cells, a frame of 256 x 240 pixels.
inline constexpr int kVisibleColumns = 16;
inline constexpr int kVisibleRows = 15;
inline constexpr int kFrameWidth = 16 * kVisibleColumns;
inline constexpr int kFrameHeight = 16 * kVisibleRows;
inline constexpr int kPickerWidth = 32;
inline constexpr int kPickerHeight = 128;

// The pictures of the level being edited, drawn from the image as it stands:
// the blocks of its tile set (a cache, built again when the tables they come
// from change or another tile set is shown), the four frames of the cells
// the view shows (the animation only switches between them) and the tile
// picker.
class LevelPictures {
public:
    explicit LevelPictures(const BoulderDashData& data) : data_(data) {}

    // The blocks of the current level's tile set, made anew.
    void BuildBlockGraphics();
    const std::array<Bitmap32, kAnimationFrameCount>& BlockStrips() const { return blocks_.Strips; }
    // The blocks it draws with: BuildBlockGraphics's, or any others.
    BlockGraphics& Blocks() { return blocks_; }
    const std::array<Bitmap32, kAnimationFrameCount>& FrameBitmaps() const { return frames_; }
    const Bitmap32& Frame(int frame) const { return frames_[static_cast<std::size_t>(frame & 3)]; }
    const Bitmap32& TilePicker() const { return picker_; }

    // Draws `columns` x `rows` cells of the current level from column h and
    // row v into all four frames, with the start marker and, when asked, the
    // gridlines between the cells. Cells beyond the cave draw as code 0.
    void RenderLevel(int h, int v, bool gridlines, int columns = kVisibleColumns,
                     int rows = kVisibleRows);
    // Draws the cells of `cells` again into the four frames that
    // RenderLevel(h, v, gridlines, ...) drew last, exactly as it would draw
    // them: a painted cell costs its own block, not the frames. False when
    // the frames show another view; cells outside the frames are left out.
    bool RenderCells(int h, int v, bool gridlines, const CellRect& cells);
    // The picker: the 16 blocks of frame 0, two to a row, with a red frame
    // around `selectedCode`.
    void RenderTilePicker(std::uint8_t selectedCode);
    // The whole current level, 40 x 22 cells (640 x 352 pixels), from strip
    // `frame`, with the start marker and, when asked, gridlines between all
    // cells.
    Bitmap32 RenderWholeLevel(int frame, bool gridlines) const;
    // The same for any cells and start cell, drawn with `strips`.
    static Bitmap32 RenderWholeLevel(const std::array<Bitmap32, kAnimationFrameCount>& strips,
                                     const LevelCells& cells, RomModel::StartCell start, int frame,
                                     bool gridlines, std::uint32_t gridlineColour);
    // Closing a ROM image frees the pictures.
    void FreeGraphics();

    // The 8 x 8 letter of the start marker: a green S on orange-red.
    static const Bitmap32& StartMarker();

private:
    // The cells `left` to `left + columns - 1` and `top` to `top + rows - 1`
    // of frames that show the cave from column h and row v.
    void DrawCells(int h, int v, bool gridlines, int left, int top, int columns, int rows);

    // What the frames show since the last RenderLevel.
    struct RenderedView {
        int H;
        int V;
        bool Gridlines;
        std::uint32_t LineColour;
        bool operator==(const RenderedView&) const = default;
    };
    std::optional<RenderedView> rendered_;

    const BoulderDashData& data_;
    BlockGraphics blocks_;
    std::array<Bitmap32, kAnimationFrameCount> frames_;
    Bitmap32 picker_;
};

}  // namespace korvex
