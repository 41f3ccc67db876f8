// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CaveTools.h"

#include <gtest/gtest.h>

#include "demo/DemoRom.h"
#include "editor/CaveChecks.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/IniFile.h"
#include "model/KorvexError.h"

namespace korvex {
namespace {

using namespace cells;

// A small fixture cave drawn as text: one character a cell, hexadecimal.
LevelCells Cave(std::initializer_list<const char*> rows) {
    LevelCells grid;
    int r = 0;
    for (const char* row : rows) {
        for (int c = 0; row[c] != '\0'; ++c) {
            grid.Set(r, c,
                     static_cast<std::uint8_t>(std::stoi(std::string(1, row[c]), nullptr, 16)));
        }
        ++r;
    }
    return grid;
}

TEST(CaveToolsTest, FillTakesTheConnectedAreaOfEqualCellsOnly) {
    LevelCells grid = Cave({"2222", "2552", "2525", "5222"});
    EXPECT_TRUE(cave_tools::Fill(grid, 0, 0, 8));
    // The 2s joined to (0, 0) through their sides become 8; those of the
    // lower right touch them only at corners.
    for (const auto& [r, c] : {std::pair{0, 3}, {1, 0}, {1, 3}, {2, 0}}) {
        EXPECT_EQ(grid.Get(r, c), 8) << r << "," << c;
    }
    for (const auto& [r, c] : {std::pair{2, 2}, {3, 1}, {3, 3}}) {
        EXPECT_EQ(grid.Get(r, c), 2) << r << "," << c;
    }
    EXPECT_EQ(grid.Get(0, 39), 0);  // another area: the rest of the cave is 0
    EXPECT_FALSE(cave_tools::Fill(grid, 0, 0, 8)) << "the same code changes nothing";
    EXPECT_FALSE(cave_tools::Fill(grid, -1, 0, 3));
    EXPECT_FALSE(cave_tools::Fill(grid, 0, 40, 3));

    // The whole cave in one fill, up to its edges.
    LevelCells empty;
    EXPECT_TRUE(cave_tools::Fill(empty, 10, 10, 2));
    EXPECT_EQ(empty.Get(0, 0), 2);
    EXPECT_EQ(empty.Get(21, 39), 2);
}

TEST(CaveToolsTest, RectanglesFilledOrOutlinedAndCutToTheCave) {
    LevelCells grid;
    const CellRect rect = CellRect::Spanning(3, 5, 1, 2);  // corners in any order
    EXPECT_EQ(rect, (CellRect{1, 2, 3, 5}));
    EXPECT_TRUE(cave_tools::Rectangle(grid, rect, 7, true));
    EXPECT_EQ(grid.Get(1, 2), 7);
    EXPECT_EQ(grid.Get(3, 5), 7);
    EXPECT_EQ(grid.Get(2, 3), 0) << "an outline leaves the inside";
    EXPECT_TRUE(cave_tools::Rectangle(grid, rect, 7, false));
    EXPECT_EQ(grid.Get(2, 3), 7);
    EXPECT_FALSE(cave_tools::Rectangle(grid, rect, 7, false));
    EXPECT_EQ(CellRect::Spanning(-5, -5, 100, 100), (CellRect{0, 0, 21, 39}));
}

TEST(CaveToolsTest, BlocksCopyAndPasteAcrossCavesAndThroughText) {
    LevelCells from = Cave({"0123", "4567", "89AB", "CDEF"});
    const CellBlock block = CellBlock::Copy(from, CellRect::Spanning(1, 1, 2, 3));
    EXPECT_EQ(block.Rows, 2);
    EXPECT_EQ(block.Columns, 3);
    EXPECT_EQ(block.ToText(), "Korvex cells 3x2\n5 6 7\n9 A B\n");
    EXPECT_EQ(CellBlock::FromText(block.ToText()), block);
    EXPECT_EQ(CellBlock::FromText("Korvex cells 3x2\r\n5 6 7\r\n9ab\r\n\r\n"), block)
        << "line ends, lower case and blanks as a person may type them";

    LevelCells to;
    EXPECT_TRUE(block.PasteInto(to, 20, 38));  // cut off at the cave's edge
    EXPECT_EQ(to.Get(20, 38), 5);
    EXPECT_EQ(to.Get(21, 39), 0xA);
    EXPECT_FALSE(block.PasteInto(to, 20, 38));

    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"", "its first line is not \"Korvex cells COLUMNSxROWS\""},
        {"Korvex cells 2x1 extra\n12\n", "its first line"},
        {"Korvex cells 41x1\n", "does not fit a cave of 40 x 22"},
        {"Korvex cells 2x2\n12\n", "2 rows announced, 1 given"},
        {"Korvex cells 2x1\n1G\n", "row 1 holds 'G', not a cell code 0-F"},
        {"Korvex cells 2x1\n123\n", "row 1 has 3 cells, 2 expected"},
    };
    for (const auto& c : bad) {
        try {
            CellBlock::FromText(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const KorvexError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(
                std::string(error.what()).rfind("The clipboard does not hold Korvex cells: ", 0),
                0u);
        }
    }
}

// The checks on a small cave in the demo image's level 0.
class CaveChecksTest : public ::testing::Test {
protected:
    CaveChecksTest() : data(".") {
        ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), data.Description);
        data.RomImage.Replace(RomBytes(demo::MakeDemoRom()));
        level = data.Description.LevelTable[0];
        // A clean cave: steel border, dirt, one exit, the player, diamonds.
        grid.Erase();
        grid.Set(5, 5, kExit);
        grid.Set(2, 2, kPlayer);
        for (int c = 10; c < 20; ++c) {
            grid.Set(10, c, kDiamond);
        }
        for (int loop = 0; loop < 4; ++loop) {
            data.RomImage.Write(level.LevelCrystalOffset + 2 * loop, 10);
            data.RomImage.Write(level.LevelTimeOffset + 2 * loop, 150);
        }
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CaveFinding& finding : CheckCave(data, grid, 0, 2, 2)) {
            texts.push_back(finding.Text);
        }
        return texts;
    }

    BoulderDashData data;
    LevelTypeStr level;
    LevelCells grid;
};

