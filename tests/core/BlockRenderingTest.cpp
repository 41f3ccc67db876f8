// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "graphics/BlockGraphics.h"
#include "graphics/NesTile.h"
#include "graphics/TilePainter.h"
#include "model/BoulderDashData.h"

namespace korvex {
namespace {

// A small image: four pattern tables of 64 tiles, then the TSA table, the
// palette groups and the block palette attributes. NES colour i shows as
// 0xFF000000 | i * 0x010203, so every colour index is told apart by its pixel.
class BlockRenderingTest : public ::testing::Test {
protected:
    static constexpr int kPatterns = 0x0000;  // frame f at 0x400 * f
    static constexpr int kTsa = 0x1000;
    static constexpr int kPal = 0x1100;
    static constexpr int kAttributes = 0x1180;

    BlockRenderingTest() : data("/nonexistent") {
        data.RomImage.Replace(RomBytes(std::vector<std::uint8_t>(0x1200, 0)));
        for (int f = 0; f < 4; ++f) {
            data.Description.AniTileOffsets[f] = kPatterns + 0x400 * f;
        }
        data.Description.TSAData = kTsa;
        data.Description.PalData = kPal;
        data.Description.BlockPalAtt = kAttributes;
        std::vector<std::uint8_t> colours(192);
        for (int i = 0; i < 64; ++i) {
            colours[3 * i] = static_cast<std::uint8_t>(i);
            colours[3 * i + 1] = static_cast<std::uint8_t>(2 * i);
            colours[3 * i + 2] = static_cast<std::uint8_t>(3 * i);
        }
        data.NesColours = NesColourTable::FromBytes(colours);
        data.Description.LevelTable[0].LevelTileSet = 1;
    }

    static std::uint32_t Nes(int index) {
        return 0xFF000000u | static_cast<std::uint32_t>(index) * 0x010203u;
    }

    // Tile `tile` of frame `frame` becomes one solid pixel value.
    void SolidTile(int frame, int tile, int value) {
        for (int row = 0; row < 8; ++row) {
            data.RomImage.Write(kPatterns + 0x400 * frame + 16 * tile + row, value & 1 ? 0xFF : 0);
            data.RomImage.Write(kPatterns + 0x400 * frame + 16 * tile + 8 + row,
                                value & 2 ? 0xFF : 0);
        }
    }
    void SolidTileInAllFrames(int tile, int value) {
        for (int f = 0; f < 4; ++f) {
            SolidTile(f, tile, value);
        }
    }
    void Group(int group, std::array<std::uint8_t, 4> colours) {
        data.RomImage.WriteBlock(kPal + 4 * group, colours);
    }
    void Entry(int entry, std::array<std::uint8_t, 4> tiles) {
        data.RomImage.WriteBlock(kTsa + 4 * entry, tiles);
    }

    // The colour of every pixel of block `code` in strip `frame`.
    std::vector<std::uint32_t> Block(int frame, int code) const {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                pixels.push_back(blocks.Strips[frame].Pixel(16 * code + x, y));
            }
        }
        return pixels;
    }
    // A block whose four quarters are solid colours.
    static std::vector<std::uint32_t> Quarters(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl,
                                               std::uint32_t br) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                pixels.push_back(y < 8 ? (x < 8 ? tl : tr) : (x < 8 ? bl : br));
            }
        }
        return pixels;
    }

    // The blocks of level 0's tile set, from the image as it stands.
    void Build() { blocks.Build(data, data.RomImage.TileSet(0)); }

    BoulderDashData data;
    BlockGraphics blocks;
};

TEST_F(BlockRenderingTest, DecodesTheTwoBitPlaneTileFormat) {
    data.RomImage.WriteBlock(
        0x20, std::array<std::uint8_t, 16>{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0,
                                           0xFF, 0, 0xFF});
    const TilePixels rows = DecodeTile(data.RomImage, 0x20);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(rows[8 * r + c], r % 2 == 0 ? 1 : 2) << r << "," << c;
        }
    }

    std::array<std::uint8_t, 16> column0;
    column0.fill(0x80);
    data.RomImage.WriteBlock(0x40, column0);
    const TilePixels columns = DecodeTile(data.RomImage, 0x40);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(columns[8 * r + c], c == 0 ? 3 : 0) << r << "," << c;
        }
    }

    // A tile reaching past the end of the image: the missing bytes are 0.
    data.RomImage.WriteBlock(
        0x11F8, std::array<std::uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const TilePixels cut = DecodeTile(data.RomImage, 0x11F8);
    EXPECT_EQ(cut[0], 1);
    EXPECT_EQ(cut[63], 1);
}

