// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "demo/DemoRom.h"
#include "exchange/BdcffCave.h"
#include "exchange/BdcffExport.h"
#include "exchange/BdcffImport.h"
#include "exchange/BdcffReader.h"
#include "exchange/C64Random.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"
#include "model/KorvexError.h"
#include "model/LevelCells.h"
#include "support/TempFolder.h"

namespace korvex {
namespace {

// A caveset of one cave: `attributes` and `body` (its [map], [objects], ...)
// inside the sections every file has.
std::string Caveset(const std::string& attributes, const std::string& body,
                    const std::string& version = "0.5") {
    return "[BDCFF]\nVersion=" + version + "\n[game]\nName=Test\n[cave]\nName=Cave\n" + attributes +
           body + "[/cave]\n[/game]\n[/BDCFF]\n";
}

// Reads the whole text and expects exactly one cave. With no cave it returns a default cave
// instead of calling front() on an empty vector, so a wrong count is reported without the test
// crashing.
BdcffCave OnlyCave(const std::string& text) {
    BdcffCaveset caveset = ReadBdcff(text);
    EXPECT_EQ(caveset.Caves.size(), 1u);
    return caveset.Caves.empty() ? BdcffCave{} : caveset.Caves.front();
}

// The top left `columns` x `rows` cells, one hexadecimal digit per cell.
std::vector<std::string> Rows(const LevelCells& cells, int rows, int columns) {
    std::vector<std::string> text(std::size_t(rows), std::string(std::size_t(columns), ' '));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Each cell code indexes the digit string, so the code must be 0..15. For example,
            // code 14 prints as 'E'.
            text[std::size_t(r)][std::size_t(c)] = "0123456789ABCDEF"[cells.Get(r, c)];
        }
    }
    return text;
}

// A cave of `width` x `height` dirt inside steel with these objects, drawn
// for difficulty level `level` with its border as they leave it.
LevelCells DrawObjects(const std::string& objects, int width = 10, int height = 6, int level = 1) {
    const std::string size = "Size=" + std::to_string(width) + " " + std::to_string(height) + "\n";
    const BdcffCave cave = OnlyCave(Caveset(size, "[objects]\n" + objects + "[/objects]\n"));
    // gtest builds the streamed message only when the assertion fails, so `*cave.Problem` is
    // dereferenced only when a problem is present; the same pattern recurs in the tests below.
    EXPECT_FALSE(cave.Problem) << *cave.Problem;
    // Keep leaves the border as the objects left it. The default mode would turn border cells to
    // steel and move some things inward, which would hide the last case of
    // ObjectsDrawInFileOrderOnTheFillAndBorder.
    return cave.Draw(level, BdcffBorder::Keep).Cells;
}

TEST(BdcffTest, TheGeneratorDrawsTheFirstCaveAsPublished) {
    // The first cave of the first game at difficulty level 1, drawn from its
    // seed (10) and probabilities, and its inbox; the rows are those of the
    // published decode of the game's cave data ("BoulderDash Decoded cave
    // data", elmerproductions.com/sp/peterb), in its characters: W steel,
    // . dirt, blank space, r boulder, d diamond, X the inbox.
    const BdcffCave cave = OnlyCave(
        Caveset("Size=40 22\nRandSeed=10 11 12 13 14\nRandomFill=SPACE 60 BOULDER 50 DIAMOND 9\n",
                "[objects]\nPoint=3 2 INBOX\n[/objects]\n"));
    const std::vector<std::string> published = {
        "W...... ..d.r .....r.r....... ....r....W",
        "W.rXr...... .........rd..r.... ..... ..W",
        "W.......... ..r.....r.r..r........r....W",
    };
    // Each published character maps to the digit at its own position: W→3, '.'→2, blank→0, r→7,
    // d→8. X maps to 7 but is never kept, because the only X, at column 3 of the second published
    // row, is overwritten with E, the inbox code, below.
    const std::string codes = "W. rdX";
    const std::string digits = "320787";
    // Draw(1) uses the default border mode. The published rows begin and end with W, so a border
    // drawn as steel agrees with them.
    const LevelCells cells = cave.Draw(1).Cells;
    for (std::size_t row = 0; row < published.size(); ++row) {
        std::string expected = published[row];
        for (char& c : expected) {
            c = digits[codes.find(c)];
        }
        expected[3] = row == 1 ? 'E' : expected[3];
        // The published rows are cave rows 1 to 3, hence row + 1. Cave row 0 is the top border and
        // isn't compared.
        EXPECT_EQ(Rows(cells, 4, 40)[row + 1], expected) << "row " << row + 1;
    }
}

TEST(BdcffTest, AMapCodedCaveTakesItsCellsExactlyAndSitsTopLeftInSteel) {
    // Z and y come from the game's [mapcodes], where Length=1 means one character per cell. The
    // other characters are resolved by the reader itself. A comment line before [BDCFF] is
    // accepted.
    const BdcffCave cave = OnlyCave(
        "; a comment first\n[BDCFF]\n[game]\n[mapcodes]\nLength=1\nZ=BOULDER\n"
        "y=STEELWALLDESTRUCTABLE\n[/mapcodes]\n[cave]\nName=Map\nSize=7 5\n"
        "DiamondsRequired=3\nCaveTime=90\n[map]\nWWWWWWW\nWP.dZyW\nW rMwXW\nWqBaQ.W\n"
        "WWWWWWW\n[/map]\n[/cave]\n[/game]\n[/BDCFF]\n");
    ASSERT_FALSE(cave.Problem) << *cave.Problem;
    const BdcffCaveCells drawn = cave.Draw(1);
    // Worked row: "WP.dZyW" draws as 3 E 2 8 7 3. P is the inbox E, Z is the BOULDER code 7, and y
    // (STEELWALLDESTRUCTABLE) is drawn as steel 3. Columns 7 and 8 and row 5 lie outside the 7 x 5
    // cave and read steel.
    EXPECT_EQ(Rows(drawn.Cells, 6, 9), (std::vector<std::string>{
                                           "333333333",
                                           "3E2873333",
                                           "307654333",
                                           "3BCDB2333",
                                           "333333333",
                                           "333333333",
                                       }));
    // The level grid is always 40 x 22, and its bottom right cell, far outside this cave, is steel
    // too.
    EXPECT_EQ(drawn.Cells.Get(21, 39), 3);
    // Inboxes holds (row, column) pairs: P sits at row 1, column 1.
    EXPECT_EQ(drawn.Inboxes, (std::vector<std::pair<int, int>>{{1, 1}}));
    // The single y cell is drawn as code 3, and the replacement record carries the element's name,
    // 3 and 1 to say so.
    EXPECT_EQ(drawn.Replacements, (std::vector<BdcffReplacement>{{"STEELWALLDESTRUCTABLE", 3, 1}}));
    EXPECT_EQ(drawn.DiamondsRequired, 3);
    EXPECT_EQ(drawn.CaveTime, 90);
}

