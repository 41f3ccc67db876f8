// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LevelPictures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/GridlineColours.h"
#include "graphics/StartMarker.h"
#include "model/BoulderDashData.h"

namespace korvex {

namespace {

constexpr int kBlockSize = 16;
constexpr std::uint32_t kPickerFrameColour = 0xFFFF0000;

}  // namespace

void LevelPictures::BuildBlockGraphics() {
    // The strips are rebuilt from the tables in data_ for the tile set the image reports now.
    blocks_.Build(data_, data_.RomImage.TileSet());
}

void LevelPictures::RenderLevel(int h, int v, bool gridlines, int columns, int rows) {
    // A width of 0 becomes 1, and anything wider than the cave becomes LevelCells::kColumns. The
    // same rule applies to rows.
    columns = std::clamp(columns, 1, LevelCells::kColumns);
    rows = std::clamp(rows, 1, LevelCells::kRows);
    for (Bitmap32& frame : frames_) {
        if (frame.Width() != kBlockSize * columns || frame.Height() != kBlockSize * rows) {
            frame.SetSize(kBlockSize * columns, kBlockSize * rows);
        }
    }
    DrawCells(h, v, gridlines, 0, 0, columns, rows);
    // Remembered so that RenderCells can check its frames still show this view.
    rendered_ = {h, v, gridlines, GridlineColour(data_.Settings.GridlineColour)};
}

bool LevelPictures::RenderCells(int h, int v, bool gridlines, const CellRect& cells) {
    const RenderedView asked{h, v, gridlines, GridlineColour(data_.Settings.GridlineColour)};
    // Any change of origin, gridlines or line colour since RenderLevel returns false, and the
    // caller must render the whole view.
    if (!rendered_ || *rendered_ != asked) {
        return false;
    }
    // Converts the level rectangle to frame cells and clips it. With h = 10, cells 8 to 12 become
    // frame columns 0 to 2. A rectangle wholly outside is skipped, but the result is still true.
    const int left = std::max(cells.Left - h, 0);
    const int top = std::max(cells.Top - v, 0);
    const int right = std::min(cells.Right - h, frames_[0].Width() / kBlockSize - 1);
    const int bottom = std::min(cells.Bottom - v, frames_[0].Height() / kBlockSize - 1);
    if (left <= right && top <= bottom) {
        DrawCells(h, v, gridlines, left, top, right - left + 1, bottom - top + 1);
    }
    return true;
}

void LevelPictures::DrawCells(int h, int v, bool gridlines, int left, int top, int columns,
                              int rows) {
    // Painting renders on every mouse move, so each pixel row of the frames
    // is written once, in one pass: a straight run of 64-byte block rows
    // from the strips. With gridlines, a row of cells' top row is the line,
    // and every other row copies, for each cell but the first column's,
    // its block with the vertical line already in it (a copy of the strip
    // made per frame, a sixteenth of the frames' size); a few cells put
    // their lines in by hand. The codes are looked up once for all frames.
    std::array<std::array<int, LevelCells::kColumns>, LevelCells::kRows> codes;
    const int level = data_.RomImage.CurrentLevel();
    for (int k = top; k < top + rows; ++k) {
        for (int m = left; m < left + columns; ++m) {
            // The cell codes come straight from the image's current level, not from a copy.
            codes[k][m] = data_.RomImage.Cell(level, v + k, h + m);
        }
    }
    const std::uint32_t lineColour = GridlineColour(data_.Settings.GridlineColour);
    // The start cell is read once and used for all four frames.
    const RomModel::StartCell start = data_.RomImage.Start(level);
    // Gridlines lie between the cells, none on the frame's outer edges: the
    // top pixel row of every cell row but the first, and the left pixel of
    // every cell but those of the first column.
    const int firstLine = std::max(left, 1);
    const auto drawGridlines = [&](std::uint32_t* out, int k, int y, int from, int to) {
        if (y == 0 && k > 0) {
            std::fill(out + kBlockSize * from, out + kBlockSize * to, lineColour);
        } else {
            for (int m = std::max(from, 1); m < to; ++m) {
                out[kBlockSize * m] = lineColour;
            }
        }
    };
    constexpr int kStripWidth = kCellCodeCount * kBlockSize;
    // The lined strip is built only from kCellCodeCount cells upward, so a 4 x 4 RenderCells area
    // (16 cells) uses it and a 2 x 2 area does not.
    const bool linedStrips = gridlines && columns * rows >= kCellCodeCount;
    std::vector<std::uint32_t> lined(linedStrips ? kStripWidth * kBlockSize : 0);
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        Bitmap32& frame = frames_[f];
        const Bitmap32& strip = blocks_.Strips[f];
        const bool stripDrawn = strip.Width() == kStripWidth && strip.Height() == kBlockSize;
        if (linedStrips && stripDrawn) {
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
                // The top pixel row of each cell row after the first is all line colour, so no
                // block pixels go into it.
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
                        // The strip lacks the full size here, so each block row is copied with
                        // clipping.
                        frame.CopyRect(kBlockSize * m, kBlockSize * k + y, strip,
                                       kBlockSize * codes[k][m], y, kBlockSize, 1);
                    }
                }
                if (gridlines) {
                    drawGridlines(out, k, y, firstLine, left + columns);
                }
            }
        }
        // The start marker over its cell, and the gridlines over the marker.
        const int startColumn = start.X - h;
        const int startRow = start.Y - v;
        if (startColumn >= left && startColumn < left + columns && startRow >= top &&
            startRow < top + rows) {
            DrawStartMarker(frame, kBlockSize * startColumn, kBlockSize * startRow, lineColour);
            if (gridlines) {
                for (int y = 0; y < kBlockSize; ++y) {
                    drawGridlines(frame.Row(kBlockSize * startRow + y), startRow, y, startColumn,
                                  startColumn + 1);
                }
            }
        }
    }
}

