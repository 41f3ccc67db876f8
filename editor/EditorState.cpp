// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorState.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/StartMarker.h"
#include "graphics/GridlineColours.h"
#include "graphics/NesTile.h"
#include "graphics/TilePainter.h"
#include "model/BoulderDashData.h"

namespace korvex {

namespace {

// One block is 16 x 16 pixels, four 8 x 8 tiles at the kQuarterX/kQuarterY offsets. Every pixel
// position in these pictures is a cell index times this, so cell column 3 starts at x = 48.
constexpr int kBlockSize = 16;
constexpr std::uint32_t kPickerFrameColour = 0xFFFF0000;

// Quarter q of a block: (x, y) of its top-left pixel.
constexpr int kQuarterX[4] = {0, 8, 0, 8};
// Quarters run row by row: 0 and 1 on top, 2 and 3 below. Quarter 3 sits at (8, 8).
constexpr int kQuarterY[4] = {0, 0, 8, 8};

// The block of `code` in tile set `tileSet`, its tiles from the pattern
// table at `patternTable`, in the painter's palette, top-left pixel at (x, y).
void PaintBlock(const BoulderDashData& data, const TilePainter& painter, long long patternTable,
                Bitmap32& bitmap, int x, int y, int tileSet, int code) {
    // WorldBlocksTable turns (tile set, cell code) into a TSA entry. That entry's row in TsaTable
    // gives one tile number per quarter.
    const int entry = data.Description.WorldBlocksTable.Get(tileSet, code);
    for (int q = 0; q < 4; ++q) {
        const int tile = data.TsaTable.Get(entry, q);
        // A tile's bytes start kTileBytes * tile past the pattern table, so tile 3 starts at
        // patternTable + 3 * kTileBytes.
        painter.Draw(bitmap, x + kQuarterX[q], y + kQuarterY[q],
                     ReadTile(data.RomImage, patternTable + 1LL * kTileBytes * tile));
    }
}

// The block of `code` in all four strips, each from its frame's pattern table.
void PaintBlockInStrips(const BoulderDashData& data,
                        std::array<Bitmap32, kAnimationFrameCount>& strips,
                        const TilePainter& painter, int tileSet, int code) {
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        // A strip is sized only on first use, to all cell codes side by side at kBlockSize each.
        // Later calls paint over the pixels already there.
        if (strips[f].Empty()) {
            strips[f].SetSize(kCellCodeCount * kBlockSize, kBlockSize);
        }
        // Block `code` goes at x = 16 * code, so code 5 fills strip columns 80 to 95. Each frame
        // reads its tiles from its own AniTileOffsets entry, so the four strips differ only where
        // those pattern tables differ.
        PaintBlock(data, painter, data.Description.AniTileOffsets[f], strips[f], kBlockSize * code,
                   0, tileSet, code);
    }
}

}  // namespace

const LevelTypeStr& EditorState::Level() const {
    // CurrentLevel is clamped, so every method that goes through Level() reads a real table entry.
    // A value of -1 acts as level 0, and one past the end acts as the last level.
    return data_.Description
        .LevelTable[static_cast<std::size_t>(std::clamp(CurrentLevel, 0, kLevelCount - 1))];
}

void EditorState::LoadLevel() {
    // Replaces LevelGrid with the cells packed at the level's offset in the image. Grid edits not
    // yet stored with StoreLevel are dropped.
    LevelGrid.Unpack(data_.RomImage, Level().LevelOffset);
}

void EditorState::StoreLevel() {
    LevelGrid.Pack(data_.RomImage, Level().LevelOffset);
}

