// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/LevelCells.h"
#include "graphics/Bitmap32.h"
#include "model/GameDataDescription.h"

namespace korvex {

class BoulderDashData;

// The level view's first size: 16 x 15 cells, a frame of 256 x 240 pixels.
inline constexpr int kVisibleColumns = 16;
inline constexpr int kVisibleRows = 15;
inline constexpr int kFrameWidth = 16 * kVisibleColumns;
inline constexpr int kFrameHeight = 16 * kVisibleRows;
inline constexpr int kPickerWidth = 32;
inline constexpr int kPickerHeight = 128;
inline constexpr std::uint8_t kNoTsaTile = 255;

// What the main window edits and shows, without any window: the level being
// edited, the selected block and start cell, and the pictures of the level
// view. The main window owns one; tests build their own.
class EditorState {
public:
    explicit EditorState(BoulderDashData& data) : data_(data) {}

    LevelCells LevelGrid;
    int CurrentLevel = 0;  // 0..23
    std::uint8_t CurrentTile = 0;
    std::uint8_t StartX = 0;
    std::uint8_t StartY = 0;
    bool StartEditing = false;
    std::uint8_t SelectedTsaTile = kNoTsaTile;
    int AnimationFrame = 0;
    bool AnimateEnabled = false;
    int PickerSelX = 0;
    int PickerSelY = 0;
    // Per animation frame; empty until first drawn.
    std::array<Bitmap32, kAnimationFrameCount> BlockStrips;
    std::array<Bitmap32, kAnimationFrameCount> FrameBitmaps;
    Bitmap32 TilePicker;

    BoulderDashData& Data() const { return data_; }
    // The description's entry of the current level.
    const LevelTypeStr& Level() const;
    // Its tile set, which selects the rows of the world tables.
    int TileSet() const { return Level().LevelTileSet; }

    void LoadLevel();
    void StoreLevel();
    void EraseLevel() { LevelGrid.Erase(); }
    // Seeded from the clock; the other form gives a repeatable level.
    void RandomLevel();
    void RandomLevel(std::uint32_t seed) { LevelGrid.Randomise(seed); }
    void LoadStartPosition();
    void StoreStartPosition();
    // What Save ROM stores (start cell, TSA table, grid), into another image.
    void StorePendingEditsInto(RomBytes& image) const;
    // The image as Save ROM would write it; RomImage itself is left as it is.
    RomBytes PendingImage() const;

    // The palette group that colours cell code `code` in tile set `tileSet`.
    std::array<std::uint8_t, 4> BlockPalette(int tileSet, int code) const;
    // Draws the 16 x 16 block of `code` in tile set `tileSet` with tiles from
    // the pattern table at `patternTable` and colours from `palette`, its
    // top-left pixel at (x, y). Writes those 256 pixels and nothing else.
    void DrawBlock(long long patternTable, Bitmap32& bitmap, int x, int y,
                   const std::array<std::uint8_t, 4>& palette, int tileSet, int code) const;
    void BuildBlockGraphics();
    void RedrawBlock(int code);
    void RedrawBlocksWithAttribute(int slot);
    void RedrawBlocksWithTsaEntry();

    // Draws `columns` x `rows` cells from column h and row v into all four
    // frame bitmaps, with the start marker and, when asked, the gridlines
    // between the cells. Cells beyond the cave draw as code 0.
    void RenderLevel(int h, int v, bool gridlines, int columns = kVisibleColumns,
                     int rows = kVisibleRows);
    // Draws the cell at cave `row` and `column` again into the four frames
    // that RenderLevel(h, v, gridlines, ...) drew last, exactly as it would
    // draw it: one painted cell costs its own block, not the frames. False
    // when the cell lies outside the frames or they show another view.
    bool RenderCell(int h, int v, bool gridlines, int row, int column);
    void RenderTilePicker();
    // The whole level, 40 x 22 cells (640 x 352 pixels), from strip `frame`,
    // with the start marker and, when asked, gridlines between all cells.
    Bitmap32 RenderWholeLevel(int frame, bool gridlines) const;
    // Closing a ROM image frees the pictures.
    void FreeGraphics();

    // The 8 x 8 letter of the start marker (see DrawStartMarker): a green S
    // on orange-red.
    static const Bitmap32& StartMarker();

private:
    void DrawBlockInStrips(int code);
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

    BoulderDashData& data_;
};

}  // namespace korvex
