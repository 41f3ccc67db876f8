// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/LevelPictures.h"
#include "graphics/StartMarker.h"
#include "model/BoulderDashData.h"

namespace korvex {
namespace {

// Strips whose blocks are solid colours that name their frame and code, so a
// frame pixel tells which cell was copied there.
// The cells are level 0's, in a small image; the start cell lies at 900.
class LevelPicturesTest : public ::testing::Test {
protected:
    LevelPicturesTest() : data("/nonexistent"), pictures(data) {
        data.RomImage.Replace(RomBytes(std::vector<std::uint8_t>(1000, 0)));
        data.Description.LevelTable[0].LevelStartXOffset = 900;
        data.Description.LevelTable[0].LevelStartYOffset = 901;
        for (int f = 0; f < 4; ++f) {
            Bitmap32& strip = pictures.Blocks().Strips[f];
            strip.SetSize(256, 16);
            for (int code = 0; code < 16; ++code) {
                strip.FillRect(16 * code, 0, 16, 16, Colour(f, code));
            }
        }
        LevelCells cells;
        for (int r = 0; r < 22; ++r) {
            for (int c = 0; c < 40; ++c) {
                cells.Set(r, c, static_cast<std::uint8_t>((r * 40 + c) % 16));
            }
        }
        SetCells(cells);
        // Out of the way unless a test places it.
        SetStart(200, 200);
    }
    void SetCells(const LevelCells& cells) { data.RomImage.SetCells(0, cells); }
    LevelCells Cells() const { return data.RomImage.Cells(0); }
    void SetStart(int x, int y) {
        data.RomImage.SetStart(0, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
    }
    RomModel::StartCell Start() const { return data.RomImage.Start(0); }
    static std::uint32_t Colour(int frame, int code) {
        return 0xFF000000u | static_cast<std::uint32_t>(frame) << 16 |
               static_cast<std::uint32_t>(code);
    }
    // The cell code shown at view cell (m, k) of frame f, from its centre pixel.
    int ShownCode(int f, int m, int k) const {
        return static_cast<int>(pictures.FrameBitmaps()[f].Pixel(16 * m + 12, 16 * k + 12) & 0xFF);
    }

    BoulderDashData data;
    LevelPictures pictures;
};

TEST_F(LevelPicturesTest, ShowsSixteenByFifteenCellsFromTheScrollPosition) {
    pictures.RenderLevel(24, 7, false);
    for (int f = 0; f < 4; ++f) {
        ASSERT_EQ(pictures.FrameBitmaps()[f].Width(), 256);
        ASSERT_EQ(pictures.FrameBitmaps()[f].Height(), 240);
        for (int k = 0; k < 15; ++k) {
            for (int m = 0; m < 16; ++m) {
                ASSERT_EQ(ShownCode(f, m, k), Cells().Get(7 + k, 24 + m)) << m << "," << k;
                ASSERT_EQ(pictures.FrameBitmaps()[f].Pixel(16 * m, 16 * k) >> 16 & 0xFF, f);
            }
        }
    }
    // Scroll positions the bars never give still read nothing outside the grid.
    pictures.RenderLevel(30, 10, false);
    EXPECT_EQ(ShownCode(0, 15, 14), 0);
}

// The marker over the start cell, row by row: g the gridline colour, c the
// colour that stands out from it, s and o the letter S on orange-red, and
// . the cell's block, which shows through.
constexpr const char* kMarkerRows[16] = {
    "gggggggggggggggg", "gccccccccccccccg", "gcooooooooc...cg", "gcoosssssoc...cg",
    "gcoosoooooc...cg", "gcoosssssoc...cg", "gcoooooosoc...cg", "gcoooooosoc...cg",
    "gcoosssssoc...cg", "gcooooooooc...cg", "gcccccccccc...cg", "gc............cg",
    "gc............cg", "gc............cg", "gccccccccccccccg", "gggggggggggggggg",
};

TEST_F(LevelPicturesTest, TheStartMarkerFramesTheStartCellAndStandsOutOnEveryBlock) {
    struct Colours {
        int setting;
        std::uint32_t line, contrast;
    };
    // A dark gridline colour gets a white inner ring, a light one black.
    for (const Colours colours :
         {Colours{8, 0xFF00007F, 0xFFFFFFFF}, Colours{13, 0xFFFFFF00, 0xFF000000},
          Colours{0, 0xFF000000, 0xFFFFFFFF}}) {
        data.Settings.GridlineColour = colours.setting;
        SetStart(7, 6);
        pictures.RenderLevel(0, 0, false);
        const Bitmap32& frame = pictures.FrameBitmaps()[2];
        const int code = Cells().Get(6, 7);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                std::uint32_t expected = 0;
                switch (kMarkerRows[y][x]) {
                    case 'g':
                        expected = colours.line;
                        break;
                    case 'c':
                        expected = colours.contrast;
                        break;
                    case 's':
                        expected = 0xFF08FF00;
                        break;
                    case 'o':
                        expected = 0xFFFF1800;
                        break;
                    default:
                        expected = Colour(2, code);
                        break;
                }
                ASSERT_EQ(frame.Pixel(112 + x, 96 + y), expected)
                    << x << "," << y << " in colour " << colours.setting;
            }
        }
    }