// Rows are decoded through tables: every plane byte through the spread table,
// and in the painter each nibble of each plane through its own half. Every
// pair of plane bytes, one per tile row, must give the pixel values of the
// format (plane-0 bit + 2 x plane-1 bit, bit 7 leftmost) and their colours.
TEST(TileRowTablesTest, EveryPairOfPlaneBytesDecodesAndPaintsAsTheFormatSays) {
    constexpr int kTiles = 256 * 256 / 8;
    std::vector<std::uint8_t> bytes(kTileBytes * kTiles);
    for (int pair = 0; pair < 256 * 256; ++pair) {
        const int tile = pair / 8;
        const int row = pair % 8;
        bytes[kTileBytes * tile + row] = static_cast<std::uint8_t>(pair & 0xFF);
        bytes[kTileBytes * tile + 8 + row] = static_cast<std::uint8_t>(pair >> 8);
    }
    const RomBytes rom(std::move(bytes));
    const std::array<std::uint32_t, 4> colours = {0xFF000001, 0xFF000020, 0xFF000300, 0xFF004000};
    const TilePainter painter(colours);
    Bitmap32 painted(8, 8);
    int wrong = 0;
    for (int tile = 0; tile < kTiles; ++tile) {
        const TilePixels pixels = DecodeTile(rom, kTileBytes * tile);
        painter.Draw(painted, 0, 0, ReadTile(rom, kTileBytes * tile));
        for (int row = 0; row < 8; ++row) {
            const unsigned plane0 = rom.Read(kTileBytes * tile + row);
            const unsigned plane1 = rom.Read(kTileBytes * tile + 8 + row);
            for (int column = 0; column < 8; ++column) {
                const unsigned value =
                    ((plane0 >> (7 - column)) & 1u) + 2 * ((plane1 >> (7 - column)) & 1u);
                if (pixels[8 * row + column] != value ||
                    painted.Pixel(column, row) != colours[value]) {
                    ADD_FAILURE() << "planes " << plane0 << ", " << plane1 << ", column " << column;
                    if (++wrong == 10) {
                        return;
                    }
                }
            }
        }
    }
}

TEST_F(BlockRenderingTest, ABlockIsItsTsaEntrysTilesInItsPaletteGroup) {
    // Tile set 1, code 4: TSA entry 7, slot 2, palette group 9.
    data.Description.WorldBlocksTable.Set(1, 4, 7);
    data.Description.WorldPaletteTable.Set(1, 2, 9);
    data.RomImage.Write(kAttributes + 4, 2);
    Entry(7, {1, 2, 3, 0});
    SolidTileInAllFrames(1, 1);
    SolidTileInAllFrames(2, 2);
    SolidTileInAllFrames(3, 3);
    Group(9, {0x0F, 0x16, 0x27, 0x30});
    Build();

    for (int f = 0; f < 4; ++f) {
        ASSERT_EQ(blocks.Strips[f].Width(), 256);
        ASSERT_EQ(blocks.Strips[f].Height(), 16);
        EXPECT_EQ(Block(f, 4), Quarters(Nes(0x16), Nes(0x27), Nes(0x30), Nes(0x0F))) << f;
    }
}

TEST_F(BlockRenderingTest, DrawBlockWritesItsSquareAndNothingElse) {
    Bitmap32 target(40, 40);
    target.FillRect(0, 0, 40, 40, 0x12345678);
    data.Description.WorldBlocksTable.Set(0, 0, 1);
    Entry(1, {1, 1, 1, 1});
    SolidTileInAllFrames(1, 3);
    BlockGraphics::DrawBlock(data, kPatterns, target, 10, 20, {0, 0, 0, 0x21}, 0, 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 26 && y >= 20 && y < 36;
            ASSERT_EQ(target.Pixel(x, y), inside ? Nes(0x21) : 0x12345678u) << x << "," << y;
        }
    }
    // Partly outside the target: clipped, no write beyond it.
    BlockGraphics::DrawBlock(data, kPatterns, target, 32, -8, {0, 0, 0, 0x22}, 0, 0);
    EXPECT_EQ(target.Pixel(39, 0), Nes(0x22));
    EXPECT_EQ(target.Pixel(31, 0), 0x12345678u);
}

TEST_F(BlockRenderingTest, SharedTsaEntriesAndAttributes) {
    // Codes 5 and 6 share TSA entry 3; code 6 takes another palette slot.
    data.Description.WorldBlocksTable.Set(1, 5, 3);
    data.Description.WorldBlocksTable.Set(1, 6, 3);
    data.Description.WorldBlocksTable.Set(1, 7, 4);
    data.Description.WorldPaletteTable.Set(1, 0, 10);
    data.Description.WorldPaletteTable.Set(1, 1, 11);
    data.RomImage.Write(kAttributes + 6, 1);
    Group(10, {0x01, 0x02, 0x03, 0x04});
    Group(11, {0x11, 0x12, 0x13, 0x14});
    Entry(3, {1, 2, 1, 2});
    Entry(4, {1, 1, 1, 1});
    SolidTileInAllFrames(1, 1);
    SolidTileInAllFrames(2, 2);
    Build();
    EXPECT_EQ(Block(0, 5), Quarters(Nes(2), Nes(3), Nes(2), Nes(3)));
    EXPECT_EQ(Block(0, 6), Quarters(Nes(0x12), Nes(0x13), Nes(0x12), Nes(0x13)))
        << "same shapes, other colours";

    // A tile assigned to entry 3 shows in both codes; code 7 shows its own
    // entry's change.
    data.RomImage.SetTsaTile(3, 1, 1);
    data.RomImage.SetTsaTile(4, 0, 2);
    Build();
    EXPECT_EQ(Block(2, 5), Quarters(Nes(2), Nes(2), Nes(2), Nes(3)));
    EXPECT_EQ(Block(2, 6), Quarters(Nes(0x12), Nes(0x12), Nes(0x12), Nes(0x13)));
    EXPECT_EQ(Block(0, 7), Quarters(Nes(3), Nes(2), Nes(2), Nes(2)));
}

