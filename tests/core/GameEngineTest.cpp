// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/DemoRom.h"
#include "game/CaveEngine.h"
#include "game/CaveSetup.h"
#include "game/MoveList.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/IniFile.h"
#include "model/KorvexError.h"

namespace korvex {
namespace {

using namespace game;
using Picture = std::vector<std::string>;

// A small cave drawn as text in the top left corner, one hexadecimal code a
// cell, steel wall everywhere else; the player (E) marks the start cell.
CaveSetup Cave(const Picture& rows, int needed = 0, int time = 100) {
    CaveSetup cave;
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            cave.Grid.Set(r, c, cells::kSteel);
        }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto code =
                static_cast<std::uint8_t>(std::stoi(rows[r].substr(c, 1), nullptr, 16));
            cave.Grid.Set(int(r), int(c), code);
            if (code == cells::kPlayer) {
                cave.StartRow = int(r);
                cave.StartColumn = int(c);
            }
        }
    }
    cave.DiamondsNeeded = needed;
    cave.Time = time;
    return cave;
}

// The same corner of the cave as the engine draws it now.
Picture Drawn(const CaveEngine& engine, const Picture& like) {
    Picture rows;
    for (std::size_t r = 0; r < like.size(); ++r) {
        std::string row;
        for (std::size_t c = 0; c < like[r].size(); ++c) {
            row += "0123456789ABCDEF"[engine.Code(int(r), int(c))];
        }
        rows.push_back(row);
    }
    return rows;
}

// Plays `moves`, then ticks without input up to `ticks` in all.
void Play(CaveEngine& engine, std::string_view moves, int ticks) {
    const MoveList list = ParseMoveList(moves);
    for (int tick = 0; tick < ticks; ++tick) {
        engine.Tick(std::size_t(tick) < list.size() ? list[std::size_t(tick)] : Move{});
    }
}

// One rule each: the cave, the moves, the grid after so many ticks.
struct RuleCase {
    const char* rule;
    Picture cave;
    const char* moves;
    int ticks;
    Picture expected;
    GameState state = GameState::Playing;
    int diamonds = 0;
    EngineSettings settings = {};
    int needed = 0;  // diamonds to open the exit; 0 opens it in the first tick
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.rule;
}

class GameRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GameRulesTest, TheGridAfterTheTicksIsTheRulesOutcome) {
    const RuleCase& c = GetParam();
    CaveEngine engine(Cave(c.cave, c.needed), c.settings);
    Play(engine, c.moves, c.ticks);
    EXPECT_EQ(Drawn(engine, c.expected), c.expected) << c.rule;
    EXPECT_EQ(engine.State(), c.state) << c.rule;
    EXPECT_EQ(engine.DiamondsCollected(), c.diamonds) << c.rule;
}

EngineSettings MagicWallRuns(int seconds) {
    EngineSettings settings;
    settings.MagicWallTime = seconds;
    return settings;
}

// Fast growth from the start; with seed 0 the amoeba grows in the first tick.
EngineSettings AmoebaGrowsFast() {
    EngineSettings settings;
    settings.AmoebaTime = 0;
    return settings;
}