TEST(BdcffTest, AMapWithoutSizeIsTheCaveAndTwoCharacterCodesWork) {
    // With no Size, the map's own shape gives the cave: 3 pairs of characters wide and 4 rows
    // high. Here [mapcodes] comes before [game], and Length=2 reads two characters per cell.
    const BdcffCave cave = OnlyCave(
        "[BDCFF]\n[mapcodes]\nLength=2\nSt=STEELWALL\nDi=DIRT\nIn=INBOX\n[/mapcodes]\n[game]\n"
        "[cave]\n[map]\nStStSt\nStInSt\nStDiSt\nStStSt\n[/map]\n[/cave]\n[/game]\n[/BDCFF]\n");
    ASSERT_FALSE(cave.Problem) << *cave.Problem;
    EXPECT_EQ(cave.Width, 3);
    EXPECT_EQ(cave.Height, 4);
    // Column 3 and row 4 lie outside the 3 x 4 cave and are steel.
    EXPECT_EQ(Rows(cave.Draw(1).Cells, 5, 4),
              (std::vector<std::string>{"3333", "3E33", "3233", "3333", "3333"}));
}

// Object coordinates are x then y, so Point=2 1 writes row 1, column 2. Objects are applied in
// file order, so the boulder written second replaces the diamond in the first case.
TEST(BdcffTest, ObjectsDrawInFileOrderOnTheFillAndBorder) {
    // Every kind of object on a 10 x 6 cave of dirt in its steel border.
    const struct {
        // The [objects] lines of one case, each ending in a newline.
        std::string objects;
        // The six expected rows of ten hexadecimal codes, top row first.
        std::vector<std::string> rows;
    } cases[] = {
        {"Point=2 1 DIAMOND\nPoint=2 1 BOULDER\n",
         {"3333333333", "3272222223", "3222222223", "3222222223", "3222222223", "3333333333"}},
        {"Line=1 1 7 4 WALL\n",
         {"3333333333", "3522222223", "3255222223", "3222552223", "3222225523", "3333333333"}},
        {"Line=7 4 1 1 WALL\n",
         {"3333333333", "3522222223", "3255222223", "3222552223", "3222225523", "3333333333"}},
        {"Line=2 1 3 4 WALL\n",
         {"3333333333", "3252222223", "3252222223", "3225222223", "3225222223", "3333333333"}},
        {"Line=8 1 1 1 SPACE\nLine=4 1 4 4 WALL\n",
         {"3333333333", "3000500003", "3222522223", "3222522223", "3222522223", "3333333333"}},
        {"Rectangle=1 1 4 4 WALL\n",
         {"3333333333", "3555522223", "3522522223", "3522522223", "3555522223", "3333333333"}},
        {"FillRect=4 4 1 1 WALL SPACE\nFillRect=6 1 8 2 DIAMOND\n",
         {"3333333333", "3555528883", "3500528883", "3500522223", "3555522223", "3333333333"}},
        {"Raster=1 1 3 2 3 2 BOULDER\n",
         {"3333333333", "3722722723", "3222222223", "3722722723", "3222222223", "3333333333"}},
        // Off the cave and upwards: the cells -2, 2, 6 and 10 across.
        {"Raster=-2 3 4 -1 4 2 DIAMOND\n",
         {"3333333333", "3282228223", "3222222223", "3282228223", "3222222223", "3333333333"}},
        // Add finds the cells it has just written when it looks ahead of
        // itself; AddBackward does not.
        {"Point=1 1 BOULDER\nAdd=1 1 BOULDER DIAMOND\nAdd=1 0 BOULDER BOULDER\n",
         {"3333333333", "3777777777", "3282222223", "3222222223", "3222222223", "3333333333"}},
        {"Point=1 1 BOULDER\nAddBackward=1 0 BOULDER BOULDER\n",
         {"3333333333", "3772222223", "3222222223", "3222222223", "3222222223", "3333333333"}},
        {"Point=1 1 BOULDER\nPoint=2 1 DIAMOND\nPoint=1 2 SPACE\n"
         "CopyPaste=1 1 2 2 5 1\nCopyPaste=1 1 2 2 5 3 mirror flip\n",
         {"3333333333", "3782278223", "3022202223", "3222220223", "3222287223", "3333333333"}},
        // Objects draw over the border as well.
        {"Line=0 0 9 5 SPACE\n",
         {"0333333333", "3002222223", "3220022223", "3222200223", "3222222003", "3333333330"}},
    };
    // Worked cases. Line=1 1 7 4 visits row 1 col 1, row 2 cols 2-3, row 3 cols 4-5 and row 4 cols
    // 6-7, and the reversed line gives the same cells. FillRect=4 4 1 1 WALL SPACE takes its
    // corners in either order, draws the edge in the first element and the inside in the second.
    // With one element, FillRect fills solid. Raster=1 1 3 2 3 2 puts boulders at columns 1, 4 and
    // 7 of rows 1 and 3.
    for (const auto& c : cases) {
        // CopyPaste copies the 2 x 2 block [boulder, diamond; space, dirt] from (1,1) to column 5.
        // With mirror and flip the block is reversed both ways, so rows 3-4 get [dirt, space;
        // diamond, boulder]. Add with offset 1 0 finds each boulder it has just written and so
        // runs on to column 9, the border, while AddBackward writes only column 2.
        EXPECT_EQ(Rows(DrawObjects(c.objects), 6, 10), c.rows) << c.objects;
    }
}

TEST(BdcffTest, RandomFillsUseTheSeedOfEachDifficultyLevel) {
    // The cave's own fill, and an object fill that only replaces dirt: the
    // same seed gives the same cells, whichever draws them.
    const std::string fill =
        "InitialFill=SPACE\nRandSeed=7 7 9 9 9\n"
        "RandomFill=BOULDER 100 DIAMOND 30\n";
    // RandSeed gives one seed per difficulty level. Levels 1 and 2 share 7, so their draws are
    // equal, and level 3 has 9, so its draw differs.
    const BdcffCave cave = OnlyCave(Caveset("Size=8 5\n" + fill, ""));
    const LevelCells first = cave.Draw(1).Cells;
    EXPECT_EQ(cave.Draw(2).Cells, first);
    EXPECT_NE(cave.Draw(3).Cells, first);

    // The expected cells are rebuilt from the same generator. It takes one number per cell for all
    // 8 columns of rows 1-3, border columns included even though they stay steel, and none for row
    // 0. A number under 30 gives a diamond, one under 100 a boulder, and anything else leaves the
    // SPACE fill.
    C64Random random = C64Random::FromSeed(7);
    for (int row = 1; row <= 3; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int number = random.Next();
            const int expected = column == 0 || column == 7 ? 3
                                 : number < 30              ? 8
                                 : number < 100             ? 7
                                                            : 0;
            EXPECT_EQ(first.Get(row, column), expected) << row << ", " << column;
        }
    }

    // The fill covers columns 1-6 of rows 1-3, with seed 7 for all five levels, SPACE as its
    // initial element, the two fills, and DIRT last as the element it replaces. The wall at x 3, y
    // 2 keeps code 5, yet the check below still takes a number for that cell.
    const LevelCells objectFill = DrawObjects(
        "Point=3 2 WALL\n"
        "RandomFillC64=1 1 6 3 7 7 7 7 7 SPACE BOULDER 100 DIAMOND 30 DIRT\n",
        8, 5);
    // A fresh generator from the same seed, so the object fill is expected to reproduce the cave
    // fill's numbers.
    C64Random again = C64Random::FromSeed(7);
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 6; ++column) {
            const int number = again.Next();
            const int expected = row == 2 && column == 3 ? 5
                                 : number < 30           ? 8
                                 : number < 100          ? 7
                                                         : 0;
            EXPECT_EQ(objectFill.Get(row, column), expected) << row << ", " << column;
        }
    }
}

