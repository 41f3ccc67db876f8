// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/EditorState.h"
#include "graphics/StartMarker.h"
#include "model/BoulderDashData.h"

namespace korvex {
namespace {

TEST(LevelGridTest, PacksTwoCellsToAByteLowNibbleFirst) {
    RomBytes rom(std::vector<std::uint8_t>(600, 0));
    rom.Write(100, 0x3A);
    LevelCells grid;
    grid.Unpack(rom, 100);
    EXPECT_EQ(grid.Get(0, 0), 10);
    EXPECT_EQ(grid.Get(0, 1), 3);
    rom.Write(100, 0);
    grid.Pack(rom, 100);
    EXPECT_EQ(rom.Read(100), 0x3A);
    EXPECT_EQ(rom.Read(99), 0) << "nothing before the level is written";
    EXPECT_EQ(rom.Read(540), 0) << "nothing after it either";

    // Row r at offset + 20 r, column c in byte c / 2.
    grid.Set(21, 39, 0xF);
    grid.Pack(rom, 100);
    EXPECT_EQ(rom.Read(100 + 20 * 21 + 19), 0xF0);
}

TEST(LevelGridTest, LoadingAndStoringWithoutEditsKeepsEveryByte) {
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    RomBytes rom(bytes);
    LevelCells grid;
    grid.Unpack(rom, 123);
    grid.Pack(rom, 123);
    EXPECT_EQ(rom.Bytes(), bytes);

    // A level running past the end of the image: what lies inside survives,
    // nothing is written beyond.
    grid.Unpack(rom, 800);
    grid.Pack(rom, 800);
    EXPECT_EQ(rom.Bytes(), bytes);
}

TEST(LevelGridTest, EraseAndRandomFillKeepASteelBorder) {
    LevelCells erased;
    erased.Erase();
    EXPECT_EQ(erased.Get(1, 1), 2);
    for (const auto& [r, c] : {std::pair{0, 0}, {0, 39}, {21, 0}, {21, 39}, {10, 0}, {10, 39}}) {
        EXPECT_EQ(erased.Get(r, c), 3) << r << "," << c;
    }

    LevelCells random;
    random.Randomise(7);
    std::array<int, 16> seen{};
    for (int r = 0; r < 22; ++r) {
        for (int c = 0; c < 40; ++c) {
            const bool border = r == 0 || r == 21 || c == 0 || c == 39;
            if (border) {
                ASSERT_EQ(random.Get(r, c), 3);
            } else {
                ++seen[random.Get(r, c)];
            }
        }
    }
    EXPECT_EQ(seen[15], 0);
    for (int code = 0; code < 15; ++code) {
        EXPECT_GT(seen[code], 20) << "code " << code << " is drawn uniformly";
    }
    LevelCells again;
    again.Randomise(7);
    EXPECT_EQ(again, random) << "a seed gives the same level";
}

// Strips whose blocks are solid colours that name their frame and code, so a
// frame pixel tells which cell was copied there.
class LevelViewTest : public ::testing::Test {
protected:
    LevelViewTest() : data("/nonexistent"), state(data) {
        for (int f = 0; f < 4; ++f) {
            state.BlockStrips[f].SetSize(256, 16);
            for (int code = 0; code < 16; ++code) {
                state.BlockStrips[f].FillRect(16 * code, 0, 16, 16, Colour(f, code));
            }
        }
        for (int r = 0; r < 22; ++r) {
            for (int c = 0; c < 40; ++c) {
                state.LevelGrid.Set(r, c, static_cast<std::uint8_t>((r * 40 + c) % 16));
            }
        }
        // Out of the way unless a test places it.
        state.StartX = 200;
        state.StartY = 200;
    }
    static std::uint32_t Colour(int frame, int code) {
        return 0xFF000000u | static_cast<std::uint32_t>(frame) << 16 |
               static_cast<std::uint32_t>(code);
    }
    // The cell code shown at view cell (m, k) of frame f, from its centre pixel.
    int ShownCode(int f, int m, int k) const {
        return static_cast<int>(state.FrameBitmaps[f].Pixel(16 * m + 12, 16 * k + 12) & 0xFF);
    }