const RuleCase kRules[] = {
    {"the player digs dirt and walks into space",
     {"33333", "3E223", "33333"},
     "r2",
     2,
     {"33333", "300E3", "33333"}},
    {"walls, boulders from below and nothing at all stop him",
     {"33333", "35E53", "33733", "33333"},
     "l u r d .",
     5,
     {"33333", "35E53", "33733", "33333"}},
    {"he collects a diamond by walking onto it",
     {"3333", "3E83", "3333"},
     "r",
     1,
     {"3333", "30E3", "3333"},
     GameState::Playing,
     1},
    {"with fire he snaps dirt and diamonds without moving",
     {"333333", "328E23", "333333"},
     "R L L",
     3,
     {"333333", "320E03", "333333"},
     GameState::Playing,
     1},
    {"pushes move a boulder sideways into space",
     {"333333", "3007E3", "333333"},
     "l40",
     40,
     {"333333", "37E003", "333333"}},
    {"a boulder is not pushed up, nor into dirt",
     {"333333", "333733", "327E03", "333333"},
     "u20 l20",
     40,
     {"333333", "333733", "327E03", "333333"}},
    {"a boulder falls through space and comes to rest",
     {"333", "373", "303", "303", "333", "3E3"},
     "",
     3,
     {"333", "303", "303", "373", "333"}},
    {"a diamond falls like a boulder",
     {"333", "383", "303", "333", "3E3"},
     "",
     2,
     {"333", "303", "383", "333"}},
    {"a resting boulder over the player stays where it is",
     {"333", "373", "3E3", "333"},
     "",
     10,
     {"333", "373", "3E3", "333"}},
    {"a falling boulder kills the player",
     {"333", "373", "303", "3E3", "333"},
     "",
     2,
     {"333", "303", "313", "313", "333"},
     GameState::Died},
    {"the explosion leaves space after its stages",
     {"333", "373", "303", "3E3", "333"},
     "",
     6,
     {"333", "303", "303", "303", "333"},
     GameState::Died},
    {"boulders roll off boulders to the left first",
     {"3333333", "3007003", "3007003", "3333333", "333E333"},
     "",
     2,
     {"3333333", "3000003", "3077003", "3333333"}},
    {"and to the right when the left is blocked",
     {"3333333", "3007003", "3027003", "3333333", "333E333"},
     "",
     2,
     {"3333333", "3000003", "3027703", "3333333"}},
    // In pens of their own: on a diamond, brick wall, steel wall, dirt, the player.
    {"they roll off diamonds and brick wall, not off steel, dirt or the player",
     {"333333333333333333333", "307030703070307030703", "308030503030302030E03",
      "333333333333333333333"},
     "",
     2,
     {"333333333333333333333", "300030003070307030703", "378037503030302030E03",
      "333333333333333333333"}},
    {"at the end the player stands in the open exit",
     {"33333", "3E243", "33333"},
     "r r",
     2,
     {"33333", "300E3", "33333"},
     GameState::Solved},
    {"a falling boulder on a firefly explodes it into space",
     {"33333", "30703", "30003", "33B33", "33333", "3E333"},
     "",
     2,
     {"33333", "30003", "31113", "33133", "33333"}},
    {"a falling boulder on a butterfly explodes it into diamonds",
     {"33333", "30703", "30003", "33C33", "33333", "3E333"},
     "",
     6,
     {"33333", "30003", "38883", "33833", "33333"}},
    {"explosions spare steel wall only: an open exit goes",
     {"33333", "30703", "30003", "34B33", "33333", "3E333"},
     "",
     2,
     {"33333", "30003", "31113", "31133", "33333"}},
    {"and so does a closed one",
     {"33333", "30703", "30003", "34B33", "33333", "3E333"},
     "",
     2,
     {"33333", "30003", "31113", "31133", "33333"},
     GameState::Playing,
     0,
     {},
     1},
    {"a firefly turns left where it can, else goes on",
     {"333333", "300003", "30B303", "300003", "333333", "3E3333"},
     "",
     3,
     {"333333", "300003", "300303", "3000B3", "333333"}},
    {"a butterfly turns right where it can, else goes on",
     {"333333", "300003", "303C03", "300003", "333333", "3E3333"},
     "",
     3,
     {"333333", "300003", "303003", "3C0003", "333333"}},
    {"a firefly with no way on turns on the spot",
     {"33333", "33B33", "33333", "3E333"},
     "",
     4,
     {"33333", "33B33", "33333"}},
    {"a firefly touching the player explodes and kills him",
     {"33333", "30B03", "30E03", "33333"},
     "",
     1,
     {"33333", "31113", "31113", "33333"},
     GameState::Died},
    {"a butterfly touching amoeba explodes into diamonds",
     {"3333333", "3000003", "30C0003", "30D0003", "3333333", "3E33333"},
     "",
     5,
     {"3333333", "3888003", "3888003", "3888003", "3333333"}},
    {"amoeba grown in this scan counts for a creature the scan reaches after it",
     {"33333", "3D333", "32B33", "33333", "3E333"},
     "",
     1,
     {"33333", "31333", "31133", "33333"},
     GameState::Playing,
     0,
     AmoebaGrowsFast()},
    {"enclosed amoeba turns into diamonds",
     {"33333", "3DD33", "3D333", "33333", "3E333"},
     "",
     2,
     {"33333", "38833", "38333", "33333"}},
    {"a falling boulder passes a running magic wall as a diamond",
     {"333", "373", "303", "363", "303", "303", "333", "3E3"},
     "",
     4,
     {"333", "303", "303", "363", "303", "383", "333"}},
    {"and a diamond comes out as a boulder",
     {"333", "383", "303", "363", "303", "303", "333", "3E3"},
     "",
     4,
     {"333", "303", "303", "363", "303", "373", "333"}},
    {"a resting boulder on the wall does not start it",
     {"333", "373", "363", "303", "333", "3E3"},
     "",
     5,
     {"333", "373", "363", "303", "333"}},
    {"an expired magic wall swallows what falls on it",
     {"33333", "30073", "37003", "30003", "36063", "30003", "30003", "33333", "3E333"},
     "",
     10,
     {"33333", "30003", "30003", "30003", "36063", "30003", "38003", "33333"},
     GameState::Playing,
     0,
     MagicWallRuns(0)},
};