TEST(BdcffTest, NumbersAndObjectsFollowTheDifficultyLevel) {
    // DiamondsRequired gives one value per level, while CaveTime's single value serves all five.
    // [Level=2,4]...[/Level] and <Level=5>...</Level> are two spellings of a block that draws only
    // on the levels it lists.
    const BdcffCave cave =
        OnlyCave(Caveset("Size=6 4\nDiamondsRequired=1 2 3 4 5\nCaveTime=200\n",
                         "[objects]\nPoint=1 1 DIAMOND\n[Level=2,4]\nPoint=2 1 BOULDER\n[/Level]\n"
                         "<Level=5>\nPoint=3 1 WALL\n</Level>\nPoint=4 1 INBOX\n[/objects]\n"));
    ASSERT_FALSE(cave.Problem) << *cave.Problem;
    // Worked: level 2 draws "3872E3", with the diamond at column 1, the boulder at column 2 and
    // the inbox E at column 4. Level 5 has the wall (5) at column 3 instead of the boulder.
    const std::string row1[] = {"3822E3", "3872E3", "3822E3", "3872E3", "3825E3"};
    for (int level = 1; level <= 5; ++level) {
        const BdcffCaveCells drawn = cave.Draw(level);
        EXPECT_EQ(drawn.DiamondsRequired, level);
        EXPECT_EQ(drawn.CaveTime, 200);
        EXPECT_EQ(Rows(drawn.Cells, 2, 6)[1], row1[level - 1]) << "level " << level;
    }
    // Difficulty levels outside 1..5 throw rather than being clamped.
    EXPECT_THROW(cave.Draw(0), KorvexError);
    EXPECT_THROW(cave.Draw(6), KorvexError);
}

TEST(BdcffTest, IntermissionsAndVisibleAreasGoTopLeftInsideSteel) {
    // An intermission without a Size is 20 x 12.
    const BdcffCave small = OnlyCave(Caveset("Intermission=true\nInitialFill=SPACE\n",
                                             "[objects]\nPoint=18 10 OUTBOX\n[/objects]\n"));
    ASSERT_FALSE(small.Problem) << *small.Problem;
    // The intermission sits at the top left as 20 x 12. The outbox at x 18, y 10 appears at row
    // 10, column 18. Column 19 and row 11 are its own border, drawn as steel, and everything
    // beyond them is steel of the 40 x 22 level.
    const LevelCells smallCells = small.Draw(1).Cells;
    EXPECT_EQ(Rows(smallCells, 13, 21)[10], "300000000000000000433");
    EXPECT_EQ(Rows(smallCells, 13, 21)[11], "333333333333333333333");
    EXPECT_EQ(Rows(smallCells, 13, 21)[12], "333333333333333333333");

    // Only the visible part of a larger cave is kept.
    const BdcffCave visible =
        OnlyCave(Caveset("Size=40 22 2 1 21 12\nInitialFill=SPACE\n",
                         "[objects]\nPoint=2 1 DIAMOND\nPoint=22 1 BOULDER\n[/objects]\n"));
    // The last four numbers of Size pick the visible area: x 2..21 and y 1..12, which is 20 x 12
    // cells. The diamond at x 2, y 1 lands at row 0, column 0, and the boulder at x 22 lies
    // outside the area, so row 0, column 20 is steel. Kept, the area's edge stays SPACE: row 11 is
    // still inside, row 12 is not.
    const LevelCells visibleCells = visible.Draw(1, BdcffBorder::Keep).Cells;
    EXPECT_EQ(Rows(visibleCells, 1, 21)[0], "800000000000000000003");
    EXPECT_EQ(visibleCells.Get(11, 0), 0);
    EXPECT_EQ(visibleCells.Get(12, 0), 3);

    // The first version of the format kept intermissions as the game did:
    // the whole cave filled by the generator, its top left 20 x 12 shown.
    const std::string fill = "Intermission=true\nRandSeed=3\nRandomFill=BOULDER 120\n";
    // Version 0.32 selects the older intermission rule described above.
    const BdcffCave old = OnlyCave(Caveset(fill, "", "0.32"));
    const BdcffCave whole =
        OnlyCave(Caveset("Size=40 22\nRandSeed=3\nRandomFill=BOULDER 120\n", ""));
    const LevelCells oldCells = old.Draw(1).Cells;
    const LevelCells wholeCells = whole.Draw(1).Cells;
    // Only rows 1..10 and columns 1..18 are compared, the interior both draws share. Column 19 and
    // row 11 are the old intermission's border and read as steel.
    for (int row = 1; row < 11; ++row) {
        for (int column = 1; column < 19; ++column) {
            EXPECT_EQ(oldCells.Get(row, column), wholeCells.Get(row, column));
        }
    }
    EXPECT_EQ(oldCells.Get(5, 19), 3);
    EXPECT_EQ(oldCells.Get(11, 5), 3);
}

