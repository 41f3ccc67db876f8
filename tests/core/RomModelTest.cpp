// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RomModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "demo/DemoRom.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"
#include "model/RomListener.h"

namespace korvex {
namespace {

using Direction = ByteChanges::Direction;

// What listeners were told, one line each.
class Recorder : public RomListener {
public:
    void CellsChanged(int level, const CellRect& c) override {
        Told("cells " + std::to_string(level) + " " + std::to_string(c.Top) + "," +
             std::to_string(c.Left) + "-" + std::to_string(c.Bottom) + "," +
             std::to_string(c.Right));
    }
    void StartChanged(int level) override { Told("start " + std::to_string(level)); }
    void TablesChanged(unsigned tables) override { Told("tables " + std::to_string(tables)); }
    void BytesChanged(long long offset, long long length) override {
        if (withBytes) {
            Told("bytes " + std::to_string(offset) + "+" + std::to_string(length));
        }
    }
    void LevelSwitched(int level) override { Told("level " + std::to_string(level)); }
    void Opened() override { Told("opened"); }
    void Closed() override { Told("closed"); }

    std::vector<std::string> Take() { return std::exchange(told_, {}); }

    // Whether BytesChanged is written down too.
    bool withBytes = false;

private:
    void Told(std::string line) { told_.push_back(std::move(line)); }
    std::vector<std::string> told_;
};

// The demo image opened, level 2 current.
class RomModelTest : public ::testing::Test {
protected:
    RomModelTest() : data(".") {
        ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), data.Description);
        data.RomImage.Replace(RomBytes(demo::MakeDemoRom()));
        data.RomImage.SetCurrentLevel(2);
        data.RomImage.AddListener(told);
    }
    ~RomModelTest() override { data.RomImage.RemoveListener(told); }

    const LevelTypeStr& Level(int level) const { return data.Description.LevelTable[level]; }

    BoulderDashData data;
    RomModel& rom = data.RomImage;
    Recorder told;
};

// A painted cell and a moved start cell are in the image at once; the step
// holds their bytes, and undo and redo put either side back.
TEST_F(RomModelTest, EditsAreInTheImageAtOnceAndAStepIsTheBytesTheyChanged) {
    const std::vector<std::uint8_t> image = rom.Bytes();
    const std::uint8_t old = rom.Cell(2, 3, 4);
    const RomModel::StartCell start = rom.Start(2);
    rom.BeginStep();
    rom.SetCell(2, 3, 4, old ^ 1);
    rom.SetStart(2, {static_cast<std::uint8_t>(start.X + 1), start.Y});
    EXPECT_EQ(rom.Cell(2, 3, 4), old ^ 1);
    EXPECT_EQ(rom.Read(Level(2).LevelOffset + 20 * 3 + 2), image[Level(2).LevelOffset + 62] ^ 1);
    EXPECT_EQ(rom.Read(Level(2).LevelStartXOffset), start.X + 1);
    const std::vector<std::uint8_t> changed = rom.Bytes();

    const ByteChanges step = rom.EndStep();
    EXPECT_FALSE(step.Empty());
    EXPECT_EQ(step.Level, 2);
    EXPECT_LT(step.MemoryBytes(), 512u);

    rom.Apply(step, Direction::Undo);
    EXPECT_EQ(rom.Bytes(), image);
    EXPECT_EQ(rom.Cell(2, 3, 4), old);
    rom.Apply(step, Direction::Redo);
    EXPECT_EQ(rom.Bytes(), changed);

    // Painting a cell back as it was makes no step at all.
    rom.BeginStep();
    rom.SetCell(2, 5, 5, rom.Cell(2, 5, 5) ^ 2);
    rom.SetCell(2, 5, 5, rom.Cell(2, 5, 5) ^ 2);
    EXPECT_TRUE(rom.EndStep().Empty());
}