INSTANTIATE_TEST_SUITE_P(EachRule, GameRulesTest, ::testing::ValuesIn(kRules));

TEST(GameEngineTest, PushesSucceedAboutOneTryInFour) {
    // Over many seeds the number of tries until the boulder moves averages
    // 4 (1 in 4), not 8 nor 1.
    long long tries = 0;
    constexpr int kSeeds = 400;
    for (int seed = 0; seed < kSeeds; ++seed) {
        EngineSettings settings;
        settings.Seed = std::uint64_t(seed);
        CaveEngine engine(Cave({"333333", "3007E3", "333333"}), settings);
        while (engine.ElementAt(1, 3) == Element::Boulder) {
            engine.Tick({Direction::Left, false});
            ++tries;
        }
    }
    const double average = double(tries) / kSeeds;
    EXPECT_GT(average, 3.3);
    EXPECT_LT(average, 4.8);
}

TEST(GameEngineTest, AmoebaGrowsIntoSpaceAndDirtSlowlyThenFast) {
    const Picture room = {"333333333", "300000003", "300000003", "3000D0003",
                          "300000003", "322222223", "333333333", "3E3333333"};
    const auto grownAfter = [&](int amoebaTime, int ticks) {
        EngineSettings settings;
        settings.AmoebaTime = amoebaTime;
        CaveEngine engine(Cave(room), settings);
        Play(engine, "", ticks);
        int amoeba = 0;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 9; ++c) {
                amoeba += engine.ElementAt(r, c) == Element::Amoeba;
                if (engine.ElementAt(r, c) == Element::Amoeba) {
                    EXPECT_TRUE(r >= 1 && r <= 5 && c >= 1 && c <= 7) << r << "," << c;
                }
            }
        }
        return amoeba;
    };
    EXPECT_LT(grownAfter(1000, 20), 6) << "4 tries in 128 a tick";
    EXPECT_GT(grownAfter(0, 20), 10) << "4 tries in 16 a tick";
    // Room for 35: it fills the room and, enclosed, turns into diamonds.
    EngineSettings fast;
    fast.AmoebaTime = 0;
    CaveEngine engine(Cave(room), fast);
    Play(engine, "", 400);
    EXPECT_EQ(Drawn(engine, {"333333333", "388888883", "388888883"}),
              (Picture{"333333333", "388888883", "388888883"}));
}