TEST(BdcffTest, NamesAreCaseInsensitiveAndUnknownPartsAreSkipped) {
    // The text exercises a UTF-8 byte order mark, CRLF endings, names in any case, and sections
    // the reader doesn't know ([highscore], [Unknown]) being skipped whole. The Size=99 99 inside
    // [Unknown] must not change the cave.
    const BdcffCaveset caveset = ReadBdcff(
        "\xEF\xBB\xBF[bdcff]\r\nversion=0.5\r\n[GAME]\r\nNAME=Set\r\nAuthor=Me\r\n"
        "Colors=Black Black Orange Gray1 White\r\n[highscore]\r\n335 Someone\r\n[/highscore]\r\n"
        "[CAVE]\r\nNAME=Caf\xE9\r\nSIZE=5 3\r\nMagicWallTime=20\r\n[OBJECTS]\r\n"
        "point=2 1 inbox\r\n[/OBJECTS]\r\n[Unknown]\r\nSize=99 99\r\n[/Unknown]\r\n"
        "[demo]\r\n.30 ; wait\r\nu r7\r\n[/demo]\r\n[replay]\r\nLevel=2\r\n"
        "RecordedWith=GDash 20130315\r\nMovements=.22 u r7\r\n[/replay]\r\n[/CAVE]\r\n"
        "[cave]\r\n[/cave]\r\n");
    EXPECT_EQ(caveset.Name, "Set");
    EXPECT_EQ(caveset.Author, "Me");
    EXPECT_EQ(caveset.Version, "0.5");
    ASSERT_EQ(caveset.Caves.size(), 2u);
    const BdcffCave& cave = caveset.Caves[0];
    ASSERT_FALSE(cave.Problem) << *cave.Problem;
    // The single byte 0xE9 is not valid UTF-8 on its own, and the name comes back as the two-byte
    // UTF-8 sequence C3 A9.
    EXPECT_EQ(cave.Name, "Caf\xC3\xA9");
    EXPECT_EQ(cave.Width, 5);
    EXPECT_EQ(cave.Line, 10);
    EXPECT_EQ(Rows(cave.Draw(1).Cells, 3, 6),
              (std::vector<std::string>{"333333", "32E233", "333333"}));
    ASSERT_EQ(cave.Recordings.size(), 2u);
    // A [demo] section's lines are joined with single blanks and its ';' comments dropped. It is
    // not marked as coming from a replay section.
    EXPECT_EQ(cave.Recordings[0].Moves, ".30 u r7");
    EXPECT_FALSE(cave.Recordings[0].FromReplaySection);
    EXPECT_EQ(cave.Recordings[1].Moves, ".22 u r7");
    // In [replay], Level becomes DifficultyLevel and Movements becomes the moves.
    EXPECT_EQ(cave.Recordings[1].DifficultyLevel, 2);
    EXPECT_TRUE(cave.Recordings[1].FromReplaySection);
    // A game another program recorded may play differently here.
    EXPECT_EQ(BdcffRecordingWarning(cave.Recordings[0]), std::nullopt);
    // Only a recording whose RecordedWith names another program draws a warning. The [demo]
    // recording names no program and draws none.
    EXPECT_EQ(BdcffRecordingWarning(cave.Recordings[1]),
              "This game was recorded with GDash 20130315; another engine may play it "
              "differently.");
    BdcffRecording ours = cave.Recordings[1];
    ours.RecordedWith = "Korvex 0.8";
    // The same recording, marked as made by this program itself, draws no warning.
    EXPECT_EQ(BdcffRecordingWarning(ours), std::nullopt);
    // A cave that gives nothing is 40 x 22 of dirt in steel.
    EXPECT_FALSE(caveset.Caves[1].Problem);
    // The empty second cave is 40 x 22 of dirt. Row 20, column 38 is its last interior cell.
    EXPECT_EQ(caveset.Caves[1].Draw(1).Cells.Get(20, 38), 2);
}

// A map row longer than the cave is cut, a shorter one padded with the
// cave's initial border; the drawing's notes name the line.
TEST(BdcffTest, MapRowsOfTheWrongLengthAreCutOrPadded) {
    const BdcffCave cave = OnlyCave(
        Caveset("Size=5 4\nInitialBorder=WALL\n", "[map]\nWWWWWWW\nWP.d\nW  \nWWWWW  \n[/map]\n"));
    ASSERT_FALSE(cave.Problem) << *cave.Problem;
    const BdcffCaveCells drawn = cave.Draw(1, BdcffBorder::Keep);
    // Worked: row 1, "WP.d", draws 3 E 2 8 and then padding 5. Column 5 is outside the 5-wide cave
    // and is steel.
    EXPECT_EQ(Rows(drawn.Cells, 4, 6), (std::vector<std::string>{
                                           "333333",
                                           "3E2853",
                                           "300553",
                                           "333333",
                                       }));
    EXPECT_EQ(drawn.Notes,
              (std::vector<std::string>{
                  "Line 10: map row 0 has 7 cells; the cave is 5 wide: the row is cut.",
                  "Line 11: map row 1 has 4 cells; the cave is 5 wide: the row is padded with "
                  "its initial border, WALL.",
                  "Line 12: map row 2 has 3 cells; the cave is 5 wide: the row is padded with "
                  "its initial border, WALL.",
              }));
}

TEST(BdcffTest, EveryFaultNamesItsLine) {
    // Text that is not a caveset is refused whole.
    for (const std::string text : {"", "\n; only a comment\n", "Name=Cave\n[BDCFF]\n"}) {
        EXPECT_THROW(ReadBdcff(text), KorvexError) << text;
    }
    try {
        ReadBdcff("\nhello\n[BDCFF]\n");
        ADD_FAILURE() << "no error";
    } catch (const KorvexError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Line 2: this is not a BDCFF caveset", 0), 0u)
            << error.what();
    }
    try {
        ReadBdcff("[BDCFF]\n[mapcodes]\nQ=GOLD\n[/mapcodes]\n");
        ADD_FAILURE() << "no error";
    } catch (const KorvexError& error) {
        // Unlike the faults inside a cave below, this fault in [mapcodes] throws for the whole
        // file.
        EXPECT_STREQ(error.what(), "Line 3: unknown element 'GOLD'");
    }

    // A cave that cannot be drawn keeps its name and says why; the file's
    // other caves stay usable.
    const struct {
        std::string attributes;
        std::string body;
        // The Problem text the first cave must carry, which is also the message its Draw must
        // throw.
        std::string problem;
    } cases[] = {
        {"Size=41 22\n", "", "Line 7: the cave is 41 x 22 cells; a level holds at most 40 x 22"},
        {"Size=4 3\n", "[map]\nWWWW\nWPXW\n[/map]\n",
         "Line 11: the map has 2 rows; the cave is 3 rows high"},
        {"Size=4 3\n", "[map]\nWWWW\nWP%W\nWWWW\n[/map]\n",
         "Line 10: map code '%' stands for no element"},
        {"", "[objects]\nMaze=1 1 5 5\n[/objects]\n", "Line 8: unknown object 'Maze'"},
        {"", "[objects]\nPoint=40 3 DIAMOND\n[/objects]\n", "Line 8: x 40 is out of range (0..39)"},
        {"", "[objects]\nPoint=4 3 GOLD\n[/objects]\n", "Line 8: unknown element 'GOLD'"},
        {"", "[objects]\nLine=1 1 4 WALL\n[/objects]\n",
         "Line 8: Line needs two corners and an element"},
        {"", "[objects]\nRaster=45 1 2 -3 2 1 WALL\n[/objects]\n",
         "Line 8: the raster from 45, 1 to 47, -3 lies outside the 40 x 22 cave"},
        {"", "[objects]\n[Level=6]\n[/objects]\n",
         "Line 8: difficulty level 6 is out of range (1..5)"},
        {"CaveTime=-5\n", "", "Line 7: CaveTime -5 is out of range (0..9999)"},
        {"RandomFill=BOULDER 256\n", "", "Line 7: probability 256 is out of range (0..255)"},
        {"DiamondsRequired=ten\n", "", "Line 7: 'ten' is not a number (DiamondsRequired)"},
        // A fault quotes the file's text with its control characters shown,
        // and only the start of a long word.
        {"", "[objects]\n\x1b[2JMaze=1 1 5 5\n[/objects]\n",
         "Line 8: unknown object '\\x1b[2JMaze'"},
        {"", "[objects]\nPoint=1 1 " + std::string(100000, 'G') + "\n[/objects]\n",
         "Line 8: unknown element '" + std::string(40, 'G') + "...'"},
        {"CaveTime=" + std::string(100000, '7') + "\n", "",
         "Line 7: CaveTime " + std::string(40, '7') + "... is out of range (0..9999)"},
    };
    for (const auto& c : cases) {
        std::string text = Caveset(c.attributes, c.body);
        text.insert(text.find("[/game]"), "[cave]\nName=Good\n[/cave]\n");
        const BdcffCaveset caveset = ReadBdcff(text);
        ASSERT_EQ(caveset.Caves.size(), 2u);
        EXPECT_EQ(caveset.Caves[0].Name, "Cave");
        // value_or gives a readable text when the cave has no problem, instead of failing on an
        // empty optional.
        EXPECT_EQ(caveset.Caves[0].Problem.value_or("(none)"), c.problem) << c.attributes << c.body;
        EXPECT_FALSE(caveset.Caves[1].Problem);
        try {
            caveset.Caves[0].Draw(1);
            ADD_FAILURE() << "drawn: " << c.problem;
        } catch (const KorvexError& error) {
            EXPECT_EQ(error.what(), c.problem);
        }
    }
}