// A step keeps the changed runs only, and its undo restores exactly the
// bytes it changed, whatever else has changed since.
TEST_F(RomModelTest, OnlyTheChangedRunsAreKeptAndSwapped) {
    const std::vector<std::uint8_t> image = rom.Bytes();
    rom.BeginStep();
    rom.Write(100, rom.Read(100) ^ 0xFF);
    rom.Write(103, rom.Read(103) ^ 0xFF);
    rom.SetTsaTile(0, 0, rom.TsaTile(0, 0) ^ 1);
    const std::vector<std::uint8_t> changed = rom.Bytes();
    const ByteChanges step = rom.EndStep();
    ASSERT_EQ(step.Runs.size(), 2u) << "bytes 100 and 103 are one run";
    EXPECT_EQ(step.Runs[0].Offset, 100u);
    EXPECT_EQ(step.Runs[0].Before.size(), 4u);
    EXPECT_LT(step.MemoryBytes(), 1024u);

    rom.Write(5000, 0x77);  // a later change, not the step's
    rom.Apply(step, Direction::Undo);
    std::vector<std::uint8_t> expected = image;
    expected[5000] = 0x77;
    EXPECT_EQ(rom.Bytes(), expected);

    rom.Apply(step, Direction::Redo);
    expected = changed;
    expected[5000] = 0x77;
    EXPECT_EQ(rom.Bytes(), expected);
}

// Undone while another level is shown, a step shows its own level again.
TEST_F(RomModelTest, AStepShowsItsLevelWhenUndone) {
    const std::uint8_t old = rom.Cell(2, 5, 5);
    rom.BeginStep();
    rom.SetCell(2, 5, 5, old ^ 2);
    const ByteChanges step = rom.EndStep();
    rom.SetCurrentLevel(7);
    const LevelCells level7 = rom.Cells(7);
    told.Take();
    rom.Apply(step, Direction::Undo);
    EXPECT_EQ(rom.CurrentLevel(), 2);
    EXPECT_EQ(rom.Cell(2, 5, 5), old);
    EXPECT_EQ(rom.Cells(7), level7);
    EXPECT_EQ(told.Take().front(), "level 2");

    // A step that changed another level's cells, an import say, shows that
    // level; one that changed no level's cells the level it began on.
    rom.BeginStep();
    rom.SetCells(6, LevelCells{});
    const ByteChanges import = rom.EndStep();
    EXPECT_EQ(import.Level, 6);
    rom.SetCurrentLevel(7);
    rom.BeginStep();
    rom.SetTsaTile(3, 3, rom.TsaTile(3, 3) ^ 1);
    EXPECT_EQ(rom.EndStep().Level, 7);
    rom.Apply(import, Direction::Undo);
    EXPECT_EQ(rom.CurrentLevel(), 6);
}

// Cancelling a step puts back every byte written since its begin.
TEST_F(RomModelTest, ACancelledStepLeavesTheImageAsItWas) {
    const std::vector<std::uint8_t> image = rom.Bytes();
    rom.BeginStep();
    rom.SetPaletteColour(3, 1, rom.PaletteGroup(3)[1] ^ 0x10);
    rom.SetCells(2, LevelCells{});
    rom.CancelStep();
    EXPECT_EQ(rom.Bytes(), image);
    EXPECT_FALSE(rom.StepOpen());
}