    // Only the start cell changes, clipped to the view.
    struct Case {
        int startX, startY, h, v;
        int differing;
    };
    const Case cases[] = {
        {39, 21, 24, 7, 256 - 63},  // the last cell
        {3, 5, 5, 0, 0},            // left of the view
        {10, 2, 0, 3, 0},           // above the view
        {40, 5, 24, 0, 0},          // right of the view: clipped away
        {7, 6, 0, 0, 256 - 63},
    };
    for (const Case& c : cases) {
        SetStart(c.startX, c.startY);
        pictures.RenderLevel(c.h, c.v, false);
        const Bitmap32 marked = pictures.FrameBitmaps()[1];
        SetStart(200, c.startY);
        pictures.RenderLevel(c.h, c.v, false);
        int differing = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (marked.Pixel(x, y) != pictures.FrameBitmaps()[1].Pixel(x, y)) {
                    ++differing;
                    EXPECT_EQ(x / 16, c.startX - c.h);
                    EXPECT_EQ(y / 16, c.startY - c.v);
                }
            }
        }
        EXPECT_EQ(differing, c.differing) << c.startX << "," << c.startY;
    }
}

TEST_F(LevelPicturesTest, GridlinesLieBetweenCellsInTheChosenColour) {
    data.Settings.GridlineColour = 11;
    pictures.RenderLevel(0, 0, true);
    for (int f = 0; f < 4; ++f) {
        const Bitmap32& frame = pictures.FrameBitmaps()[f];
        EXPECT_EQ(frame.Pixel(16, 0), 0xFFFF0000u);
        EXPECT_NE(frame.Pixel(0, 0), 0xFFFF0000u);
        EXPECT_EQ(frame.Pixel(255, 16), 0xFFFF0000u);
        EXPECT_EQ(frame.Pixel(240, 239), 0xFFFF0000u);
        EXPECT_NE(frame.Pixel(255, 0), 0xFFFF0000u) << "no line on the outer edges";
        EXPECT_NE(frame.Pixel(17, 17), 0xFFFF0000u);
        int linePixels = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 256; ++x) {
                linePixels += frame.Pixel(x, y) == 0xFFFF0000u;
            }
        }
        EXPECT_EQ(linePixels, 15 * 240 + 14 * 256 - 15 * 14);
    }

    pictures.RenderLevel(0, 0, false);
    EXPECT_EQ(pictures.FrameBitmaps()[0].Pixel(16, 0), Colour(0, Cells().Get(0, 1)));

    // A colour index the table lacks draws black instead of reading past it.
    data.Settings.GridlineColour = 99;
    pictures.RenderLevel(0, 0, true);
    EXPECT_EQ(pictures.FrameBitmaps()[0].Pixel(16, 0), 0xFF000000u);
}

// The view drawn the plain way, step by step: the fast copy must give the
// very same pixels.
Bitmap32 PlainRender(const BoulderDashData& data, const LevelPictures& pictures, int frame, int h,
                     int v, bool gridlines, std::uint32_t lineColour) {
    Bitmap32 picture(256, 240);
    const LevelCells cells = data.RomImage.Cells(0);
    for (int k = 0; k < 15; ++k) {
        for (int m = 0; m < 16; ++m) {
            const int code = cells.Get(v + k, h + m);
            picture.CopyRect(16 * m, 16 * k, pictures.BlockStrips()[frame], 16 * code, 0, 16, 16);
        }
    }
    const RomModel::StartCell start = data.RomImage.Start(0);
    if (start.X >= h && start.Y >= v) {
        DrawStartMarker(picture, 16 * (start.X - h), 16 * (start.Y - v), lineColour);
    }
    if (gridlines) {
        for (int j = 1; j <= 15; ++j) {
            picture.VertLine(16 * j, 0, 239, lineColour);
        }
        for (int j = 1; j <= 14; ++j) {
            picture.HorzLine(0, 255, 16 * j, lineColour);
        }
    }
    return picture;
}

TEST_F(LevelPicturesTest, TheFastCopyGivesThePixelsOfThePlainOne) {
    data.Settings.GridlineColour = 13;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        LevelCells cells;
        cells.Randomise(seed);
        SetCells(cells);
        const int h = static_cast<int>(seed * 7 % 25);
        const int v = static_cast<int>(seed * 3 % 8);
        SetStart(static_cast<int>(seed * 11 % 42), static_cast<int>(seed * 5 % 24));
        const bool gridlines = seed % 2 == 0;
        pictures.RenderLevel(h, v, gridlines);
        for (int f = 0; f < 4; ++f) {
            ASSERT_EQ(pictures.FrameBitmaps()[f],
                      PlainRender(data, pictures, f, h, v, gridlines, 0xFFFFFF00))
                << "seed " << seed << " frame " << f;
        }
    }
}