TEST_F(CaveChecksTest, ACleanCaveHasNoFindings) {
    ASSERT_EQ(level.LevelTimeOffset, level.LevelCrystalOffset + 1)
        << "the demo has the header layout";
    EXPECT_EQ(Texts(), std::vector<std::string>{});
}

TEST_F(CaveChecksTest, EachCheckNamesWhatIsWrongAndWhere) {
    grid.Set(0, 7, kDirt);
    grid.Set(21, 39, kSpace);
    grid.Set(6, 6, kExit);
    data.RomImage.Write(level.LevelCrystalOffset + 4, 11);  // loop 3
    data.RomImage.Write(level.LevelTimeOffset + 6, 0);      // loop 4
    data.Description.WorldBlocksTable.Set(level.LevelTileSet, kDiamond, 44);
    const std::vector<CaveFinding> findings = CheckCave(data, grid, 0, 2, 2);
    const std::vector<std::string> expected = {
        "The border is not steel wall at 2 cells: the player can walk off the map.",
        "The cave has 2 exits.",
        "Loop 3 needs 11 crystals, but the cave holds only 10 diamonds.",
        "Loop 4 has a time of 0.",
        "The diamond (code 8) has no block in tile set 0 (TSA entry 44).",
    };
    ASSERT_EQ(Texts(), expected);
    EXPECT_EQ(findings[0].Cells, (std::vector<std::pair<int, int>>{{0, 7}, {21, 39}}));
    EXPECT_EQ(findings[1].Cells, (std::vector<std::pair<int, int>>{{5, 5}, {6, 6}}));
    EXPECT_EQ(findings[4].Cells.size(), 10u);
}

TEST_F(CaveChecksTest, AnExitInTheBorderIsNamedOnItsOwn) {
    grid.Set(5, 5, kDirt);
    grid.Set(11, 39, kExit);
    grid.Set(0, 7, kDirt);
    const std::vector<CaveFinding> findings = CheckCave(data, grid, 0, 2, 2);
    ASSERT_EQ(Texts(), (std::vector<std::string>{
                           "The border is not steel wall at 1 cell: the player can walk off the "
                           "map.",
                           "The exit at row 11, column 39 lies in the border, where the game never "
                           "opens it.",
                       }));
    EXPECT_EQ(findings[0].Cells, (std::vector<std::pair<int, int>>{{0, 7}}));
    EXPECT_EQ(findings[1].Cells, (std::vector<std::pair<int, int>>{{11, 39}}));
}

TEST_F(CaveChecksTest, TheStartCellAndWhatTheDataCannotDecide) {
    grid.Set(5, 5, kDirt);  // no exit
    const auto at = [&](int x, int y) {
        std::vector<std::string> texts;
        for (const CaveFinding& finding : CheckCave(data, grid, 0, x, y)) {
            texts.push_back(finding.Text);
        }
        return texts;
    };
    EXPECT_EQ(at(2, 2), std::vector<std::string>{"The cave has no exit."});
    grid.Set(3, 3, kBoulder);
    EXPECT_EQ(at(3, 3)[1],
              "The start cell (column 3, row 3) is a boulder, where the player cannot stand.");
    EXPECT_EQ(at(39, 5)[1], "The start cell (column 39, row 5) lies outside the cave.");

    // Butterflies (9 diamonds each) and amoeba (199 at most) make diamonds
    // while the cave is played: what they can give counts.
    grid.Set(12, 12, kButterfly);
    data.RomImage.Write(level.LevelCrystalOffset, 19);
    EXPECT_EQ(at(2, 2), std::vector<std::string>{"The cave has no exit."});
    data.RomImage.Write(level.LevelCrystalOffset, 20);
    EXPECT_EQ(at(2, 2)[1],
              "Loop 1 needs 20 crystals, but the cave holds only 10 diamonds, and its butterfly "
              "can give at most 9 more.");
    grid.Set(12, 13, kButterfly);
    grid.Set(14, 14, kAmoeba);
    data.RomImage.Write(level.LevelCrystalOffset, 227);
    EXPECT_EQ(at(2, 2), std::vector<std::string>{"The cave has no exit."});
    data.RomImage.Write(level.LevelCrystalOffset, 228);
    const std::vector<CaveFinding> findings = CheckCave(data, grid, 0, 2, 2);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[1].Text,
              "Loop 1 needs 228 crystals, but the cave holds only 10 diamonds, and its 2 "
              "butterflies and its amoeba can give at most 217 more.");
    EXPECT_EQ(findings[1].Cells.size(), 13u) << "the diamonds, butterflies and amoeba";
    // A description that does not put time after crystals: only loop 1.
    data.RomImage.Write(level.LevelCrystalOffset, 99);
    for (const auto& [r, c] : {std::pair{12, 12}, {12, 13}, {14, 14}}) {
        grid.Set(r, c, kDirt);
    }
    data.Description.LevelTable[0].LevelTimeOffset += 100;
    data.RomImage.Write(level.LevelCrystalOffset + 2, 99);
    const std::vector<std::string> texts = at(2, 2);
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Loop 1 needs 99 crystals, but the cave holds only 10 diamonds.");
}

}  // namespace
}  // namespace korvex