TEST(GameEngineTest, AnAmoebaOfTwoHundredCellsTurnsIntoBoulders) {
    CaveSetup cave = Cave({"3E"});
    for (int r = 1; r <= 20; ++r) {
        for (int c = 1; c <= 38; ++c) {
            cave.Grid.Set(r, c, r <= 10 && c <= 20 ? cells::kAmoeba : cells::kSpace);
        }
    }
    cave.StartRow = 20;
    cave.StartColumn = 38;
    CaveEngine engine(cave);
    engine.Tick();
    EXPECT_EQ(engine.ElementAt(1, 1), Element::Amoeba);
    engine.Tick();
    EXPECT_EQ(engine.Code(1, 1), cells::kBoulder);
    EXPECT_EQ(engine.Code(10, 20), cells::kBoulder);

    // One cell fewer, and it lives on.
    cave.Grid.Set(10, 20, cells::kSpace);
    CaveEngine smaller(cave);
    smaller.Tick();
    smaller.Tick();
    EXPECT_EQ(smaller.ElementAt(1, 1), Element::Amoeba);
}

TEST(GameEngineTest, TheMagicWallRunsForItsTimeThenExpires) {
    CaveEngine engine(Cave({"333", "373", "303", "363", "303", "303", "333", "3E3"}),
                      MagicWallRuns(2));
    EXPECT_EQ(engine.MagicWall(), MagicWallState::Dormant);
    Play(engine, "", 2);
    EXPECT_EQ(engine.MagicWall(), MagicWallState::Active);
    Play(engine, "", 2 * kTicksPerSecond - 2);
    EXPECT_EQ(engine.MagicWall(), MagicWallState::Active);
    engine.Tick();
    EXPECT_EQ(engine.MagicWall(), MagicWallState::Expired);
}

// A cave to finish: two diamonds to collect, the exit at the far end.
const Picture kLittleCave = {"333333333", "3E2828243", "333333333"};

TEST(GameEngineTest, CollectingEnoughDiamondsOpensTheExitAndEnteringItSolves) {
    CaveSetup cave = Cave(kLittleCave, 2, 10);
    cave.DiamondValue = 5;
    cave.ExtraDiamondValue = 20;
    CaveEngine engine(cave);
    EXPECT_EQ(engine.Code(1, 7), cells::kSteel) << "a closed exit looks like steel wall";
    Play(engine, "r4", 4);
    EXPECT_TRUE(engine.ExitOpen());
    engine.Tick();  // the scan reaches the exit and opens it
    EXPECT_EQ(engine.Code(1, 7), cells::kExit);
    EXPECT_EQ(engine.ElementAt(1, 7), Element::OpenExit);
    Play(engine, "r2", 2);
    EXPECT_EQ(engine.State(), GameState::Solved);
    EXPECT_EQ(engine.Ticks(), 7);
    EXPECT_EQ(engine.TimeLeft(), 9);
    EXPECT_EQ(engine.Score(), 5 + 5 + 9) << "two diamonds, then a point a second left";
    EXPECT_EQ(engine.Code(1, 7), cells::kPlayer);
    EXPECT_EQ(engine.ElementAt(1, 7), Element::OpenExit);
    EXPECT_EQ(FormatMoveList(engine.Moves()), "r4 . r2");

    // The game is over: input does nothing and nothing is recorded.
    engine.Tick({Direction::Left, false});
    EXPECT_EQ(engine.Moves().size(), 7u);
    EXPECT_EQ(engine.Ticks(), 7);
}

TEST(GameEngineTest, ExitClosedUntilTheDiamondsNeededAndExtraDiamondsScoreMore) {
    CaveSetup cave = Cave(kLittleCave, 1, 10);
    cave.DiamondValue = 5;
    cave.ExtraDiamondValue = 20;
    CaveEngine engine(cave);
    Play(engine, "r4", 4);
    EXPECT_EQ(engine.Score(), 5 + 20);
    Play(engine, "r2", 2);
    EXPECT_EQ(engine.State(), GameState::Solved);
    EXPECT_EQ(engine.Score(), 25 + 10);

    CaveEngine tooFew(Cave(kLittleCave, 3, 10));
    Play(tooFew, "r20", 20);
    EXPECT_EQ(tooFew.State(), GameState::Playing) << "the exit stays closed";
    EXPECT_EQ(tooFew.PlayerColumn(), 6);
}