// The game never plays the level's border: what acts there moves one cell
// inward, everything else there becomes steel wall, and each says so.
TEST(BdcffTest, TheBorderIsClearedForTheGameUnlessKept) {
    // The ending shared by every border note.
    const std::string why = ": the game never plays the border";
    const struct {
        std::string objects;
        std::vector<std::string> lines;
        std::vector<std::tuple<int, int, int>> cells;  // row, column, code
    } cases[] = {
        {"Point=39 5 OUTBOX\n",
         {"Cave: the exit moved from row 5, column 39 to row 5, column 38" + why},
         {{5, 39, 3}, {5, 38, 4}}},
        // It replaces what the cell inside held.
        {"Point=0 3 BOULDER\nPoint=1 3 DIAMOND\nPoint=7 21 FIREFLYl\n",
         {"Cave: the boulder moved from row 3, column 0 to row 3, column 1" + why,
          "Cave: the firefly moved from row 21, column 7 to row 20, column 7" + why},
         {{3, 0, 3}, {3, 1, 7}, {21, 7, 3}, {20, 7, 0xB}}},
        // From a corner diagonally; three cells meet there and the exit,
        // moved last, stays.
        {"Point=0 0 OUTBOX\nPoint=1 0 BOULDER\nPoint=0 1 AMOEBA\n",
         {"Cave: the boulder moved from row 0, column 1 to row 1, column 1" + why,
          "Cave: the amoeba moved from row 1, column 0 to row 1, column 1" + why,
          "Cave: the exit moved from row 0, column 0 to row 1, column 1" + why},
         {{0, 0, 3}, {0, 1, 3}, {1, 0, 3}, {1, 1, 4}}},
        {"Line=5 0 7 0 WALL\nPoint=8 21 SPACE\nPoint=39 9 DIRT\n",
         {"Cave: 1 cell of space in the border became steel wall" + why,
          "Cave: 1 cell of dirt in the border became steel wall" + why,
          "Cave: 3 cells of brick wall in the border became steel wall" + why},
         {{0, 5, 3}, {0, 7, 3}, {1, 6, 2}, {21, 8, 3}, {9, 39, 3}}},
    };
    // Default draws. The outbox at x 39, y 5 stands in column 39, the right border, so it moves to
    // column 38 and column 39 becomes steel. At the corner, outbox, boulder and amoeba all move to
    // row 1, column 1; the exit's note comes last and the cell ends as the exit (4). Wall, space
    // and dirt don't move: they become steel with one counted note per element, and the dirt at
    // (1, 6) beneath the wall line stays.
    for (const auto& c : cases) {
        const BdcffCave cave = OnlyCave(Caveset("", "[objects]\n" + c.objects + "[/objects]\n"));
        ASSERT_FALSE(cave.Problem) << *cave.Problem;
        const BdcffCaveCells drawn = cave.Draw(1);
        EXPECT_EQ(drawn.Notes, c.lines) << c.objects;
        for (const auto& [row, column, code] : c.cells) {
            EXPECT_EQ(drawn.Cells.Get(row, column), code) << c.objects << row << ", " << column;
        }
        // Whatever the objects put there, every cell of the left and right border columns must be
        // steel after a default draw.
        for (int row = 0; row < LevelCells::kRows; ++row) {
            for (int column : {0, LevelCells::kColumns - 1}) {
                EXPECT_EQ(drawn.Cells.Get(row, column), 3) << c.objects;
            }
        }
        // Kept, the border is drawn as the caveset has it.
        const BdcffCaveCells kept = cave.Draw(1, BdcffBorder::Keep);
        EXPECT_EQ(kept.Notes, std::vector<std::string>{});
        // Every case puts something other than steel into the border, so the kept draw must
        // differ.
        EXPECT_NE(kept.Cells, drawn.Cells);
    }
}