void EditorState::RandomLevel() {
    // The seed is the steady clock's tick count cut to 32 bits.
    RandomLevel(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void EditorState::LoadStartPosition() {
    // Each start coordinate is one byte, read from its own offset given by the level's table
    // entry.
    StartX = data_.RomImage.Read(Level().LevelStartXOffset);
    StartY = data_.RomImage.Read(Level().LevelStartYOffset);
}

void EditorState::StoreStartPosition() {
    data_.RomImage.Write(Level().LevelStartXOffset, StartX);
    data_.RomImage.Write(Level().LevelStartYOffset, StartY);
}

// Writes everything the Store methods write, plus the TSA table, into the given image. Being
// const, it never touches data_.RomImage.
void EditorState::StorePendingEditsInto(RomBytes& image) const {
    image.Write(Level().LevelStartXOffset, StartX);
    image.Write(Level().LevelStartYOffset, StartY);
    data_.StoreTsaTableInto(image);
    LevelGrid.Pack(image, Level().LevelOffset);
}

RomBytes EditorState::PendingImage() const {
    // The edits are applied to a copy, so the image held in data_ stays as it was.
    RomBytes image = data_.RomImage;
    StorePendingEditsInto(image);
    return image;
}

std::array<std::uint8_t, 4> EditorState::BlockPalette(int tileSet, int code) const {
    // The block's palette attribute gives a slot. WorldPaletteTable maps (tile set, slot) to a
    // PaletteTable row, whose four entries PaletteColours turns into pixels through NesColours.
    const int slot = data_.BlockPaletteAttributes.Get(code);
    return data_.PaletteTable.GetRow(data_.Description.WorldPaletteTable.Get(tileSet, slot));
}

void EditorState::DrawBlock(long long patternTable, Bitmap32& bitmap, int x, int y,
                            const std::array<std::uint8_t, 4>& palette, int tileSet,
                            int code) const {
    // Builds a painter on every call; BuildBlockGraphics shares painters between blocks to avoid
    // this.
    PaintBlock(data_, TilePainter(PaletteColours(data_.NesColours, palette)), patternTable, bitmap,
               x, y, tileSet, code);
}

void EditorState::DrawBlockInStrips(int code) {
    const int tileSet = TileSet();
    // Redraws one block in all four strips with the current tile set and the block's palette as it
    // now stands.
    const TilePainter painter(PaletteColours(data_.NesColours, BlockPalette(tileSet, code)));
    PaintBlockInStrips(data_, BlockStrips, painter, tileSet, code);
}

void EditorState::BuildBlockGraphics() {
    // The 16 blocks share a few palettes: each painter is made once.
    const int tileSet = TileSet();
    // Pairs of palette and painter, searched linearly. There are at most kCellCodeCount of them,
    // so the reserve covers every emplace.
    std::vector<std::pair<std::array<std::uint8_t, 4>, TilePainter>> painters;
    painters.reserve(kCellCodeCount);
    for (int code = 0; code < kCellCodeCount; ++code) {
        const std::array<std::uint8_t, 4> palette = BlockPalette(tileSet, code);
        // If codes 0, 3 and 7 share a palette, the painter made for code 0 is found and reused for
        // 3 and 7.
        auto made = std::find_if(painters.begin(), painters.end(),
                                 [&](const auto& painter) { return painter.first == palette; });
        if (made == painters.end()) {
            made = painters.emplace(painters.end(), palette,
                                    TilePainter(PaletteColours(data_.NesColours, palette)));
        }
        PaintBlockInStrips(data_, BlockStrips, made->second, tileSet, code);
    }
}

void EditorState::RedrawBlock(int code) {
    // Codes outside 0 to kCellCodeCount - 1 are ignored.
    if (code >= 0 && code < kCellCodeCount) {
        DrawBlockInStrips(code);
    }
}

// Only blocks whose palette attribute is `slot` change when that slot's palette changes, so only
// they are redrawn.
void EditorState::RedrawBlocksWithAttribute(int slot) {
    for (int code = 0; code < kCellCodeCount; ++code) {
        if (data_.BlockPaletteAttributes.Get(code) == slot) {
            DrawBlockInStrips(code);
        }
    }
}

void EditorState::RedrawBlocksWithTsaEntry() {
    const auto& blocks = data_.Description.WorldBlocksTable;
    const int tileSet = TileSet();
    // Every code whose TSA entry is the selected block's entry shows the same tiles. All of them
    // are redrawn, not only CurrentTile.
    const int selected = blocks.Get(tileSet, CurrentTile);
    for (int code = 0; code < kCellCodeCount; ++code) {
        if (blocks.Get(tileSet, code) == selected) {
            DrawBlockInStrips(code);
        }
    }
}

void EditorState::RenderLevel(int h, int v, bool gridlines, int columns, int rows) {
    // Columns of 0 become 1, and columns of 100 become LevelCells::kColumns. The same rule applies
    // to rows.
    columns = std::clamp(columns, 1, LevelCells::kColumns);
    rows = std::clamp(rows, 1, LevelCells::kRows);
    for (Bitmap32& frame : FrameBitmaps) {
        // A frame is resized only when the view size changes, so a render at the same size reuses
        // the frame's pixels.
        if (frame.Width() != kBlockSize * columns || frame.Height() != kBlockSize * rows) {
            frame.SetSize(kBlockSize * columns, kBlockSize * rows);
        }
    }
    DrawCells(h, v, gridlines, 0, 0, columns, rows);
    // Records what the frames now show. The gridline colour is part of it, so changing the setting
    // makes RenderCell refuse until a full render.
    rendered_ = {h, v, gridlines, GridlineColour(data_.Settings.GridlineColour)};
}

bool EditorState::RenderCell(int h, int v, bool gridlines, int row, int column) {
    // m and k are the cell's column and row inside the frames, not in the level.
    const int m = column - h;
    const int k = row - v;
    const RenderedView asked{h, v, gridlines, GridlineColour(data_.Settings.GridlineColour)};
    // Returns false with no earlier render, with a different view, or with a cell outside the
    // frames. With h = 10, column 9 gives m = -1 and is refused.
    if (!rendered_ || *rendered_ != asked || m < 0 || k < 0 ||
        m >= FrameBitmaps[0].Width() / kBlockSize || k >= FrameBitmaps[0].Height() / kBlockSize) {
        return false;
    }
    // Draws only this one cell, in all four frames.
    DrawCells(h, v, gridlines, m, k, 1, 1);
    return true;
}

void EditorState::DrawCells(int h, int v, bool gridlines, int left, int top, int columns,
                            int rows) {
    // Painting renders on every mouse move, so each pixel row of the frames
    // is written once, in one pass: a straight run of 64-byte block rows
    // from the strips. With gridlines, a row of cells' top row is the line,
    // and every other row copies, for each cell but the first column's,
    // its block with the vertical line already in it (a copy of the strip
    // made per frame, a sixteenth of the frames' size); a few cells put
    // their lines in by hand. The codes are looked up once for all frames.
    std::array<std::array<int, LevelCells::kColumns>, LevelCells::kRows> codes;
    // codes is indexed by frame position (k, m). The grid is read at level position (v + k, h +
    // m).
    for (int k = top; k < top + rows; ++k) {
        for (int m = left; m < left + columns; ++m) {
            codes[k][m] = LevelGrid.Get(v + k, h + m);
        }
    }
    const std::uint32_t lineColour = GridlineColour(data_.Settings.GridlineColour);
    // Gridlines lie between the cells, none on the frame's outer edges: the
    // top pixel row of every cell row but the first, and the left pixel of
    // every cell but those of the first column.
    const int firstLine = std::max(left, 1);
    const auto drawGridlines = [&](std::uint32_t* out, int k, int y, int from, int to) {
        // A cell row's top pixel row becomes line colour across the whole span. Any other pixel
        // row gets one line pixel at the left edge of each cell from column max(from, 1).
        if (y == 0 && k > 0) {
            std::fill(out + kBlockSize * from, out + kBlockSize * to, lineColour);
        } else {
            for (int m = std::max(from, 1); m < to; ++m) {
                out[kBlockSize * m] = lineColour;
            }
        }
    };
    constexpr int kStripWidth = kCellCodeCount * kBlockSize;
    // The lined copy costs a strip's worth of pixels per frame, so it is made only when at least
    // kCellCodeCount cells are drawn. A 16 x 15 view (240 cells) uses it; a single cell from
    // RenderCell does not.
    const bool linedStrips = gridlines && columns * rows >= kCellCodeCount;
    // One buffer holds one frame's lined strip at a time and is refilled for each of the four
    // frames.
    std::vector<std::uint32_t> lined(linedStrips ? kStripWidth * kBlockSize : 0);
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        Bitmap32& frame = FrameBitmaps[f];
        const Bitmap32& strip = BlockStrips[f];
        // Only a strip of exactly the full size is read by raw rows. Any other strip, empty
        // included, goes through the clipped CopyRect path.
        const bool stripDrawn = strip.Width() == kStripWidth && strip.Height() == kBlockSize;
        if (linedStrips && stripDrawn) {
            // Copies the strip, then sets pixel column 0 of every block, in every pixel row, to
            // the line colour.
            std::memcpy(lined.data(), strip.Data(), lined.size() * sizeof(std::uint32_t));
            for (int y = 0; y < kBlockSize; ++y) {
                for (int b = 0; b < kCellCodeCount; ++b) {
                    lined[static_cast<std::size_t>(kStripWidth * y + kBlockSize * b)] = lineColour;
                }
            }
        }
        for (int k = top; k < top + rows; ++k) {
            for (int y = 0; y < kBlockSize; ++y) {
                std::uint32_t* out = frame.Row(kBlockSize * k + y);
                // This pixel row is entirely line, so no block pixels are copied into it.
                if (gridlines && y == 0 && k > 0) {
                    drawGridlines(out, k, y, left, left + columns);
                    continue;
                }
                if (linedStrips && stripDrawn) {
                    const std::uint32_t* in = strip.Row(y);
                    const std::uint32_t* withLine = lined.data() + kStripWidth * y;
                    for (int m = left; m < left + columns; ++m) {
                        std::memcpy(out + kBlockSize * m,
                                    (m == 0 ? in : withLine) + kBlockSize * codes[k][m],
                                    kBlockSize * sizeof(std::uint32_t));
                    }
                    continue;
                }
                if (stripDrawn) {
                    const std::uint32_t* in = strip.Row(y);
                    for (int m = left; m < left + columns; ++m) {
                        std::memcpy(out + kBlockSize * m, in + kBlockSize * codes[k][m],
                                    kBlockSize * sizeof(std::uint32_t));
                    }
                } else {
                    // A strip not drawn yet: copy what there is, clipped.
                    for (int m = left; m < left + columns; ++m) {
                        // Copies one pixel row of one block. CopyRect clips it to what the strip
                        // holds.
                        frame.CopyRect(kBlockSize * m, kBlockSize * k + y, strip,
                                       kBlockSize * codes[k][m], y, kBlockSize, 1);
                    }
                }
                // Lines are put in after the block pixels so they lie on top of them.
                if (gridlines) {
                    drawGridlines(out, k, y, firstLine, left + columns);
                }
            }
        }
        // The start marker over its cell, and the gridlines over the marker.
        const int startColumn = StartX - h;
        const int startRow = StartY - v;
        if (startColumn >= left && startColumn < left + columns && startRow >= top &&
            startRow < top + rows) {
            DrawStartMarker(frame, kBlockSize * startColumn, kBlockSize * startRow, lineColour);
            if (gridlines) {
                // The marker covers the whole cell, so its 16 pixel rows get their lines again.
                for (int y = 0; y < kBlockSize; ++y) {
                    drawGridlines(frame.Row(kBlockSize * startRow + y), startRow, y, startColumn,
                                  startColumn + 1);
                }
            }
        }
    }
}

Bitmap32 EditorState::RenderWholeLevel(int frame, bool gridlines) const {
    Bitmap32 picture(LevelCells::kColumns * kBlockSize, LevelCells::kRows * kBlockSize);
    // frame & 3 picks one of the four strips, so frame 5 uses strip 1.
    const Bitmap32& strip = BlockStrips[static_cast<std::size_t>(frame & 3)];
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            // Each cell copies its whole 16 x 16 block from x = 16 * code.
            picture.CopyRect(kBlockSize * c, kBlockSize * r, strip,
                             kBlockSize * LevelGrid.Get(r, c), 0, kBlockSize, kBlockSize);
        }
    }
    const std::uint32_t colour = GridlineColour(data_.Settings.GridlineColour);
    // The marker is drawn before the gridlines, so the lines cross over it, as in DrawCells.
    DrawStartMarker(picture, kBlockSize * StartX, kBlockSize * StartY, colour);
    if (gridlines) {
        // Lines start at j = 1, so the outer edges get none: vertical lines fall at x = 16, 32,
        // and so on.
        for (int j = 1; j < LevelCells::kColumns; ++j) {
            picture.VertLine(kBlockSize * j, 0, picture.Height() - 1, colour);
        }
        for (int j = 1; j < LevelCells::kRows; ++j) {
            picture.HorzLine(0, picture.Width() - 1, kBlockSize * j, colour);
        }
    }
    return picture;
}

void EditorState::RenderTilePicker() {
    // The picker is 32 x 128 pixels: two columns and eight rows of blocks.
    TilePicker.SetSize(kPickerWidth, kPickerHeight);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 2; ++j) {
            // Block 2i + j goes to column j, row i. Code 5 lands at i = 2, j = 1, which is pixel
            // (16, 32).
            TilePicker.CopyRect(kBlockSize * j, kBlockSize * i, BlockStrips[0],
                                kBlockSize * (2 * i + j), 0, kBlockSize, kBlockSize);
        }
    }
    TilePicker.FrameRect(PickerSelX, PickerSelY, kBlockSize, kBlockSize, kPickerFrameColour);
}

void EditorState::FreeGraphics() {
    // The frames are emptied, so rendered_ is cleared and RenderCell refuses until RenderLevel
    // runs again.
    rendered_.reset();
    for (Bitmap32& strip : BlockStrips) {
        // Empty strips are resized by PaintBlockInStrips on their next use.
        strip = Bitmap32();
    }
    for (Bitmap32& frame : FrameBitmaps) {
        frame = Bitmap32();
    }
}

const Bitmap32& EditorState::StartMarker() {
    return StartLetter();
}

}  // namespace korvex