TEST(GameEngineTest, TimeRunsOutAfterTheCavesSecondsOfTicks) {
    CaveEngine engine(Cave(kLittleCave, 2, 3));
    EXPECT_EQ(engine.TimeLeft(), 3);
    Play(engine, "", kTicksPerSecond);
    EXPECT_EQ(engine.TimeLeft(), 2);
    Play(engine, "", 2 * kTicksPerSecond - 1);
    EXPECT_EQ(engine.State(), GameState::Playing);
    EXPECT_EQ(engine.TimeLeft(), 1);
    engine.Tick();
    EXPECT_EQ(engine.State(), GameState::TimeUp);
    EXPECT_EQ(engine.TimeLeft(), 0);
    EXPECT_EQ(engine.Ticks(), 3 * kTicksPerSecond);

    CaveEngine noTime(Cave(kLittleCave, 2, 0));
    noTime.Tick();
    EXPECT_EQ(noTime.State(), GameState::TimeUp);
}

TEST(GameEngineTest, AfterDeathTheCaveGoesOnWithoutThePlayer) {
    CaveEngine engine(Cave({"3333333", "3070003", "3000B03", "30E0003", "3333333"}));
    Play(engine, "u", 2);
    ASSERT_EQ(engine.State(), GameState::Died);
    const int ticks = engine.Ticks();
    Play(engine, "r10", 10);
    EXPECT_EQ(engine.Ticks(), ticks);
    EXPECT_EQ(engine.Moves().size(), 2u);
    EXPECT_EQ(engine.State(), GameState::Died);
    EXPECT_EQ(engine.ExplosionStage(3, 2), 0) << "the explosion has cleared";
    EXPECT_NE(engine.ElementAt(3, 4), Element::Firefly) << "the firefly flies on";
}

TEST(GameEngineTest, TheStartCellMustLieInsideTheCave) {
    CaveSetup cave = Cave(kLittleCave);
    cave.StartColumn = 39;
    try {
        CaveEngine engine(cave);
        FAIL() << "no error";
    } catch (const KorvexError& error) {
        EXPECT_STREQ(error.what(), "The start cell (column 39, row 1) lies outside the cave.");
    }
    // The player starts at the start cell, whatever the cave holds there;
    // a player code elsewhere is space.
    cave = Cave({"33333", "3E0E3", "33333"});
    cave.StartColumn = 1;
    const CaveEngine engine(cave);
    EXPECT_EQ(Drawn(engine, {"33333", "3E003"}), (Picture{"33333", "3E003"}));
    // Codes 1, 9, A and F are walls that explosions take.
    const CaveEngine walls(Cave({"333333", "319AF3", "3E3333"}));
    EXPECT_EQ(Drawn(walls, {"333333", "319AF3"}), (Picture{"333333", "319AF3"}));
    EXPECT_EQ(walls.ElementAt(1, 4), Element::Wall);
}

// A busy cave played with wandering moves: the same seed and moves give the
// same game, and the recorded moves replay it.
TEST(GameEngineTest, ASeedAndItsMovesReplayTheSameGame) {
    BoulderDashData data(".");
    ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), data.Description);
    data.RomImage.Replace(RomBytes(demo::MakeDemoRom()));
    const LevelTypeStr& level = data.Description.LevelTable[3];
    LevelCells grid;
    grid.Unpack(data.RomImage, level.LevelOffset);
    const CaveSetup cave = MakeCaveSetup(data, 3, grid, data.RomImage.Read(level.LevelStartXOffset),
                                         data.RomImage.Read(level.LevelStartYOffset));
    EngineSettings settings;
    settings.Seed = 1234;
    settings.AmoebaTime = 5;
    const auto play = [&](const MoveList& moves) {
        CaveEngine engine(cave, settings);
        for (const Move& move : moves) {
            engine.Tick(move);
        }
        return engine;
    };
    MoveList wander;
    for (int i = 0; i < 600; ++i) {
        wander.push_back({Direction(1 + (i * 7 / 11) % 4), i % 13 == 0});
    }
    const CaveEngine first = play(wander);
    const CaveEngine again = play(wander);
    EXPECT_EQ(first.Codes(), again.Codes());
    EXPECT_EQ(first.State(), again.State());
    EXPECT_EQ(first.Score(), again.Score());
    const CaveEngine replay = play(ParseMoveList(FormatMoveList(first.Moves())));
    EXPECT_EQ(replay.Codes(), first.Codes());
    EXPECT_EQ(replay.Ticks(), first.Ticks());

    settings.Seed = 99;
    EXPECT_NE(play(wander).Codes(), first.Codes()) << "the amoeba grows differently";
}

