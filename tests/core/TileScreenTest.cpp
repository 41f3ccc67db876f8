// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "graphics/NesTile.h"
#include "graphics/TileScreen.h"
#include "model/BoulderDashData.h"

namespace korvex {
namespace {

// A small image holding both screens: the logo's tiles, attributes and
// palettes, the map's, and one pattern table for each. NES colour i shows as
// 0xFF000000 | i * 0x010203, so every colour index is told apart by its pixel.
class TileScreenTest : public ::testing::Test {
protected:
    static constexpr int kLogoTiles = 0x0100;
    static constexpr int kLogoAttributes = 0x0200;
    static constexpr int kLogoPalettes = 0x0220;
    static constexpr int kMapPalettes = 0x0240;
    static constexpr int kMapTiles = 0x0300;
    static constexpr int kMapAttributes = 0x0700;
    static constexpr int kLogoPatterns = 0x1000;
    static constexpr int kMapPatterns = 0x2000;
    static constexpr int kImageSize = 0x3000;
    static constexpr std::uint32_t kRed = 0xFFFF0000;

    TileScreenTest() : data("/nonexistent") {
        data.RomImage.Replace(RomBytes(std::vector<std::uint8_t>(kImageSize, 0)));
        GameDataDescription& d = data.Description;
        d.TitleLogoLoc = kLogoTiles;
        d.TitleLogoAtt = kLogoAttributes;
        d.TitleLogoPal = kLogoPalettes;
        d.TitleLogoPat = kLogoPatterns;
        d.WorldMapStart = kMapTiles;
        d.WorldMapAttributes = kMapAttributes;
        d.WorldMapPalette = kMapPalettes;
        d.WorldMapPatternTable = kMapPatterns;
        std::vector<std::uint8_t> colours(192);
        for (int i = 0; i < 64; ++i) {
            colours[3 * i] = static_cast<std::uint8_t>(i);
            colours[3 * i + 1] = static_cast<std::uint8_t>(2 * i);
            colours[3 * i + 2] = static_cast<std::uint8_t>(3 * i);
        }
        data.NesColours = NesColourTable::FromBytes(colours);
        // Sixteen different colours per screen, none of them index 0.
        for (int k = 0; k < 16; ++k) {
            data.RomImage.Write(kLogoPalettes + k, static_cast<std::uint8_t>(1 + k));
            data.RomImage.Write(kMapPalettes + k, static_cast<std::uint8_t>(0x20 + k));
        }
    }

    static std::uint32_t Nes(int index) {
        return 0xFF000000u | static_cast<std::uint32_t>(index) * 0x010203u;
    }
    // The colour pixel value `value` takes in palette `palette` at `palettes`.
    std::uint32_t PaletteColour(long long palettes, int palette, int value) const {
        return Nes(data.RomImage.Read(palettes + 4 * palette + value));
    }
    void SolidTile(long long patterns, int tile, int value) {
        for (int row = 0; row < 8; ++row) {
            data.RomImage.Write(patterns + 16 * tile + row, value & 1 ? 0xFF : 0);
            data.RomImage.Write(patterns + 16 * tile + 8 + row, value & 2 ? 0xFF : 0);
        }
    }
    void FillImage(std::uint32_t seed) {
        std::vector<std::uint8_t> bytes(kImageSize);
        for (std::uint8_t& b : bytes) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(1 + (seed >> 16) % 255);  // never 0
        }
        data.RomImage.Replace(RomBytes(bytes));
    }