// The attributes of [game] are every cave's defaults, read once for all of
// them; a fault among them is every cave's.
TEST(BdcffTest, TheGamesAttributesAreEveryCavesDefaults) {
    // The game's Size, CaveTime, DiamondsRequired and InitialFill serve each cave that doesn't set
    // its own, and B overrides size and time. C is an intermission but still takes the game's 10 x
    // 6 rather than the 20 x 12 of an intermission with no Size.
    const BdcffCaveset caveset = ReadBdcff(
        "[BDCFF]\nVersion=0.5\n[game]\nName=Set\nCaveTime=50\nDiamondsRequired=7\nSize=10 6\n"
        "InitialFill=SPACE\n[cave]\nName=A\n[/cave]\n[cave]\nName=B\nCaveTime=60\nSize=8 5\n"
        "[/cave]\n[cave]\nName=C\nIntermission=true\n[/cave]\n[/game]\n[/BDCFF]\n");
    ASSERT_EQ(caveset.Caves.size(), 3u);
    const struct {
        int width;
        int height;
        int time;
        bool intermission;
    } expected[] = {{10, 6, 50, false}, {8, 5, 60, false}, {10, 6, 50, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        const BdcffCave& cave = caveset.Caves[i];
        SCOPED_TRACE(cave.Name);
        ASSERT_FALSE(cave.Problem) << *cave.Problem;
        EXPECT_EQ(cave.Width, expected[i].width);
        EXPECT_EQ(cave.Height, expected[i].height);
        EXPECT_EQ(cave.Intermission, expected[i].intermission);
        const BdcffCaveCells drawn = cave.Draw(1);
        EXPECT_EQ(drawn.CaveTime, expected[i].time);
        EXPECT_EQ(drawn.DiamondsRequired, 7);
        // Row 1, column 1 lies inside each cave and holds the game's InitialFill, SPACE (0).
        EXPECT_EQ(drawn.Cells.Get(1, 1), 0);
    }

    const BdcffCaveset faulty =
        ReadBdcff("[BDCFF]\n[game]\nCaveTime=-1\n[cave]\nName=A\n[/cave]\n[cave]\n[/cave]\n");
    ASSERT_EQ(faulty.Caves.size(), 2u);
    EXPECT_EQ(faulty.Caves[0].Name, "A");
    for (const BdcffCave& cave : faulty.Caves) {
        EXPECT_EQ(cave.Problem, "Line 3: CaveTime -1 is out of range (0..9999)");
    }
}

// Far beyond any real caveset, and refused whole beyond: the caves of a
// file and the length of a name.
TEST(BdcffTest, ACavesetHoldsAtMostItsCavesAndNamesOfItsLength) {
    std::string caves = "[BDCFF]\n[game]\n";
    for (std::size_t i = 0; i < kBdcffCaveLimit; ++i) {
        caves += "[cave]\n";
    }
    // Exactly the limit is read without error.
    EXPECT_EQ(ReadBdcff(caves).Caves.size(), kBdcffCaveLimit);
    // A name of exactly kBdcffNameLimit bytes is accepted as the game's name, its author and a
    // cave's name, and the blanks around the author aren't counted. One byte more throws,
    // whichever key spells it. The 5 << 20 = 5242880-byte cave name is reported with its full
    // length.
    const std::string name(kBdcffNameLimit, 'n');
    const struct {
        std::string text;
        std::string message;  // empty: read
    } cases[] = {
        {caves + "[cave]\n",
         "Line 10003: this is cave 10001; Korvex reads at most 10000 caves of a caveset"},
        {"[BDCFF]\n[game]\nName=" + name + "\nAuthor= " + name + " \n[cave]\nName=" + name + "\n",
         ""},
        {"[BDCFF]\n[game]\nName=" + name + "n\n",
         "Line 3: the name is 1001 bytes long; "
         "Korvex reads names of at most 1000"},
        {"[BDCFF]\n[game]\nauthor=" + name + "n\n",
         "Line 3: the name is 1001 bytes long; "
         "Korvex reads names of at most 1000"},
        {"[BDCFF]\n[game]\n[cave]\nNAME=" + std::string(5 << 20, 'n') + "\n",
         "Line 4: the name is 5242880 bytes long; Korvex reads names of at most 1000"},
    };
    // An empty message means the text must read. Otherwise the read must throw exactly that
    // message, and an unexpected throw fails against "".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            const BdcffCaveset caveset = ReadBdcff(c.text);
            EXPECT_EQ(c.message, "");
        } catch (const KorvexError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// What a reader off the window's thread needs: how far it has come, and a
// way to stop.
TEST(BdcffTest, ReadingTellsHowFarItHasComeAndStopsWhenAsked) {
    // 3000 small caves make a text long enough for the test's demand of at least three progress
    // reports.
    std::string text = "[BDCFF]\n[game]\n";
    for (int i = 0; i < 3000; ++i) {
        text += "[cave]\nName=" + std::to_string(i) + "\nSize=5 5\n[/cave]\n";
    }
    std::vector<double> told;
    // The callback gets the fraction read so far and returns true to continue. This form of
    // ReadBdcff returns an optional that is empty when the callback stops the read.
    const std::optional<BdcffCaveset> whole = ReadBdcff(text, [&told](double done) {
        told.push_back(done);
        return true;
    });
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Caves.size(), 3000u);
    EXPECT_EQ(whole->Caves.back().Name, "2999");
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front(), 0.0);
    EXPECT_EQ(told.back(), 1.0);
    // The reports run from 0.0 to 1.0 and never decrease.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));

    // Stopped at the first question, in the middle, and at the last.
    for (const std::size_t stop : {std::size_t{0}, told.size() / 2, told.size() - 1}) {
        std::size_t asked = 0;
        // The callback answers false on its (stop + 1)-th call. asked == stop + 1 shows that no
        // further call follows a refusal and that the read returns nothing; with stop 0, even the
        // first report, 0.0, is refused.
        EXPECT_FALSE(ReadBdcff(text, [&asked, stop](double) { return asked++ != stop; })) << stop;
        EXPECT_EQ(asked, stop + 1);
    }
}

// The demo image, whose levels are imported into and exported from.
class BdcffLevelTest : public ::testing::Test {
protected:
    // The fixture builds its description from the demo INI text and its image from the demo ROM
    // bytes. gtest builds a new fixture for each test, so one test's writes never reach another.
    BdcffLevelTest() : data(".") {
        ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), data.Description);
        data.RomImage.Replace(RomBytes(demo::MakeDemoRom()));
    }

    const LevelTypeStr& Level(int level) const { return data.Description.LevelTable[level]; }
    LevelCells CellsOf(int level) const {
        LevelCells cells;
        // Unpack reads the packed grid that starts at the level's LevelOffset in the image.
        cells.Unpack(data.RomImage, Level(level).LevelOffset);
        return cells;
    }
    // Every byte of the image but those of level `level` that an import
    // writes.
    std::vector<std::uint8_t> OutsideLevel(int level) const {
        // Zeroing one level's four header bytes and its kPackedBytes grid bytes leaves every other
        // byte of the image. Comparing this before and after an import shows any byte written
        // outside the level.
        std::vector<std::uint8_t> bytes = data.RomImage.Bytes();
        const LevelTypeStr& l = Level(level);
        for (const long long place :
             {l.LevelCrystalOffset, l.LevelTimeOffset, l.LevelStartXOffset, l.LevelStartYOffset}) {
            bytes[std::size_t(place)] = 0;
        }
        std::fill_n(bytes.begin() + l.LevelOffset, LevelCells::kPackedBytes, 0);
        return bytes;
    }

    BoulderDashData data;
};

TEST_F(BdcffLevelTest, ImportWritesTheCellsStartCrystalsAndTimeOfOneLevel) {
    // At difficulty 2 the cave asks for 6 diamonds and a time of 999. DIRT2 has no code of its own
    // in the level, so the report says it became dirt.
    const BdcffCave cave =
        OnlyCave(Caveset("Size=40 22\nDiamondsRequired=5 6 7 8 9\nCaveTime=120 999\n",
                         "[objects]\nPoint=3 2 INBOX\nPoint=10 4 DIRT2\nPoint=11 4 DIRT2\n"
                         "[/objects]\n"));
    const std::vector<std::uint8_t> others = OutsideLevel(7);
    // The cave is imported at difficulty 2 into level 7. The report gives the replacements, then
    // the start cell, then the clamped time: 999 exceeds a byte and is stored as 255.
    const std::vector<std::string> report = ImportBdcffCave(data, cave, 2, 7);
    EXPECT_EQ(report, (std::vector<std::string>{
                          "DIRT2 became dirt: 2 cells.",
                          "The start cell is the inbox at row 2, column 3.",
                          "CaveTime 999 does not fit the level's time (0..255); it is stored as "
                          "255.",
                      }));
    EXPECT_EQ(CellsOf(7), cave.Draw(2).Cells);
    EXPECT_EQ(CellsOf(7).Get(2, 3), 0xE);
    // StartX holds the inbox's column (3), and StartY its row (2).
    EXPECT_EQ(data.RomImage.Read(Level(7).LevelStartXOffset), 3);
    EXPECT_EQ(data.RomImage.Read(Level(7).LevelStartYOffset), 2);
    EXPECT_EQ(data.RomImage.Read(Level(7).LevelCrystalOffset), 6);
    EXPECT_EQ(data.RomImage.Read(Level(7).LevelTimeOffset), 255);
    // Nothing outside level 7's grid and its four header bytes changed.
    EXPECT_EQ(OutsideLevel(7), others);
}