TEST(GameEngineTest, TheCaveSetupComesFromTheImage) {
    BoulderDashData data(".");
    ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), data.Description);
    data.RomImage.Replace(RomBytes(demo::MakeDemoRom()));
    const LevelTypeStr& level = data.Description.LevelTable[5];
    data.RomImage.Write(level.LevelCrystalOffset, 17);
    data.RomImage.Write(level.LevelTimeOffset, 120);
    data.RomImage.Write(level.LevelCrystalOffset + 6, 23);  // loop 4
    data.RomImage.Write(level.LevelTimeOffset + 6, 70);
    data.RomImage.Write(level.LevelStartYOffset + 2, 12);  // diamond value
    data.RomImage.Write(level.LevelStartYOffset + 3, 30);  // extra diamond value
    LevelCells grid;
    grid.Erase();
    CaveSetup cave = MakeCaveSetup(data, 5, grid, 4, 6);
    EXPECT_EQ(cave.Grid, grid);
    EXPECT_EQ(cave.StartColumn, 4);
    EXPECT_EQ(cave.StartRow, 6);
    EXPECT_EQ(cave.DiamondsNeeded, 17);
    EXPECT_EQ(cave.Time, 120);
    EXPECT_EQ(cave.DiamondValue, 12);
    EXPECT_EQ(cave.ExtraDiamondValue, 30);
    cave = MakeCaveSetup(data, 5, grid, 4, 6, 3);
    EXPECT_EQ(cave.DiamondsNeeded, 23);
    EXPECT_EQ(cave.Time, 70);

    // Without the game's header layout: loop 1's numbers, the usual values.
    data.Description.LevelTable[5].LevelTimeOffset += 100;
    data.Description.LevelTable[5].LevelStartXOffset += 100;
    cave = MakeCaveSetup(data, 5, grid, 4, 6, 3);
    EXPECT_EQ(cave.DiamondsNeeded, 17);
    EXPECT_EQ(cave.DiamondValue, kDefaultDiamondValue);
    EXPECT_THROW(MakeCaveSetup(data, 24, grid, 4, 6), KorvexError);
}

TEST(MoveListTest, ParsesTheDemoNotationAndFormatsItBack) {
    const MoveList moves = ParseMoveList("r2 D .3\n; a remark r9\nuL2");
    const Move right{Direction::Right, false};
    const Move none{};
    const MoveList expected = {right,
                               right,
                               {Direction::Down, true},
                               none,
                               none,
                               none,
                               {Direction::Up, false},
                               {Direction::Left, true},
                               {Direction::Left, true}};
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(FormatMoveList(moves), "r2 D .3 u L2");
    EXPECT_EQ(ParseMoveList(FormatMoveList(moves)), moves);
    EXPECT_EQ(ParseMoveList(" \t\r\n"), MoveList{});
    EXPECT_EQ(FormatMoveList({}), "");
    EXPECT_EQ(ParseMoveList("l007"), MoveList(7, {Direction::Left, false}));
}

TEST(MoveListTest, ErrorsNameTheBadToken) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"r7 x3 d",
         "\"x3\" is not a move: moves are u, d, l and r (upper case to snap) or . for "
         "none, each with an optional count."},
        {"r7d2t", "\"t\" is not a move"},
        {"3r", "\"3\" is not a move"},
        {"r0", "The move \"r0\" has a count of 0."},
        {"r99999 l99999", "The move list is longer than 100000 moves at \"l99999\"."},
        {"r99999999999999999999999", "The move list is longer than 100000 moves"},
    };
    for (const auto& c : cases) {
        try {
            ParseMoveList(c.text);
            ADD_FAILURE() << c.text << ": no error";
        } catch (const KorvexError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace korvex