Bitmap32 LevelPictures::RenderWholeLevel(int frame, bool gridlines) const {
    const int level = data_.RomImage.CurrentLevel();
    // Draws the current level with the cached strips, its stored start cell and the colour from
    // the settings.
    return RenderWholeLevel(blocks_.Strips, data_.RomImage.Cells(level),
                            data_.RomImage.Start(level), frame, gridlines,
                            GridlineColour(data_.Settings.GridlineColour));
}

Bitmap32 LevelPictures::RenderWholeLevel(const std::array<Bitmap32, kAnimationFrameCount>& strips,
                                         const LevelCells& cells, RomModel::StartCell start,
                                         int frame, bool gridlines, std::uint32_t gridlineColour) {
    Bitmap32 picture(LevelCells::kColumns * kBlockSize, LevelCells::kRows * kBlockSize);
    // frame & 3 keeps the strip index in 0 to 3, so frame 6 uses strip 2.
    const Bitmap32& strip = strips[static_cast<std::size_t>(frame & 3)];
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            picture.CopyRect(kBlockSize * c, kBlockSize * r, strip, kBlockSize * cells.Get(r, c), 0,
                             kBlockSize, kBlockSize);
        }
    }
    // The marker goes down before the gridlines, which then cross it.
    DrawStartMarker(picture, kBlockSize * start.X, kBlockSize * start.Y, gridlineColour);
    if (gridlines) {
        for (int j = 1; j < LevelCells::kColumns; ++j) {
            picture.VertLine(kBlockSize * j, 0, picture.Height() - 1, gridlineColour);
        }
        for (int j = 1; j < LevelCells::kRows; ++j) {
            picture.HorzLine(0, picture.Width() - 1, kBlockSize * j, gridlineColour);
        }
    }
    return picture;
}

void LevelPictures::RenderTilePicker(std::uint8_t selectedCode) {
    picker_.SetSize(kPickerWidth, kPickerHeight);
    const Bitmap32& strip = blocks_.Strips[0];
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 2; ++j) {
            picker_.CopyRect(kBlockSize * j, kBlockSize * i, strip, kBlockSize * (2 * i + j), 0,
                             kBlockSize, kBlockSize);
        }
    }
    // The mask keeps the code in 0 to 15. Code 7 is framed at column 1, row 3, which is pixel (16,
    // 48).
    const int code = selectedCode & 0x0F;
    picker_.FrameRect(kBlockSize * (code % 2), kBlockSize * (code / 2), kBlockSize, kBlockSize,
                      kPickerFrameColour);
}

void LevelPictures::FreeGraphics() {
    // The frames are emptied along with the blocks, so rendered_ is cleared and RenderCells
    // refuses until the next RenderLevel.
    rendered_.reset();
    blocks_.Clear();
    for (Bitmap32& frame : frames_) {
        frame = Bitmap32();
    }
}

const Bitmap32& LevelPictures::StartMarker() {
    return StartLetter();
}

}  // namespace korvex