    BoulderDashData data;
};

// Storing what was loaded gives the image back byte for byte, and storing a
// screen writes exactly its own bytes: the 18 logo attribute bytes (not the
// two after each row of six) and 200 tiles, or the 64 map attribute bytes and
// 960 tiles. An image of non-zero bytes shows every byte an empty screen writes.
TEST_F(TileScreenTest, StoreWritesBackExactlyTheLoadedBytes) {
    std::set<long long> logoBytes;
    for (int k = 0; k < 200; ++k) {
        logoBytes.insert(kLogoTiles + k);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 6; ++j) {
            logoBytes.insert(kLogoAttributes + 8 * i + j);
        }
    }
    std::set<long long> mapBytes;
    for (int k = 0; k < 960 + 64; ++k) {
        mapBytes.insert(k < 960 ? kMapTiles + k : kMapAttributes + k - 960);
    }
    const auto check = [&](const std::function<void()>& storeLoaded,
                           const std::function<void()>& storeEmpty,
                           const std::set<long long>& expected) {
        FillImage(7);
        const std::vector<std::uint8_t> before = data.RomImage.Bytes();
        storeLoaded();
        EXPECT_EQ(data.RomImage.Bytes(), before);
        storeEmpty();
        std::set<long long> written;
        for (long long i = 0; i < kImageSize; ++i) {
            if (data.RomImage.Read(i) != before[static_cast<std::size_t>(i)]) {
                written.insert(i);
            }
        }
        EXPECT_EQ(written, expected);
    };
    check([&] { TitleLogo::Load(data).Store(data); }, [&] { TitleLogo{}.Store(data); }, logoBytes);
    check([&] { WorldMap::Load(data).Store(data); }, [&] { WorldMap{}.Store(data); }, mapBytes);
}

// Tiles are stored row by row; each attribute byte holds four palette
// numbers, bits 0-1 top left, 2-3 top right, 4-5 bottom left, 6-7 bottom right.
TEST_F(TileScreenTest, LoadAndStoreFollowTheByteLayout) {
    data.RomImage.Write(kLogoTiles + 20 * 9 + 19, 0xAB);
    data.RomImage.Write(kLogoAttributes + 8 * 1 + 2, 0xE4);  // 3, 2, 1, 0
    data.RomImage.Write(kMapTiles + 32 * 29 + 31, 0xCD);
    data.RomImage.Write(kMapAttributes + 8 * 7 + 7, 0xE4);

    TitleLogo logo = TitleLogo::Load(data);
    EXPECT_EQ(logo.Tiles[9][19], 0xAB);
    EXPECT_EQ((std::array<int, 4>{logo.PaletteGrid[2][4], logo.PaletteGrid[2][5],
                                  logo.PaletteGrid[3][4], logo.PaletteGrid[3][5]}),
              (std::array<int, 4>{0, 1, 2, 3}));
    WorldMap map = WorldMap::Load(data);
    EXPECT_EQ(map.Tiles[29][31], 0xCD);
    EXPECT_EQ((std::array<int, 4>{map.PaletteGrid[14][14], map.PaletteGrid[14][15],
                                  map.PaletteGrid[15][14], map.PaletteGrid[15][15]}),
              (std::array<int, 4>{0, 1, 2, 3}));

    logo.PaletteGrid[2][4] = 3;
    logo.Store(data);
    EXPECT_EQ(data.RomImage.Read(kLogoAttributes + 8 * 1 + 2), 0xE7);
    map.PaletteGrid[15][15] = 1;
    map.Store(data);
    EXPECT_EQ(data.RomImage.Read(kMapAttributes + 8 * 7 + 7), 0x64);
}

struct PaletteProbe {
    int X;
    int Y;
    int Palette;
};