TEST_F(BlockRenderingTest, RedrawingByCodeAndByAttribute) {
    for (int code = 0; code < 16; ++code) {
        data.Description.WorldBlocksTable.Set(1, code, 1);
        data.RomImage.Write(kAttributes + code, code % 2 == 0 ? 0 : 1);
    }
    data.Description.WorldPaletteTable.Set(1, 1, 2);
    Entry(1, {0, 0, 0, 0});
    Build();

    // Each block in the group of its own slot, and a redrawn block in the
    // colours the image has now.
    data.RomImage.SetPaletteColour(2, 0, 0x06);  // slot 1 -> group 2
    Build();
    EXPECT_EQ(blocks.Strips[3].Pixel(16 * 1, 0), Nes(0x06));
    EXPECT_EQ(blocks.Strips[3].Pixel(16 * 0, 0), Nes(0)) << "slot 0 blocks keep group 0";
    data.RomImage.SetPaletteColour(0, 0, 0x05);  // slot 0 -> group 0
    blocks.RedrawBlock(data, 2);
    EXPECT_EQ(blocks.Strips[3].Pixel(16 * 2, 0), Nes(0x05));
    EXPECT_EQ(blocks.Strips[3].Pixel(16 * 4, 0), Nes(0)) << "only the block asked for";
}

TEST_F(BlockRenderingTest, TheFourStripsDifferOnlyWhereThePatternTablesDo) {
    for (int code = 0; code < 16; ++code) {
        data.Description.WorldBlocksTable.Set(1, code, static_cast<std::uint8_t>(code));
        Entry(code, {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code),
                     static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code)});
        SolidTileInAllFrames(code, code % 4);
    }
    SolidTile(2, 9, 0);  // only frame 2's tile 9 differs
    Group(0, {0x20, 0x21, 0x22, 0x23});
    Build();
    for (int code = 0; code < 16; ++code) {
        for (int f = 1; f < 4; ++f) {
            if (code == 9 && f == 2) {
                EXPECT_NE(Block(f, code), Block(0, code));
            } else {
                EXPECT_EQ(Block(f, code), Block(0, code)) << code << " frame " << f;
            }
        }
    }
}

// Values that lie outside every table: the block draws from entry 0 and
// group 0, as every out-of-range index reads 0, and nothing is read outside.
TEST_F(BlockRenderingTest, OutOfRangeDescriptionValuesDrawSomethingDefined) {
    Entry(0, {1, 1, 1, 1});
    SolidTileInAllFrames(1, 1);
    Group(0, {0x00, 0x2A, 0x00, 0x00});

    struct Case {
        const char* what;
        std::function<void()> apply;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"tile set 9", [&] { data.Description.LevelTable[0].LevelTileSet = 9; }, Nes(0x2A)},
        {"tile set -1", [&] { data.Description.LevelTable[0].LevelTileSet = -1; }, Nes(0x2A)},
        {"TSA entry 200",
         [&] {
             data.Description.WorldBlocksTable.Set(1, 3, 200);
             data.Description.WorldPaletteTable.Set(1, 0, 0);
         },
         Nes(0x00)},
        {"palette group 99", [&] { data.Description.WorldPaletteTable.Set(1, 0, 99); }, Nes(0)},
        {"pattern table past the end",
         [&] {
             data.Description.AniTileOffsets = {0x11F0, 0x7FFFFFF0, -16, 0x1200};
         },
         Nes(0)},
        {"colour index 0x6A", [&] { data.RomImage.SetPaletteColour(0, 1, 0x6A); }, Nes(0x2A)},
    };
    for (const Case& c : cases) {
        const GameDataDescription saved = data.Description;
        data.Description.WorldBlocksTable.Set(1, 3, 0);
        c.apply();
        Build();
        EXPECT_EQ(blocks.Strips[3].Pixel(16 * 3 + 5, 5), c.expected) << c.what;
        data.Description = saved;
        Group(0, {0x00, 0x2A, 0x00, 0x00});
    }
}

}  // namespace
}  // namespace korvex