// Each change is told once, sorted by what the bytes are; a write of the
// bytes already there is told to nobody.
TEST_F(RomModelTest, ListenersHearWhatChanged) {
    const long long cells = Level(2).LevelOffset;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"one cell", [&] { rom.SetCell(2, 3, 5, rom.Cell(2, 3, 5) ^ 1); }, {"cells 2 3,5-3,5"}},
        {"a byte of two cells",
         [&] { rom.Write(cells + 20 * 21 + 19, rom.Read(cells + 20 * 21 + 19) ^ 0x11); },
         {"cells 2 21,38-21,39"}},
        {"every cell",
         [&] {
             LevelCells unused;
             for (int r = 0; r < LevelCells::kRows; ++r) {
                 for (int c = 0; c < LevelCells::kColumns; ++c) {
                     unused.Set(r, c, 0xF);
                 }
             }
             rom.SetCells(2, unused);
         },
         {"cells 2 0,0-21,39"}},
        {"the start cell",
         [&] {
             rom.SetStart(2, {static_cast<std::uint8_t>(rom.Start(2).X + 1), rom.Start(2).Y});
         },
         {"start 2"}},
        {"a TSA tile", [&] { rom.SetTsaTile(5, 2, rom.TsaTile(5, 2) ^ 1); }, {"tables 1"}},
        {"an attribute",
         [&] { rom.SetBlockPaletteAttribute(3, rom.BlockPaletteAttribute(3) ^ 1); },
         {"tables 2"}},
        {"a palette colour",
         [&] { rom.SetPaletteColour(0, 1, rom.PaletteGroup(0)[1] ^ 1); },
         {"tables 4"}},
        {"a pattern",
         [&] {
             const long long at = data.Description.AniTileOffsets[2] + 100;
             rom.Write(at, rom.Read(at) ^ 1);
         },
         {"tables 8"}},
        {"the same bytes again", [&] { rom.WriteBlock(0, rom.View(0, 64)); }, {}},
        {"outside the image", [&] { rom.Write(-1, 1); }, {}},
        {"a batch of changes",
         [&] {
             const RomModel::Batch batch(rom);
             rom.SetCell(2, 1, 1, rom.Cell(2, 1, 1) ^ 1);
             rom.SetCell(2, 4, 30, rom.Cell(2, 4, 30) ^ 1);
         },
         {"cells 2 1,1-4,30"}},
    };
    for (const Case& c : cases) {
        told.Take();
        c.change();
        EXPECT_EQ(told.Take(), c.told) << c.what;
    }

    // Every change also says which bytes it changed.
    told.withBytes = true;
    rom.Write(300, rom.Read(300) ^ 1);
    rom.Write(302, rom.Read(302) ^ 1);
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"bytes 300+1", "bytes 302+1"}));
    {
        const RomModel::Batch batch(rom);
        rom.Write(300, rom.Read(300) ^ 1);
        rom.Write(302, rom.Read(302) ^ 1);
        EXPECT_TRUE(told.Take().empty()) << "a batch is told when it ends";
    }
    EXPECT_EQ(told.Take(), std::vector<std::string>{"bytes 300+3"});
    told.withBytes = false;

    rom.SetCurrentLevel(2);
    EXPECT_TRUE(told.Take().empty()) << "the level shown already";
    rom.SetCurrentLevel(99);
    EXPECT_EQ(told.Take(), std::vector<std::string>{"level 23"});
}

// Levels whose bytes overlap are both told of a change to the shared bytes.
TEST_F(RomModelTest, OverlappingLevelsAreBothTold) {
    data.Description.LevelTable[9].LevelOffset = Level(2).LevelOffset + 20 * 10;
    rom.SetCell(2, 12, 0, rom.Cell(2, 12, 0) ^ 1);
    const std::vector<std::string> heard = told.Take();
    EXPECT_EQ(heard, (std::vector<std::string>{"cells 2 12,0-12,0", "cells 9 2,0-2,0"}));
}

TEST_F(RomModelTest, CellsAndStartCellAreReadAndWrittenWhereTheDescriptionSays) {
    rom.Replace(RomBytes(std::vector<std::uint8_t>(2000, 0x11)));
    LevelTypeStr& level = data.Description.LevelTable[5];
    level.LevelOffset = 500;
    level.LevelStartXOffset = 10;
    level.LevelStartYOffset = 11;
    rom.Write(10, 17);
    rom.Write(11, 9);
    EXPECT_EQ(rom.Cells(5).Get(21, 39), 1);
    EXPECT_EQ(rom.Start(5), (RomModel::StartCell{17, 9}));

    LevelCells erased;
    erased.Erase();
    rom.SetCells(5, erased);
    rom.SetStart(5, {3, 9});
    EXPECT_EQ(rom.Read(500), 0x33);
    EXPECT_EQ(rom.Read(500 + 20 + 1), 0x22);
    EXPECT_EQ(rom.Read(10), 3);
    EXPECT_EQ(rom.Read(499), 0x11);
    EXPECT_EQ(rom.Read(940), 0x11);

    // A level running past the end of the image: what lies inside is its,
    // nothing is written beyond, and its cells beyond read as space.
    level.LevelOffset = 1800;
    rom.SetCells(5, erased);
    EXPECT_EQ(rom.Size(), 2000u);
    EXPECT_EQ(rom.Read(1999), 0x32);  // row 9: dirt, then the steel border
    EXPECT_EQ(rom.Cell(5, 21, 39), 0);
    EXPECT_EQ(rom.Cell(5, 22, 0), 0) << "a cell outside the cave";
}

}  // namespace
}  // namespace korvex