// All tiles blank (pixel value 0), so every pixel shows the colour 0 of the
// palette its tile takes: a logo tile takes the attribute area one column
// right of its own, a map tile its own area.
TEST_F(TileScreenTest, TilesTakeThePaletteOfTheirAttributeArea) {
    data.RomImage.Write(kLogoAttributes + 0, 0b00001011);          // areas (0,0)=3, (0,1)=2
    data.RomImage.Write(kLogoAttributes + 1, 0b00000001);          // area (0,2)=1
    data.RomImage.Write(kLogoAttributes + 8 * 2 + 5, 0b00001011);  // areas (4,10)=3, (4,11)=2
    data.RomImage.Write(kMapAttributes + 0, 0b00011011);          // areas (0,0)=3, (0,1)=2, (1,0)=1
    data.RomImage.Write(kMapAttributes + 8 * 7 + 7, 0b00110110);  // (14,14)=2, (14,15)=1
    const Bitmap32 logo = DrawTitleLogo(data, TitleLogo::Load(data), false);
    const Bitmap32 map = DrawWorldMap(data, WorldMap::Load(data), false);

    const PaletteProbe logoProbes[] = {{0, 0, 2},    {15, 15, 2},  {16, 0, 1},
                                       {31, 15, 1},  {32, 0, 0},   {0, 16, 0},
                                       {143, 79, 0}, {144, 72, 3}, {159, 79, 3}};
    for (const PaletteProbe& p : logoProbes) {
        EXPECT_EQ(logo.Pixel(p.X, p.Y), PaletteColour(kLogoPalettes, p.Palette, 0))
            << "logo " << p.X << "," << p.Y;
    }
    const PaletteProbe mapProbes[] = {{0, 0, 3},     {15, 15, 3},   {16, 0, 2},    {0, 16, 1},
                                      {32, 0, 0},    {224, 224, 2}, {239, 239, 2}, {240, 224, 1},
                                      {255, 239, 1}, {223, 239, 0}};
    for (const PaletteProbe& p : mapProbes) {
        EXPECT_EQ(map.Pixel(p.X, p.Y), PaletteColour(kMapPalettes, p.Palette, 0))
            << "map " << p.X << "," << p.Y;
    }
}

// Tile 5 drawn at one logo and one map position, pixel for pixel: row 0 runs
// through the values 0, 1, 2, 3 twice, rows 1-6 are 0, row 7 is all 1; value
// 0 takes colour 0 of the tile's own palette.
TEST_F(TileScreenTest, TilePixelsTakeTheirPalettesColours) {
    for (const long long patterns : {kLogoPatterns, kMapPatterns}) {
        data.RomImage.Write(patterns + 16 * 5 + 0, 0x55);
        data.RomImage.Write(patterns + 16 * 5 + 8, 0x33);
        data.RomImage.Write(patterns + 16 * 5 + 7, 0xFF);
    }
    const auto expectTile = [&](const Bitmap32& picture, int x, int y, long long palettes,
                                int palette) {
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const int value = row == 0 ? column % 4 : row == 7 ? 1 : 0;
                EXPECT_EQ(picture.Pixel(x + column, y + row),
                          PaletteColour(palettes, palette, value))
                    << "pixel " << column << "," << row;
            }
        }
    };
    TitleLogo logo;
    logo.Tiles[1][3] = 5;
    logo.PaletteGrid[0][2] = 1;
    expectTile(DrawTitleLogo(data, logo, false), 24, 8, kLogoPalettes, 1);
    WorldMap map;
    map.Tiles[29][31] = 5;
    map.PaletteGrid[14][15] = 2;
    expectTile(DrawWorldMap(data, map, false), 248, 232, kMapPalettes, 2);
}

// Lines between the tiles, none along the left and top edges: 19 + 9 on the
// logo, 31 + 29 on the map, in the colour the settings choose (11, red).
TEST_F(TileScreenTest, GridlinesLieBetweenTiles) {
    data.Settings.GridlineColour = 11;
    const auto check = [](const Bitmap32& lined, const Bitmap32& plain, int width, int height) {
        ASSERT_EQ(lined.Width(), width);
        ASSERT_EQ(lined.Height(), height);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool onLine = (x % 8 == 0 && x > 0) || (y % 8 == 0 && y > 0);
                wrong += lined.Pixel(x, y) != (onLine ? kRed : plain.Pixel(x, y));
                wrong += plain.Pixel(x, y) == kRed;
            }
        }
        EXPECT_EQ(wrong, 0);
    };
    const TitleLogo logo = TitleLogo::Load(data);
    check(DrawTitleLogo(data, logo, true), DrawTitleLogo(data, logo, false), 160, 80);
    const WorldMap map = WorldMap::Load(data);
    check(DrawWorldMap(data, map, true), DrawWorldMap(data, map, false), 256, 240);
}

