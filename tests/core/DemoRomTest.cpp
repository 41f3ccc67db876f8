// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/DemoRom.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "demo/DemoCaves.h"
#include "model/NesColourTable.h"
#include "model/BoulderDashData.h"
#include "model/Catalogue.h"
#include "model/DescriptionCheck.h"
#include "model/IniFile.h"
#include "support/TempFolder.h"

namespace korvex {
namespace {

namespace fs = std::filesystem;
using namespace demo::layout;

const fs::path kSource = KORVEX_SOURCE_DIR;

// The demo image and its description as the editor reads them, made once.
class DemoRomTest : public ::testing::Test {
protected:
    DemoRomTest() : rom(Rom()), description(Description()) {}

    static const RomBytes& Rom() {
        static const RomBytes image(demo::MakeDemoRom());
        return image;
    }
    static const GameDataDescription& Description() {
        static const GameDataDescription read = [] {
            GameDataDescription d;
            ReadGameDataDescription(kSource / "Data" / "demo.ini", d);
            return d;
        }();
        return read;
    }

    int Word(long long offset) const { return rom.Read(offset) | rom.Read(offset + 1) << 8; }

    const RomBytes& rom;
    const GameDataDescription& description;
};

TEST_F(DemoRomTest, IsADeterministicINesImageOfTheRealSize) {
    EXPECT_EQ(demo::MakeDemoRom(), rom.Bytes());
    ASSERT_EQ(rom.Size(), 65552u);
    const std::vector<std::uint8_t> header(rom.Bytes().begin(), rom.Bytes().begin() + 16);
    EXPECT_EQ(header, (std::vector<std::uint8_t>{'N', 'E', 'S', 0x1A, 2, 4, 0x10, 0, 0, 0, 0, 0, 0,
                                                 0, 0, 0}));
}

TEST_F(DemoRomTest, TheShippedDescriptionIsTheGeneratedOneAndListedFirst) {
    EXPECT_EQ(testing::ReadText(kSource / "Data" / "demo.ini"), demo::MakeDemoDescription());
    EXPECT_EQ(Catalogue::Load(kSource / "Data" / "list.dat").Entry(0).FileName, "demo.ini");
    EXPECT_TRUE(DescriptionMisfits(description, rom.Size()).empty());
    EXPECT_EQ(description.LevelTable[0].LevelName, "World 1-1");
    EXPECT_EQ(description.LevelTable[23].LevelName, "World 6-4");
}

// Every level reached through the image's own tables, as a real image is
// read: layout records into CHR, header pointers into PRG, the scroll table.
TEST_F(DemoRomTest, TheLayoutTablesAgreeWithTheDescription) {
    for (int cave = 0; cave < 24; ++cave) {
        SCOPED_TRACE("cave " + std::to_string(cave));
        const LevelTypeStr& level = description.LevelTable[cave];
        const int bank = rom.Read(kCaveLayoutRecords + 3 * cave);
        const int address = Word(kCaveLayoutRecords + 3 * cave + 1);
        ASSERT_LT(bank, 8);
        ASSERT_GE(address, 0x1000);
        ASSERT_LE(address + 440, 0x2000);
        EXPECT_EQ(level.LevelOffset, kChrStart + 0x1000 * bank + address - 0x1000);

        const int header = Word(kCaveHeaderPointers + 2 * cave) - kCpuToFile;
        EXPECT_EQ(level.LevelStartYOffset, header + 0);
        EXPECT_EQ(level.LevelStartXOffset, header + 1);
        EXPECT_EQ(level.LevelCrystalOffset, header + 4);
        EXPECT_EQ(level.LevelTimeOffset, header + 5);
        EXPECT_EQ(level.LevelScrollDataOffset, kScrollData + 9 * cave);
        EXPECT_EQ(level.LevelTileSet, cave / 4);
    }
    // The blocks of each tile set follow the TSA pointers: per world for
    // codes 0-7, B and C, one shared entry for the others.
    for (int world = 0; world < 6; ++world) {
        for (int code = 0; code < 16; ++code) {
            const bool perWorld = code <= 7 || code == 0xB || code == 0xC;
            const int entry = (Word(kTsaPointers + 2 * code) - 0xF390) / 4 + (perWorld ? world : 0);
            EXPECT_EQ(description.WorldBlocksTable.Get(world, code), entry)
                << "world " << world << " code " << code;
        }
    }
    EXPECT_EQ(description.TSAData, kTsaData);
    EXPECT_EQ(description.PalData, Word(kWorldPalettePointers) - kCpuToFile);
}

TEST_F(DemoRomTest, EveryCaveHasASteelBorderAPlayerAndOneExit) {
    for (int cave = 0; cave < 24; ++cave) {
        SCOPED_TRACE("cave " + std::to_string(cave));
        const LevelTypeStr& level = description.LevelTable[cave];
        auto cell = [&](int r, int c) {
            const std::uint8_t b = rom.Read(level.LevelOffset + 20LL * r + c / 2);
            return c % 2 == 0 ? b & 0x0F : b >> 4;
        };
        std::map<int, int> counts;
        for (int r = 0; r < 22; ++r) {
            for (int c = 0; c < 40; ++c) {
                const bool border = r == 0 || r == 21 || c == 0 || c == 39;
                if (border) {
                    ASSERT_EQ(cell(r, c), demo::kSteel) << r << "," << c;
                } else {
                    ++counts[cell(r, c)];
                }
            }
        }
        EXPECT_EQ(counts[demo::kExit], 1);
        EXPECT_EQ(counts[demo::kPlayer], 1);
        const int startRow = rom.Read(level.LevelStartYOffset);
        const int startColumn = rom.Read(level.LevelStartXOffset);
        EXPECT_EQ(cell(startRow, startColumn), demo::kPlayer);
        const int crystals = rom.Read(level.LevelCrystalOffset);
        EXPECT_GT(crystals, 0);
        EXPECT_LE(crystals, counts[demo::kDiamond]);
        EXPECT_GT(rom.Read(level.LevelTimeOffset), 0);
        // Not noise: dirt is still the ground most of the cave is made of.
        EXPECT_GT(counts[demo::kDirt], 300);
    }
}

TEST_F(DemoRomTest, PasswordsAreSixDigitsAndLivesThree) {
    for (const std::int32_t offset : description.PasswordOffsets) {
        for (int digit = 0; digit < 6; ++digit) {
            EXPECT_LE(rom.Read(offset + digit), 9);
        }
    }
    EXPECT_EQ(rom.Read(description.StartingLives), 3);
    EXPECT_EQ(rom.Read(kLivesAfterContinue), 3);
}

TEST(ShippedPalettesTest, TheCatalogueListsThemAndEachLoadsAs64Colours) {
    const Catalogue catalogue = Catalogue::Load(kSource / "Palettes" / "pal.dat");
    const std::vector<demo::ShippedPalette> palettes = demo::MakeShippedPalettes();
    ASSERT_GE(palettes.size(), 2u);
    ASSERT_EQ(catalogue.Entries().size(), palettes.size());
    testing::TempFolder folder;
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        EXPECT_EQ(catalogue.Entries()[i].FileName, palettes[i].fileName);
        EXPECT_EQ(catalogue.Entries()[i].Description, palettes[i].description);
        EXPECT_EQ(palettes[i].description.find('.'), std::string::npos);

        NesColourTable colours;
        LoadNesPalette(
            folder.Write(palettes[i].fileName, std::vector<std::uint8_t>(palettes[i].bytes.begin(),
                                                                         palettes[i].bytes.end())),
            colours);
        EXPECT_EQ(colours.Colour(0x0F), 0x000000u);
        EXPECT_EQ(colours.Colour(0x30), 0xFFFFFFu);
        const std::set<std::uint32_t> distinct(colours.Colours().begin(), colours.Colours().end());
        EXPECT_GE(distinct.size(), 52u) << "64 colours, of which the blacks coincide";
    }
}

// The hues sit where the NES puts them: column 2 blue, 6 red, A green.
TEST(ShippedPalettesTest, HuesFollowTheNesColumns) {
    const NesColourTable colours = NesColourTable::FromBytes(demo::MakeShippedPalettes()[0].bytes);
    auto red = [&](int i) { return colours.Colour(static_cast<std::uint8_t>(i)) >> 16 & 0xFF; };
    auto green = [&](int i) { return colours.Colour(static_cast<std::uint8_t>(i)) >> 8 & 0xFF; };
    auto blue = [&](int i) { return colours.Colour(static_cast<std::uint8_t>(i)) & 0xFF; };
    EXPECT_GT(blue(0x12), red(0x12));
    EXPECT_GT(blue(0x12), green(0x12));
    EXPECT_GT(red(0x16), green(0x16));
    EXPECT_GT(red(0x16), blue(0x16));
    EXPECT_GT(green(0x1A), red(0x1A));
    EXPECT_GT(green(0x1A), blue(0x1A));
    EXPECT_EQ(red(0x00), green(0x00));
    EXPECT_EQ(green(0x00), blue(0x00));
}

}  // namespace
}  // namespace korvex