TEST_F(BdcffLevelTest, ImportReportsInboxesAndValuesItCannotUse) {
    const int startX = data.RomImage.Read(Level(3).LevelStartXOffset);
    const int startY = data.RomImage.Read(Level(3).LevelStartYOffset);
    const int crystals = data.RomImage.Read(Level(3).LevelCrystalOffset);
    const int time = data.RomImage.Read(Level(3).LevelTimeOffset);
    // The empty cave gives no inbox, no DiamondsRequired and no CaveTime, so all three header
    // values stay as they were and each is reported.
    const BdcffCave none = OnlyCave(Caveset("", ""));
    EXPECT_EQ(ImportBdcffCave(data, none, 1, 3),
              (std::vector<std::string>{
                  "The cave has no inbox; the start cell is left as it was.",
                  "The cave gives no DiamondsRequired; the crystals are left as they were.",
                  "The cave gives no CaveTime; the time is left as it was."}));
    EXPECT_EQ(data.RomImage.Read(Level(3).LevelStartXOffset), startX);
    EXPECT_EQ(data.RomImage.Read(Level(3).LevelStartYOffset), startY);
    EXPECT_EQ(data.RomImage.Read(Level(3).LevelCrystalOffset), crystals);
    EXPECT_EQ(data.RomImage.Read(Level(3).LevelTimeOffset), time);

    const BdcffCave two =
        OnlyCave(Caveset("DiamondsRequired=0\nCaveTime=80\n",
                         "[objects]\nPoint=9 5 INBOX\nPoint=4 6 INBOX\nLine=1 1 3 1 DIAMOND\n"
                         "[/objects]\n"));
    // With two inboxes, the first object, at x 9, y 5, gives the start cell. DiamondsRequired=0
    // becomes the count of diamonds in the drawn cave, here the 3 from the line along row 1.
    // CaveTime 80 fits and draws no note.
    EXPECT_EQ(ImportBdcffCave(data, two, 1, 3),
              (std::vector<std::string>{
                  "The cave has 2 inboxes; the start cell is the first, at row 5, column 9.",
                  "DiamondsRequired 0 counts the cave's 3 diamonds: 3 are needed."}));
    EXPECT_EQ(data.RomImage.Read(Level(3).LevelStartXOffset), 9);
    EXPECT_EQ(data.RomImage.Read(Level(3).LevelCrystalOffset), 3);
}

// An inbox in the border moves inward like an exit, and the player starts
// there; kept, the start cell is where the game cannot play it.
TEST_F(BdcffLevelTest, AnInboxInTheBorderBecomesAStartCellTheGamePlays) {
    const BdcffCave cave =
        OnlyCave(Caveset("DiamondsRequired=1\nCaveTime=50\n",
                         "[objects]\nPoint=5 21 INBOX\nPoint=4 21 OUTBOX\n[/objects]\n"));
    // The inbox and exit at row 21 lie in the bottom border, so the default draw moves both to row
    // 20 and the start cell follows the moved inbox. The border notes come after the start-cell
    // line.
    EXPECT_EQ(ImportBdcffCave(data, cave, 1, 2),
              (std::vector<std::string>{
                  "The start cell is the inbox at row 20, column 5.",
                  "Cave: the exit moved from row 21, column 4 to row 20, column 4: the game "
                  "never plays the border",
                  "Cave: the inbox moved from row 21, column 5 to row 20, column 5: the game "
                  "never plays the border"}));
    EXPECT_EQ(data.RomImage.Read(Level(2).LevelStartYOffset), 20);
    EXPECT_EQ(data.RomImage.Read(Level(2).LevelStartXOffset), 5);
    EXPECT_EQ(CellsOf(2).Get(20, 5), 0xE);
    EXPECT_EQ(CellsOf(2).Get(21, 5), 3);

    // Kept, nothing moves: the start row is 21 and the exit stays at (21, 4), and the import still
    // succeeds.
    EXPECT_EQ(ImportBdcffCave(data, cave, 1, 2, BdcffBorder::Keep),
              std::vector<std::string>{"The start cell is the inbox at row 21, column 5."});
    EXPECT_EQ(data.RomImage.Read(Level(2).LevelStartYOffset), 21);
    EXPECT_EQ(CellsOf(2).Get(21, 4), 4);
}

TEST_F(BdcffLevelTest, AFaultyCaveOrTargetWritesNothing) {
    // Each call below must throw: a cave whose Size of 50 gives it a Problem, difficulty 6, and
    // target levels 24 and -1. The image must then still equal this copy.
    const std::vector<std::uint8_t> before = data.RomImage.Bytes();
    const BdcffCave broken = OnlyCave(Caveset("Size=50 22\n", ""));
    const BdcffCave good = OnlyCave(Caveset("", ""));
    EXPECT_THROW(ImportBdcffCave(data, broken, 1, 0), KorvexError);
    EXPECT_THROW(ImportBdcffCave(data, good, 6, 0), KorvexError);
    EXPECT_THROW(ImportBdcffCave(data, good, 1, 24), KorvexError);
    EXPECT_THROW(ImportBdcffCave(data, good, 1, -1), KorvexError);
    EXPECT_EQ(data.RomImage.Bytes(), before);
}

// A level that does not lie wholly inside the image is neither imported (not
// a byte of it) nor exported, as with level files.
TEST_F(BdcffLevelTest, ALevelOutsideTheImageIsNeitherImportedNorExported) {
    const BdcffCave cave =
        OnlyCave(Caveset("CaveTime=80\n", "[objects]\nPoint=3 2 INBOX\n[/objects]\n"));
    // The image is cut to 16 bytes, and to 100 bytes past the start of level 0's grid. In both
    // cases import and export must throw a message starting with the same text, which names
    // LevelOffset.
    const long long grid = Level(0).LevelOffset;
    const std::string outside = "Level 0 does not lie wholly inside the ROM image: ";
    const struct {
        std::size_t size;
        std::string reason;
    } cases[] = {
        {16, "LevelOffset of level 0 (0x"},
        {std::size_t(grid + 100), "LevelOffset of level 0 (0x"},
    };
    const std::vector<std::uint8_t> whole = data.RomImage.Bytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        data.RomImage.Replace(
            RomBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(c.size))));
        const std::vector<std::uint8_t> before = data.RomImage.Bytes();
        const int level = 0;
        // Both directions run on the same cut image, and each must throw.
        for (const bool import : {true, false}) {
            try {
                import ? (void)ImportBdcffCave(data, cave, 1, level)
                       : (void)ExportBdcffCaveset(data, std::span(&level, 1));
                ADD_FAILURE() << (import ? "imported" : "exported");
            } catch (const KorvexError& error) {
                EXPECT_EQ(std::string(error.what()).rfind(outside + c.reason, 0), 0u)
                    << error.what();
            }
        }
        // Neither call changed the cut image.
        EXPECT_EQ(data.RomImage.Bytes(), before);
    }
}

