// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NesColourTable.h"

#include <gtest/gtest.h>

#include "model/KorvexError.h"
#include "support/Errors.h"
#include "support/TempFolder.h"

namespace korvex {
namespace {

std::vector<std::uint8_t> Ramp(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

TEST(NesColourTableTest, BlackUntilLoaded) {
    const NesColourTable colours;
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(colours.Colour(static_cast<std::uint8_t>(i)), 0u);
    }
}

TEST(NesColourTableTest, EntriesAreRedGreenBlueTriples) {
    std::vector<std::uint8_t> bytes = Ramp(192);
    bytes[3 * 0x0F + 0] = bytes[3 * 0x0F + 1] = bytes[3 * 0x0F + 2] = 0x00;
    bytes[3 * 0x30 + 0] = bytes[3 * 0x30 + 1] = bytes[3 * 0x30 + 2] = 0xFF;
    const NesColourTable colours = NesColourTable::FromBytes(bytes);
    EXPECT_EQ(colours.Colour(0x0F), 0x000000u);
    EXPECT_EQ(colours.Colour(0x30), 0xFFFFFFu);
    EXPECT_EQ(colours.Colour(0x01), 0x030405u);
    EXPECT_EQ(colours.Colour(0x3F), 0xBDBEBFu);
}

TEST(NesColourTableTest, ShortAndLongFiles) {
    const NesColourTable three = NesColourTable::FromBytes(Ramp(3));
    EXPECT_EQ(three.Colour(0), 0x000102u);
    for (int i = 1; i < 64; ++i) {
        EXPECT_EQ(three.Colour(static_cast<std::uint8_t>(i)), 0u) << i;
    }
    const NesColourTable partial = NesColourTable::FromBytes(Ramp(5));
    EXPECT_EQ(partial.Colour(1), 0x030400u) << "the missing blue is 0";

    EXPECT_EQ(NesColourTable::FromBytes(Ramp(256)), NesColourTable::FromBytes(Ramp(192)));
    EXPECT_EQ(NesColourTable::FromBytes({}), NesColourTable{});
}

TEST(NesColourTableTest, IndicesAbove63UseTheirLowSixBitsLikeTheNes) {
    const NesColourTable colours = NesColourTable::FromBytes(Ramp(192));
    for (const int index : {0x40, 0x4F, 0x80, 0xFF}) {
        EXPECT_EQ(colours.Colour(static_cast<std::uint8_t>(index)),
                  colours.Colour(static_cast<std::uint8_t>(index & 0x3F)))
            << index;
    }
}

TEST(NesColourTableTest, LoadsAFileAndKeepsTheOldColoursWhenItCannot) {
    testing::TempFolder folder;
    NesColourTable colours;
    LoadNesPalette(folder.Write("nes.pal", Ramp(192)), colours);
    EXPECT_EQ(colours, NesColourTable::FromBytes(Ramp(192)));

    try {
        LoadNesPalette(folder / "missing.pal", colours);
        FAIL();
    } catch (const KorvexError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            testing::WithReason("Cannot open file " + (folder / "missing.pal").string(), ENOENT));
    }
    EXPECT_EQ(colours, NesColourTable::FromBytes(Ramp(192)));
}

}  // namespace
}  // namespace korvex