// All 256 tiles in palette 0, 16 to a row; the selected cell (column 5, row
// 2: tile 37) gets a red one-pixel outline over its own outermost pixels.
TEST_F(TileScreenTest, PatternPictureOutlinesTheSelectedTile) {
    SolidTile(kLogoPatterns, 37, 3);
    SolidTile(kLogoPatterns, 255, 2);
    const Bitmap32 picture = DrawPatternTable(data, kLogoPatterns, kLogoPalettes, 40, 16);
    ASSERT_EQ(picture.Width(), 128);
    ASSERT_EQ(picture.Height(), 128);
    int wrong = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int tile = 16 * (y / 8) + x / 8;
            const bool outline = tile == 37 && (x == 40 || x == 47 || y == 16 || y == 23);
            const int value = tile == 37 ? 3 : tile == 255 ? 2 : 0;
            wrong +=
                picture.Pixel(x, y) != (outline ? kRed : PaletteColour(kLogoPalettes, 0, value));
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Offsets from a description may lie partly or wholly outside the image:
// what lies outside reads as 0, every pixel is still drawn, opaque, and
// storing leaves the image as it was.
TEST_F(TileScreenTest, OffsetsOutsideTheImageReadAsZero) {
    const long long small = 0x40;
    const std::int32_t offsets[] = {small - 8, -0x2000, std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t offset : offsets) {
        SCOPED_TRACE(offset);
        data.RomImage.Replace(RomBytes(std::vector<std::uint8_t>(small, 0xFF)));
        GameDataDescription& d = data.Description;
        d.TitleLogoLoc = d.TitleLogoAtt = d.TitleLogoPal = d.TitleLogoPat = offset;
        d.WorldMapStart = d.WorldMapAttributes = d.WorldMapPalette = d.WorldMapPatternTable =
            offset;
        const TitleLogo logo = TitleLogo::Load(data);
        const WorldMap map = WorldMap::Load(data);
        logo.Store(data);
        map.Store(data);
        EXPECT_EQ(data.RomImage.Bytes(), std::vector<std::uint8_t>(small, 0xFF));

        const Bitmap32 pictures[] = {DrawTitleLogo(data, logo, false),
                                     DrawWorldMap(data, map, true),
                                     DrawPatternTable(data, offset, offset, 0, 0)};
        if (offset < 0 || offset >= small) {
            Bitmap32 colourZero(160, 80);
            colourZero.FillRect(0, 0, 160, 80, Nes(0));
            EXPECT_EQ(pictures[0], colourZero);
        }
        for (const Bitmap32& picture : pictures) {
            int wrong = 0;
            for (int y = 0; y < picture.Height(); ++y) {
                for (int x = 0; x < picture.Width(); ++x) {
                    wrong += picture.Pixel(x, y) < 0xFF000000u;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

}  // namespace
}  // namespace korvex

namespace korvex {
namespace {

// The editors' mouse, routed to the screens: a tile into a cell, a palette
// step for an area; the logo's areas lie one grid column to the right.
TEST_F(TileScreenTest, PaintingAndPaletteSteppingFollowEachScreensAreas) {
    TitleLogo logo = TitleLogo::Load(data);
    EXPECT_TRUE(logo.SetTile(9, 19, 37));
    EXPECT_EQ(logo.Tiles[9][19], 37);
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 20}}) {
        EXPECT_FALSE(logo.SetTile(row, column, 1)) << row << "," << column;
        EXPECT_FALSE(logo.StepPalette(row, column)) << row << "," << column;
    }
    // The logo's top-left 2 x 2 tiles: bits 2-3 of the first attribute byte.
    logo.StepPalette(1, 1);
    logo.Store(data);
    EXPECT_EQ(data.RomImage.Read(kLogoAttributes), 0x04);
    for (int step = 0; step < 3; ++step) {
        logo.StepPalette(0, 0);
    }
    logo.Store(data);
    EXPECT_EQ(data.RomImage.Read(kLogoAttributes), 0x00) << "four steps come back round";

    // The map's are not shifted; its bottom tile rows are grid row 14, bits
    // 0-3 of attribute row 7, whose bits 4-7 stay as they are.
    for (int j = 0; j < 8; ++j) {
        data.RomImage.Write(kMapAttributes + 56 + j, 0xA0);
    }
    WorldMap map = WorldMap::Load(data);
    map.StepPalette(0, 0);
    map.StepPalette(28, 0);
    map.StepPalette(29, 3);
    map.StepPalette(29, 31);
    map.Store(data);
    EXPECT_EQ(data.RomImage.Read(kMapAttributes), 0x01);
    EXPECT_EQ(data.RomImage.Read(kMapAttributes + 56), 0xA1 + 0x04);
    EXPECT_EQ(data.RomImage.Read(kMapAttributes + 63), 0xA0 + 0x04);
    EXPECT_FALSE(map.SetTile(30, 0, 1));
    EXPECT_TRUE(map.SetTile(29, 31, 255));
}

TEST(TileCellTest, ViewPixelsTwoToAPictureOneAndNothingOffTheView) {
    const struct {
        int x, y;
        std::optional<std::pair<int, int>> cell;  // row, column
    } cases[] = {
        {0, 0, std::pair{0, 0}},      {15, 15, std::pair{0, 0}}, {16, 33, std::pair{2, 1}},
        {319, 159, std::pair{9, 19}}, {320, 10, std::nullopt},   {10, 160, std::nullopt},
        {-1, 10, std::nullopt},       {10, -15, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<TileCell> cell =
            TileCellAt(c.x, c.y, kTitleLogoColumns, kTitleLogoRows);
        ASSERT_EQ(cell.has_value(), c.cell.has_value()) << c.x << "," << c.y;
        if (cell) {
            EXPECT_EQ(std::pair(cell->Row, cell->Column), *c.cell) << c.x << "," << c.y;
        }
    }
}

// The TSA Blocks window's tiles: frame 0's first 128 tiles in palette group
// 0, 16 to a row, the picked one outlined.
TEST_F(TileScreenTest, TsaTilesComeFromFrameZeroInGroupZero) {
    data.Description.AniTileOffsets[0] = kMapPatterns;
    data.Description.PalData = 0x0280;
    const std::array<std::uint8_t, 4> group0{5, 6, 7, 8};
    for (int k = 0; k < 4; ++k) {
        data.RomImage.SetPaletteColour(0, k, group0[static_cast<std::size_t>(k)]);
        data.RomImage.SetPaletteColour(1, k, 9);
    }
    SolidTile(kMapPatterns, 17, 2);
    SolidTile(kMapPatterns, 128, 3);  // beyond the window's tiles
    const Bitmap32 strip = DrawTsaTileStrip(data);
    ASSERT_EQ(strip.Width(), 1024);
    ASSERT_EQ(strip.Height(), 8);
    EXPECT_EQ(strip.Pixel(8 * 17 + 3, 4), Nes(7));
    EXPECT_EQ(strip.Pixel(8 * 16 + 3, 4), Nes(5));

    const Bitmap32 view = ComposeTsaTiles(strip, 15, 7);
    ASSERT_EQ(view.Width(), 128);
    ASSERT_EQ(view.Height(), 64);
    EXPECT_EQ(view.Pixel(8 + 3, 8 + 4), Nes(7));  // tile 17: column 1, row 1
    EXPECT_EQ(view.Pixel(120, 56), kRed);         // tile 127 outlined
    EXPECT_EQ(view.Pixel(127, 63), kRed);
    EXPECT_EQ(view.Pixel(123, 60), Nes(5));
    EXPECT_EQ(view.Pixel(0, 0), Nes(5));
}

}  // namespace
}  // namespace korvex