// Cells drawn again after an edit, among gridlines, at the frames' edges and
// under the start marker, give the pixels of a whole redraw.
TEST_F(LevelPicturesTest, RedrawingOneCellGivesThePixelsOfAWholeRedraw) {
    data.Settings.GridlineColour = 13;
    SetStart(12, 9);
    for (const bool gridlines : {false, true}) {
        LevelCells random;
        random.Randomise(5);
        SetCells(random);
        pictures.RenderLevel(10, 5, gridlines);
        const int cells[][2] = {{5, 10}, {5, 25}, {19, 10}, {19, 25}, {9, 12}, {12, 17}};
        for (const auto& [row, column] : cells) {
            data.RomImage.SetCell(0, row, column,
                                  static_cast<std::uint8_t>((Cells().Get(row, column) + 7) % 16));
            ASSERT_TRUE(pictures.RenderCells(10, 5, gridlines, {row, column, row, column}));
        }
        // A rectangle of cells, cut by the frames' edges.
        LevelCells block = Cells();
        for (int r = 17; r < 22; ++r) {
            for (int c = 22; c < 30; ++c) {
                block.Set(r, c, static_cast<std::uint8_t>((block.Get(r, c) + 3) % 16));
            }
        }
        SetCells(block);
        ASSERT_TRUE(pictures.RenderCells(10, 5, gridlines, {17, 22, 21, 29}));
        for (int f = 0; f < 4; ++f) {
            ASSERT_EQ(pictures.FrameBitmaps()[f],
                      PlainRender(data, pictures, f, 10, 5, gridlines, 0xFFFFFF00))
                << "gridlines " << gridlines << " frame " << f;
        }
        // Cells outside the frames draw nothing; frames of another view are
        // left for RenderLevel.
        const std::array<Bitmap32, 4> drawn = pictures.FrameBitmaps();
        EXPECT_TRUE(pictures.RenderCells(10, 5, gridlines, {20, 12, 21, 12}));
        EXPECT_TRUE(pictures.RenderCells(10, 5, gridlines, {4, 12, 4, 12}));
        EXPECT_EQ(pictures.FrameBitmaps(), drawn);
        EXPECT_FALSE(pictures.RenderCells(11, 5, gridlines, {9, 12, 9, 12}));
        EXPECT_FALSE(pictures.RenderCells(10, 5, !gridlines, {9, 12, 9, 12}));
    }
}

// The picture of the whole level shows what the view shows, wherever it is
// scrolled to.
TEST_F(LevelPicturesTest, TheWholeLevelPictureMatchesTheViewsFrames) {
    SetStart(30, 12);
    for (const auto& [h, v] : {std::pair{0, 0}, {24, 7}, {20, 5}}) {
        pictures.RenderLevel(h, v, false);
        for (int f = 0; f < 4; ++f) {
            const Bitmap32 whole = pictures.RenderWholeLevel(f, false);
            ASSERT_EQ(whole.Width(), 640);
            ASSERT_EQ(whole.Height(), 352);
            Bitmap32 window(256, 240);
            window.CopyRect(0, 0, whole, 16 * h, 16 * v, 256, 240);
            EXPECT_EQ(window, pictures.FrameBitmaps()[f]) << h << "," << v << " frame " << f;
        }
    }
    data.Settings.GridlineColour = 14;
    const Bitmap32 lined = pictures.RenderWholeLevel(0, true);
    EXPECT_EQ(lined.Pixel(16 * 39, 5), 0xFF0000FFu);
    EXPECT_EQ(lined.Pixel(5, 16 * 21), 0xFF0000FFu);
    EXPECT_NE(lined.Pixel(0, 5), 0xFF0000FFu);
}

TEST_F(LevelPicturesTest, TheTilePickerShowsFrameZeroWithARedFrame) {
    pictures.RenderTilePicker(7);  // the second block of the fourth row
    ASSERT_EQ(pictures.TilePicker().Width(), 32);
    ASSERT_EQ(pictures.TilePicker().Height(), 128);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(pictures.TilePicker().Pixel(16 * j + 8, 16 * i + 8), Colour(0, 2 * i + j));
        }
    }
    for (int d = 0; d < 16; ++d) {
        EXPECT_EQ(pictures.TilePicker().Pixel(16 + d, 48), 0xFFFF0000u);
        EXPECT_EQ(pictures.TilePicker().Pixel(16 + d, 63), 0xFFFF0000u);
        EXPECT_EQ(pictures.TilePicker().Pixel(16, 48 + d), 0xFFFF0000u);
        EXPECT_EQ(pictures.TilePicker().Pixel(31, 48 + d), 0xFFFF0000u);
    }
    EXPECT_EQ(pictures.TilePicker().Pixel(17, 49), Colour(0, 7));
    EXPECT_EQ(pictures.TilePicker().Pixel(15, 48), Colour(0, 6));
}

}  // namespace
}  // namespace korvex
