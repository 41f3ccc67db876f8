// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LevelCells.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace korvex {
namespace {

// A level is 22 rows of 40 four-bit cells, 20 bytes a row and 440 in all, so a level at 100 fills
// bytes 100 to 539; 0x3A unpacks to 10 in column 0 from the low nibble and 3 in column 1 from the
// high one.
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
    // The last cell, row 21 column 39, lands in byte 100 + 420 + 19 = 539; an odd column is the
    // high nibble and column 38 still holds the unpacked 0, so the byte reads 0xF0.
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
    // 800 + 440 would end at 1240 in a 1000-byte image; comparing whole vectors also checks that
    // the image did not grow.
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
    // 760 inner cells (20 × 38) over 15 codes give about 50 each, so more than 20 of each is the
    // spread check.
    EXPECT_EQ(seen[15], 0);
    for (int code = 0; code < 15; ++code) {
        EXPECT_GT(seen[code], 20) << "code " << code << " is drawn uniformly";
    }
    LevelCells again;
    again.Randomise(7);
    EXPECT_EQ(again, random) << "a seed gives the same level";
}

}  // namespace
}  // namespace korvex