TEST_F(BdcffLevelTest, TheDemosLevelsReadBackIdentically) {
    std::vector<int> all(kLevelCount);
    for (int level = 0; level < kLevelCount; ++level) {
        all[std::size_t(level)] = level;
    }
    const BdcffExport exported = ExportBdcffCaveset(data, all);
    // An empty report means every demo level exports without approximation.
    EXPECT_EQ(exported.Report, std::vector<std::string>{});
    EXPECT_EQ(exported.Text.rfind("; Caves written by Korvex ", 0), 0u);
    // The text opens with a comment line, and its [game] section carries Name=Korvex and Levels=1.
    EXPECT_NE(exported.Text.find("[game]\nName=Korvex\nLevels=1\n"), std::string::npos);

    const BdcffCaveset caveset = ReadBdcff(exported.Text);
    ASSERT_EQ(caveset.Caves.size(), std::size_t(kLevelCount));
    BoulderDashData blank(".");
    blank.Description = data.Description;
    // The blank copy shares the description, but its image is all zeros of the same size, so each
    // byte compared below can only come from the caveset.
    blank.RomImage.Replace(RomBytes(std::vector<std::uint8_t>(data.RomImage.Size(), 0)));
    for (int level = 0; level < kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const BdcffCave& cave = caveset.Caves[std::size_t(level)];
        ASSERT_FALSE(cave.Problem) << *cave.Problem;
        EXPECT_EQ(cave.Name, Level(level).LevelName);
        const BdcffCaveCells drawn = cave.Draw(1);
        EXPECT_EQ(drawn.Cells, CellsOf(level));
        EXPECT_TRUE(drawn.Replacements.empty());
        // The cave is imported into the blank copy, then its header bytes and grid are compared
        // with the demo image, so export followed by import must lose nothing.
        ImportBdcffCave(blank, cave, 1, level);
        const LevelTypeStr& l = Level(level);
        for (const long long place :
             {l.LevelCrystalOffset, l.LevelTimeOffset, l.LevelStartXOffset, l.LevelStartYOffset}) {
            EXPECT_EQ(blank.RomImage.Read(place), data.RomImage.Read(place)) << place;
        }
        LevelCells imported;
        imported.Unpack(blank.RomImage, l.LevelOffset);
        EXPECT_EQ(imported, CellsOf(level));
    }
}

TEST_F(BdcffLevelTest, ExportWritesTheNearestElementAndSaysSo) {
    LevelCells cells = CellsOf(5);
    const int startX = data.RomImage.Read(Level(5).LevelStartXOffset);
    const int startY = data.RomImage.Read(Level(5).LevelStartYOffset);
    // The start cell is set to dirt, and row 1, columns 30-35 get the codes 9, 9, 1, A, F and E,
    // each of which the export must approximate and report.
    cells.Set(startY, startX, 2);  // the start cell on dirt
    cells.Set(1, 30, 0x9);
    cells.Set(1, 31, 0x9);
    cells.Set(1, 32, 0x1);
    cells.Set(1, 33, 0xA);
    cells.Set(1, 34, 0xF);
    cells.Set(1, 35, 0xE);
    data.RomImage.SetCells(5, cells);
    // No crystals needed: a caveset's 0 asks for every diamond instead.
    data.RomImage.Write(Level(5).LevelCrystalOffset, 0);
    // The count includes cells of code 8 and code 9, because the export writes code 9 as DIAMOND.
    // The re-read cave's DiamondsRequired=0 resolves to this number.
    int diamonds = 0;
    for (int row = 0; row < LevelCells::kRows; ++row) {
        for (int column = 0; column < LevelCells::kColumns; ++column) {
            diamonds += cells.Get(row, column) == 0x8 || cells.Get(row, column) == 0x9 ? 1 : 0;
        }
    }
    const int level = 5;
    const BdcffExport exported = ExportBdcffCaveset(data, std::span(&level, 1));
    const std::string name = "Level 5 (" + Level(5).LevelName + "): ";
    EXPECT_EQ(exported.Report,
              (std::vector<std::string>{
                  name + "the start cell, row " + std::to_string(startY) + ", column " +
                      std::to_string(startX) + ", holds dirt; it is written as the inbox.",
                  name + "code 1 has no element; 1 cell is written as SPACE.",
                  name + "code 9 has no element; 2 cells are written as DIAMOND.",
                  name + "code A has no element; 1 cell is written as BOULDER.",
                  name + "code F has no element; 1 cell is written as SPACE.",
                  name + "1 player cell away from the start cell is written as SPACE.",
                  name +
                      "0 crystals needed has no equal in a caveset, where DiamondsRequired=0 "
                      "asks for every diamond; it reads back as " +
                      std::to_string(diamonds) + ".",
              }));
    const BdcffCaveCells drawn = ReadBdcff(exported.Text).Caves.at(0).Draw(1);
    // Worked: columns 30-35 read 8 8 0 7 0 0. Both 9s became diamonds, 1 became space, A a
    // boulder, F space, and the player cell E away from the start became space.
    EXPECT_EQ(Rows(drawn.Cells, 2, 36)[1].substr(30), "880700");
    // The start cell, though it held dirt, comes back as the one inbox.
    EXPECT_EQ(drawn.Inboxes, (std::vector<std::pair<int, int>>{{startY, startX}}));
    BoulderDashData back = data;
    ImportBdcffCave(back, ReadBdcff(exported.Text).Caves.at(0), 1, 5);
    // Importing the re-read cave stores the diamond count rather than 0.
    EXPECT_EQ(back.RomImage.Read(Level(5).LevelCrystalOffset), diamonds);

    // Level 24 is not a level of the table, so the export throws.
    EXPECT_THROW(ExportBdcffCaveset(data, std::vector<int>{24}), KorvexError);
}

TEST(BdcffTest, AFileIsReadWithinItsLimit) {
    testing::TempFolder folder;
    const auto file = folder.Write("set.BD", Caveset("Size=5 5\n", ""));
    // The extension check ignores case: ".BD" and ".Bdcff" qualify, ".bdd" does not.
    EXPECT_TRUE(IsBdcffFileName(file));
    EXPECT_TRUE(IsBdcffFileName(folder / "set.Bdcff"));
    EXPECT_FALSE(IsBdcffFileName(folder / "set.bdd"));
    EXPECT_EQ(ReadBdcffFile(file).Caves.at(0).Width, 5);
    // A missing file throws KorvexError rather than yielding an empty caveset.
    EXPECT_THROW(ReadBdcffFile(folder / "missing.bd"), KorvexError);
}

}  // namespace
}  // namespace korvex