    BoulderDashData data;
    EditorState state;
};

TEST_F(LevelViewTest, ShowsSixteenByFifteenCellsFromTheScrollPosition) {
    state.RenderLevel(24, 7, false);
    for (int f = 0; f < 4; ++f) {
        ASSERT_EQ(state.FrameBitmaps[f].Width(), 256);
        ASSERT_EQ(state.FrameBitmaps[f].Height(), 240);
        for (int k = 0; k < 15; ++k) {
            for (int m = 0; m < 16; ++m) {
                ASSERT_EQ(ShownCode(f, m, k), state.LevelGrid.Get(7 + k, 24 + m)) << m << "," << k;
                ASSERT_EQ(state.FrameBitmaps[f].Pixel(16 * m, 16 * k) >> 16 & 0xFF, f);
            }
        }
    }
    // Scroll positions the bars never give still read nothing outside the grid.
    state.RenderLevel(30, 10, false);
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

TEST_F(LevelViewTest, TheStartMarkerFramesTheStartCellAndStandsOutOnEveryBlock) {
    struct Colours {
        int setting;
        std::uint32_t line, contrast;
    };
    // A dark gridline colour gets a white inner ring, a light one black.
    for (const Colours colours :
         {Colours{8, 0xFF00007F, 0xFFFFFFFF}, Colours{13, 0xFFFFFF00, 0xFF000000},
          Colours{0, 0xFF000000, 0xFFFFFFFF}}) {
        data.Settings.GridlineColour = colours.setting;
        state.StartX = 7;
        state.StartY = 6;
        state.RenderLevel(0, 0, false);
        const Bitmap32& frame = state.FrameBitmaps[2];
        const int code = state.LevelGrid.Get(6, 7);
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
        state.StartX = static_cast<std::uint8_t>(c.startX);
        state.StartY = static_cast<std::uint8_t>(c.startY);
        state.RenderLevel(c.h, c.v, false);
        Bitmap32 marked;
        std::swap(marked, state.FrameBitmaps[1]);
        state.StartX = 200;
        state.RenderLevel(c.h, c.v, false);
        int differing = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (marked.Pixel(x, y) != state.FrameBitmaps[1].Pixel(x, y)) {
                    ++differing;
                    EXPECT_EQ(x / 16, c.startX - c.h);
                    EXPECT_EQ(y / 16, c.startY - c.v);
                }
            }
        }
        EXPECT_EQ(differing, c.differing) << c.startX << "," << c.startY;
    }
}

TEST_F(LevelViewTest, GridlinesLieBetweenCellsInTheChosenColour) {
    data.Settings.GridlineColour = 11;
    state.RenderLevel(0, 0, true);
    for (int f = 0; f < 4; ++f) {
        const Bitmap32& frame = state.FrameBitmaps[f];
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

    state.RenderLevel(0, 0, false);
    EXPECT_EQ(state.FrameBitmaps[0].Pixel(16, 0), Colour(0, state.LevelGrid.Get(0, 1)));

    // A colour index the table lacks draws black instead of reading past it.
    data.Settings.GridlineColour = 99;
    state.RenderLevel(0, 0, true);
    EXPECT_EQ(state.FrameBitmaps[0].Pixel(16, 0), 0xFF000000u);
}

// The view drawn the plain way, step by step: the fast copy must give the
// very same pixels.
Bitmap32 PlainRender(const EditorState& state, int frame, int h, int v, bool gridlines,
                     std::uint32_t lineColour) {
    Bitmap32 picture(256, 240);
    for (int k = 0; k < 15; ++k) {
        for (int m = 0; m < 16; ++m) {
            const int code = state.LevelGrid.Get(v + k, h + m);
            picture.CopyRect(16 * m, 16 * k, state.BlockStrips[frame], 16 * code, 0, 16, 16);
        }
    }
    if (state.StartX >= h && state.StartY >= v) {
        DrawStartMarker(picture, 16 * (state.StartX - h), 16 * (state.StartY - v), lineColour);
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

TEST_F(LevelViewTest, TheFastCopyGivesThePixelsOfThePlainOne) {
    data.Settings.GridlineColour = 13;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        state.LevelGrid.Randomise(seed);
        const int h = static_cast<int>(seed * 7 % 25);
        const int v = static_cast<int>(seed * 3 % 8);
        state.StartX = static_cast<std::uint8_t>(seed * 11 % 42);
        state.StartY = static_cast<std::uint8_t>(seed * 5 % 24);
        const bool gridlines = seed % 2 == 0;
        state.RenderLevel(h, v, gridlines);
        for (int f = 0; f < 4; ++f) {
            ASSERT_EQ(state.FrameBitmaps[f], PlainRender(state, f, h, v, gridlines, 0xFFFFFF00))
                << "seed " << seed << " frame " << f;
        }
    }
}

// One cell drawn again after an edit, among gridlines, at the frames' edges
// and under the start marker, gives the pixels of a whole redraw; a cell
// outside the frames, or frames of another view, are left for RenderLevel.
TEST_F(LevelViewTest, RedrawingOneCellGivesThePixelsOfAWholeRedraw) {
    data.Settings.GridlineColour = 13;
    state.StartX = 12;
    state.StartY = 9;
    for (const bool gridlines : {false, true}) {
        state.LevelGrid.Randomise(5);
        state.RenderLevel(10, 5, gridlines);
        const int cells[][2] = {{5, 10}, {5, 25}, {19, 10}, {19, 25}, {9, 12}, {12, 17}};
        for (const auto& [row, column] : cells) {
            state.LevelGrid.Set(
                row, column,
                static_cast<std::uint8_t>((state.LevelGrid.Get(row, column) + 7) % 16));
            ASSERT_TRUE(state.RenderCell(10, 5, gridlines, row, column));
        }
        for (int f = 0; f < 4; ++f) {
            ASSERT_EQ(state.FrameBitmaps[f], PlainRender(state, f, 10, 5, gridlines, 0xFFFFFF00))
                << "gridlines " << gridlines << " frame " << f;
        }
        EXPECT_FALSE(state.RenderCell(10, 5, gridlines, 20, 12));
        EXPECT_FALSE(state.RenderCell(10, 5, gridlines, 4, 12));
        EXPECT_FALSE(state.RenderCell(11, 5, gridlines, 9, 12));
        EXPECT_FALSE(state.RenderCell(10, 5, !gridlines, 9, 12));
    }
}

// The picture of the whole level shows what the view shows, wherever it is
// scrolled to.
TEST_F(LevelViewTest, TheWholeLevelPictureMatchesTheViewsFrames) {
    state.StartX = 30;
    state.StartY = 12;
    for (const auto& [h, v] : {std::pair{0, 0}, {24, 7}, {20, 5}}) {
        state.RenderLevel(h, v, false);
        for (int f = 0; f < 4; ++f) {
            const Bitmap32 whole = state.RenderWholeLevel(f, false);
            ASSERT_EQ(whole.Width(), 640);
            ASSERT_EQ(whole.Height(), 352);
            Bitmap32 window(256, 240);
            window.CopyRect(0, 0, whole, 16 * h, 16 * v, 256, 240);
            EXPECT_EQ(window, state.FrameBitmaps[f]) << h << "," << v << " frame " << f;
        }
    }
    data.Settings.GridlineColour = 14;
    const Bitmap32 lined = state.RenderWholeLevel(0, true);
    EXPECT_EQ(lined.Pixel(16 * 39, 5), 0xFF0000FFu);
    EXPECT_EQ(lined.Pixel(5, 16 * 21), 0xFF0000FFu);
    EXPECT_NE(lined.Pixel(0, 5), 0xFF0000FFu);
}

TEST_F(LevelViewTest, TheTilePickerShowsFrameZeroWithARedFrame) {
    state.PickerSelX = 16;
    state.PickerSelY = 48;
    state.RenderTilePicker();
    ASSERT_EQ(state.TilePicker.Width(), 32);
    ASSERT_EQ(state.TilePicker.Height(), 128);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(state.TilePicker.Pixel(16 * j + 8, 16 * i + 8), Colour(0, 2 * i + j));
        }
    }
    for (int d = 0; d < 16; ++d) {
        EXPECT_EQ(state.TilePicker.Pixel(16 + d, 48), 0xFFFF0000u);
        EXPECT_EQ(state.TilePicker.Pixel(16 + d, 63), 0xFFFF0000u);
        EXPECT_EQ(state.TilePicker.Pixel(16, 48 + d), 0xFFFF0000u);
        EXPECT_EQ(state.TilePicker.Pixel(31, 48 + d), 0xFFFF0000u);
    }
    EXPECT_EQ(state.TilePicker.Pixel(17, 49), Colour(0, 7));
    EXPECT_EQ(state.TilePicker.Pixel(15, 48), Colour(0, 6));
}

TEST_F(LevelViewTest, TheLevelAndStartCellMoveBetweenGridAndImage) {
    data.RomImage = RomBytes(std::vector<std::uint8_t>(2000, 0x11));
    LevelTypeStr& level = data.Description.LevelTable[5];
    level.LevelOffset = 500;
    level.LevelStartXOffset = 10;
    level.LevelStartYOffset = 11;
    data.RomImage.Write(10, 17);
    data.RomImage.Write(11, 9);
    state.CurrentLevel = 5;
    state.LoadLevel();
    state.LoadStartPosition();
    EXPECT_EQ(state.LevelGrid.Get(21, 39), 1);
    EXPECT_EQ(state.StartX, 17);
    EXPECT_EQ(state.StartY, 9);

    state.EraseLevel();
    state.StartX = 3;
    state.StoreLevel();
    state.StoreStartPosition();
    EXPECT_EQ(data.RomImage.Read(500), 0x33);
    EXPECT_EQ(data.RomImage.Read(500 + 20 + 1), 0x22);
    EXPECT_EQ(data.RomImage.Read(10), 3);
    EXPECT_EQ(data.RomImage.Read(499), 0x11);
    EXPECT_EQ(data.RomImage.Read(940), 0x11);
}

}  // namespace
}  // namespace korvex
