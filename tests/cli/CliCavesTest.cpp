// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli on caves: the checks, the engine's play, and cavesets in the
// Boulder Dash Common File Format.
#include "CliFixture.h"

namespace korvex::clitest {
namespace {

// The demo's caves are playable; a broken one is named with its cells, and
// the exit status tells a script.
TEST_F(CliTest, CheckNamesTheBrokenCavesAndSaysSoInItsExitStatus) {
    EXPECT_EQ(RunOk({"check", rom.string()}).out, "No findings.\n");

    const GameDataDescription d = DemoDescription();
    std::vector<std::uint8_t> broken = demoRom;
    const LevelTypeStr& level = d.LevelTable[2];
    broken[std::size_t(level.LevelOffset + 3)] = 0x22;  // row 0, columns 6 and 7: dirt
    broken[std::size_t(level.LevelTimeOffset)] = 0;
    const fs::path file = work.Write("broken.nes", broken);
    const Outcome text = Run({"check", file.string()});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out,
              "Level 2 (World 1-3): The border is not steel wall at 2 cells: the player can walk "
              "off the map.\n"
              "Level 2 (World 1-3): Loop 1 has a time of 0.\n");
    EXPECT_EQ(Run({"check", file.string(), "--level", "3"}).exitCode, 0);

    const Outcome json = Run({"check", file.string(), "--level", "2", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_NE(json.out.find("\"cells\": [\n          [0, 6],\n          [0, 7]\n        ]"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"name\": \"World 1-3\""), std::string::npos) << json.out;
}

// A little cave in level 0 of a copy of the demo, solved with the moves its
// play recorded: dig, collect, push a boulder into a pit (the fourth try
// succeeds with seed 0), wait for it to fall, snap a diamond, walk out.
TEST_F(CliTest, PlaySolvesACaveWithRecordedMoves) {
    const LevelTypeStr level = DemoDescription().LevelTable[0];
    RomBytes image(demoRom);
    LevelCells cave;
    const std::vector<std::string> rows = {"3E28207008243", "3333333033333", "3333333033333"};
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            const std::size_t row = std::size_t(r - 1);
            const bool drawn = r >= 1 && row < rows.size() && std::size_t(c) < rows[row].size();
            cave.Set(r, c,
                     drawn ? std::uint8_t(std::stoi(rows[row].substr(c, 1), nullptr, 16)) : 3);
        }
    }
    cave.Pack(image, level.LevelOffset);
    image.Write(level.LevelStartYOffset, 1);
    image.Write(level.LevelStartXOffset, 1);
    image.Write(level.LevelCrystalOffset, 2);
    image.Write(level.LevelTimeOffset, 30);
    const std::string file = work.Write("cave.nes", image.Bytes()).string();
    const std::string solution = "r8 .2 r2 R r3";

    EXPECT_EQ(RunOk({"play", file, "--level", "0", "--moves", solution}).out,
              "Outcome: solved\n"
              "Diamonds: 2 of 2 needed\n"
              "Ticks: 16\n"
              "Time left: 28\n"
              "Score: 38\n");
    // Each diamond scores the demo's diamond value of 5, each second left 1.
    const Outcome json = RunOk({"play", file, "--level", "0", "--moves-file",
                                work.Write("moves", solution + "\n").string(), "--json"});
    EXPECT_NE(json.out.find("\"outcome\": \"solved\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"moves\": \"r8 .2 r2 R r3\""), std::string::npos) << json.out;
    // The player stands in the open exit; the boulder lies in the pit.
    const std::string row1 = "3" + std::string(10, '0') + "E" + std::string(28, '3');
    EXPECT_NE(json.out.find("\"grid\": [\"" + std::string(40, '3') + "\", \"" + row1 + "\""),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"3333333733333"), std::string::npos) << json.out;

    const struct {
        std::vector<std::string> extra;
        std::string outcome;
    } unsolved[] = {
        {{"--moves", "r8 r"}, "unfinished"},
        {{"--moves", "r8 .2 r2 R r2 .300"}, "time-up"},
        {{}, "unfinished"},
    };
    for (const auto& c : unsolved) {
        std::vector<std::string> args = {"play", file, "--level", "0"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 1) << c.outcome;
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.out.rfind("Outcome: " + c.outcome + "\n", 0), 0u) << outcome.out;
    }

    // A caveset's recorded game, the first or the one named; one that another
    // program recorded comes with a warning.
    const std::string caveset =
        work.Write("games.bd",
                   "[BDCFF]\n[game]\n[cave]\nName=A\n[demo]\nr9\n[/demo]\n[replay]\n"
                   "RecordedWith=GDash 20130315\nMovements=" +
                       solution + "\n[/replay]\n[/cave]\n[/game]\n[/BDCFF]\n")
            .string();
    const Outcome first = Run({"play", file, "--level", "0", "--moves-file", caveset});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.out.rfind("Outcome: unfinished\n", 0), 0u) << first.out;
    EXPECT_EQ(first.err, "");
    const Outcome second =
        Run({"play", file, "--level", "0", "--moves-file", caveset, "--recording", "2"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out.rfind("Outcome: solved\n", 0), 0u) << second.out;
    EXPECT_EQ(second.err, caveset +
                              ", line 8: This game was recorded with GDash 20130315; another "
                              "engine may play it differently.\n");

    // The demo's first cave, with moves recorded from a search that played
    // it with the engine: nine diamonds of the eight needed, then out. A
    // change to the demo's caves needs a new recording.
    EXPECT_EQ(RunOk({"play", rom.string(), "--level", "0", "--moves",
                     "d3 l d u9 r4 l u2 r5 u4 l2 r8 u2 r21 d2 r"})
                  .out,
              "Outcome: solved\n"
              "Diamonds: 9 of 8 needed\n"
              "Ticks: 66\n"
              "Time left: 171\n"
              "Score: 221\n");

    // Another seed pushes at another try; the same seed plays the same game.
    const Outcome other =
        Run({"play", file, "--level", "0", "--seed", "5", "--moves", "r5", "--json"});
    EXPECT_EQ(Run({"play", file, "--level", "0", "--seed", "5", "--moves", "r5", "--json"}).out,
              other.out);
}

TEST_F(CliTest, PlayAndCheckExitTwoOnTrouble) {
    const std::string r = rom.string();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"play", r, "--moves", "r"}, 2, "Missing option --level"},
        {{"play", r, "--level", "0", "--moves", "r7 x3"}, 2, "Bad --moves: \"x3\" is not a move"},
        {{"play", r, "--level", "0", "--moves", "r", "--moves-file", r}, 2, "only one of"},
        {{"play", r, "--level", "0", "--seed", "-1"}, 2, "Bad seed '-1'"},
        // Trouble is 2, as the command line's is: 1 says "not solved".
        {{"play", r, "--level", "0", "--moves-file", work.Write("bad", "r2\nq").string()},
         2,
         "In " + (work / "bad").string() + ": \"q\" is not a move"},
        {{"play", r, "--level", "0", "--moves-file", (work / "missing").string()},
         2,
         "Cannot open file"},
        {{"play", r, "--level", "0", "--moves", "r", "--recording", "1"},
         2,
         "--recording needs a caveset (.bd) as --moves-file"},
        {{"play", r, "--level", "0", "--moves-file", work.Write("none.bd", "[BDCFF]\n").string()},
         2,
         "none.bd holds no recorded game ([demo] or [replay])."},
        {{"play", r, "--level", "0", "--moves-file",
          work.Write("one.bd", "[BDCFF]\n[cave]\n[demo]\nr\n[/demo]\n[/cave]\n").string(),
          "--recording", "2"},
         2,
         "one.bd holds 1 recorded game; there is no recorded game 2."},
        {{"play", (work / "missing.nes").string(), "--level", "0"}, 2, "Cannot open file"},
        {{"check", (work / "missing.nes").string()}, 2, "Cannot open file"},
        {{"check", r, "--level", "24"}, 2, "Bad level number '24'"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.message << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }

    // A start cell in the border cannot be played.
    const LevelTypeStr level = DemoDescription().LevelTable[1];
    std::vector<std::uint8_t> bytes = demoRom;
    bytes[std::size_t(level.LevelStartXOffset)] = 39;
    const Outcome border =
        Run({"play", work.Write("border.nes", bytes).string(), "--level", "1", "--moves", "r"});
    EXPECT_EQ(border.exitCode, 2);
    EXPECT_NE(border.err.find("lies outside the cave."), std::string::npos) << border.err;
}

// The demo's levels go out as a caveset and come back into another level
// with the same cells, start, crystals and time; the scroll data stay.
TEST_F(CliTest, BdcffExportAndImportCarryALevel) {
    const fs::path all = work / "all.bd";
    EXPECT_EQ(RunOk({"bdcff-export", rom.string(), "-o", all.string()}).out, "");
    const std::string list = RunOk({"bdcff-list", all.string()}).out;
    EXPECT_EQ(list.rfind("Caveset demo, 24 caves; replacements at difficulty level 1\n", 0), 0u)
        << list;
    EXPECT_NE(list.find("\nCave 24: World 6-4, 40 x 22, diamonds "), std::string::npos) << list;

    const GameDataDescription d = DemoDescription();
    const LevelTypeStr& from = d.LevelTable[3];
    const LevelTypeStr& to = d.LevelTable[9];
    std::vector<std::uint8_t> expected = demoRom;
    for (const auto& [source, target, count] :
         {std::tuple{from.LevelCrystalOffset, to.LevelCrystalOffset, 1},
          std::tuple{from.LevelTimeOffset, to.LevelTimeOffset, 1},
          std::tuple{from.LevelStartXOffset, to.LevelStartXOffset, 1},
          std::tuple{from.LevelStartYOffset, to.LevelStartYOffset, 1},
          std::tuple{from.LevelOffset, to.LevelOffset, kLevelBytes}}) {
        std::copy_n(demoRom.begin() + source, count, expected.begin() + target);
    }
    const fs::path out = work / "out.nes";
    const std::string report = RunOk({"bdcff-import", rom.string(), all.string(), "--cave", "4",
                                      "--level", "9", "-o", out.string()})
                                   .out;
    EXPECT_EQ(report, "The start cell is the inbox at row " +
                          std::to_string(demoRom[std::size_t(from.LevelStartYOffset)]) +
                          ", column " +
                          std::to_string(demoRom[std::size_t(from.LevelStartXOffset)]) + ".\n");
    EXPECT_EQ(ReadBytes(out), expected);
    EXPECT_EQ(ReadBytes(rom), demoRom) << "with -o the ROM itself is left alone";

    // One level, to standard output; the import without -o replaces the ROM.
    const Outcome one = RunOk({"bdcff-export", rom.string(), "--level", "3", "-o", "-"});
    EXPECT_EQ(one.out.rfind("; Caves written by Korvex ", 0), 0u) << one.out;
    EXPECT_NE(one.out.find("[cave]\nName=World 1-4\nSize=40 22\n"), std::string::npos) << one.out;
    const fs::path single = work.Write("one.bd", one.out);
    RunOk({"bdcff-import", rom.string(), single.string(), "--cave", "1", "--level", "9"});
    EXPECT_EQ(ReadBytes(rom), expected);
}

// The game never plays the border: the import moves an exit there inward and
// says so, unless --keep-border stores it as it is.
TEST_F(CliTest, BdcffImportMovesTheBorderInwardUnlessKept) {
    const fs::path file =
        work.Write("border.bd",
                   "[BDCFF]\n[game]\n[cave]\nName=Cave G\n[objects]\nPoint=1 1 INBOX\n"
                   "Point=39 11 OUTBOX\n[/objects]\n[/cave]\n[/game]\n[/BDCFF]\n");
    const fs::path out = work / "out.nes";
    const std::vector<std::string> import = {
        "bdcff-import", rom.string(), file.string(), "--cave",    "1",
        "--level",      "0",          "-o",          out.string()};
    EXPECT_EQ(RunOk(import).out,
              "The start cell is the inbox at row 1, column 1.\n"
              "The cave gives no DiamondsRequired; the crystals are left as they were.\n"
              "The cave gives no CaveTime; the time is left as it was.\n"
              "Cave G: the exit moved from row 11, column 39 to row 11, column 38: the game never "
              "plays the border\n");
    const LevelTypeStr level = DemoDescription().LevelTable[0];
    const auto cell = [&](int row, int column) {
        const std::uint8_t byte =
            ReadBytes(out)[std::size_t(level.LevelOffset + row * 20 + column / 2)];
        return column % 2 == 0 ? byte & 0x0F : byte >> 4;
    };
    EXPECT_EQ(cell(11, 38), 4);
    EXPECT_EQ(cell(11, 39), 3);

    std::vector<std::string> keep = import;
    keep.push_back("--keep-border");
    EXPECT_EQ(RunOk(keep).out.find("moved"), std::string::npos);
    EXPECT_EQ(cell(11, 39), 4);
    EXPECT_EQ(cell(11, 38), 2);
}

TEST_F(CliTest, BdcffListNamesSizesNumbersReplacementsAndProblems) {
    const fs::path file = work.Write("two.bd", kTwoCaves);
    EXPECT_EQ(RunOk({"bdcff-list", file.string(), "--difficulty", "2"}).out,
              "Caveset Two by Me, 2 caves; replacements at difficulty level 2\n"
              "Cave 1: Small, 6 x 4, diamonds 3 4 5 6 7, time 99, 1 recorded game\n"
              "  STEELWALLDESTRUCTABLE became steel wall: 1 cell.\n"
              "Cave 2: Broken, cannot be used: Line 22: unknown object 'Maze'\n");
    const std::string json = RunOk({"bdcff-list", file.string(), "--json"}).out;
    EXPECT_TRUE(IsValidUtf8(json));
    for (const char* expected :
         {"\"name\": \"Two\"", "\"difficulty\": 1", "\"width\": 6,", "\"visibleHeight\": 4,",
          "\"diamondsRequired\": [3, 4, 5, 6, 7]", "\"caveTime\": [99, 99, 99, 99, 99]",
          "\"recordings\": 1", "\"inboxes\": 1",
          "\"element\": \"STEELWALLDESTRUCTABLE\",\n          \"code\": 3,\n          "
          "\"codeName\": \"steel wall\",\n          \"count\": 1",
          "\"problem\": \"Line 22: unknown object 'Maze'\"", "\"replacements\": null"}) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected << " in\n" << json;
    }
}

TEST_F(CliTest, BdcffImportOfWhatCannotBeImportedLeavesTheRomAlone) {
    const fs::path file = work.Write("two.bd", kTwoCaves);
    const fs::path text = work.Write("notes.bd", "Just some notes\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{file.string(), "--cave", "2"}, "Line 22: unknown object 'Maze'\n"},
        {{file.string(), "--cave", "3"}, "The caveset has 2 caves; there is no cave 3.\n"},
        {{text.string(), "--cave", "1"},
         "Line 1: this is not a BDCFF caveset: it must start with [BDCFF], not with 'Just some "
         "notes'\n"},
        {{(work / "missing.bd").string(), "--cave", "1"},
         "Cannot open file " + (work / "missing.bd").string() + "\n" + std::strerror(ENOENT) +
             "\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"bdcff-import", rom.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--level", "0"});
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 1) << c.message;
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(ReadBytes(rom), demoRom) << c.message;
    }
}

// A level that does not lie wholly inside the image is neither imported nor
// exported, as a level file's is not: the message names the level and where
// it lies, and nothing is written.
TEST_F(CliTest, BdcffImportAndExportRefuseALevelOutsideTheImage) {
    const fs::path caves = work.Write("two.bd", kTwoCaves);
    const LevelTypeStr level = DemoDescription().LevelTable[0];
    const std::size_t cut = std::size_t(level.LevelOffset) + 100;
    for (const std::size_t size : {std::size_t{16}, cut}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> image(demoRom.begin(), demoRom.begin() + long(size));
        const std::string file = work.Write("cut.nes", image).string();
        const std::string out = (work / "out").string();
        const std::vector<std::string> commands[] = {
            {"bdcff-import", file, caves.string(), "--cave", "1", "--level", "0"},
            {"bdcff-import", file, caves.string(), "--cave", "1", "--level", "0", "-o", out},
            {"bdcff-import", file, (work / "missing.bd").string(), "--cave", "1", "--level", "0"},
            {"bdcff-export", file, "--level", "0", "-o", out},
            {"bdcff-export", file, "-o", out},
        };
        for (const std::vector<std::string>& args : commands) {
            SCOPED_TRACE(args.back());
            const Outcome outcome = Run(args);
            EXPECT_EQ(outcome.exitCode, 1);
            EXPECT_NE(outcome.err.find("\nLevel 0 does not lie wholly inside the ROM image: "
                                       "LevelOffset of level 0 (0x"),
                      std::string::npos)
                << outcome.err;
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(ReadBytes(file), image);
            EXPECT_FALSE(fs::exists(out));
        }
    }
}

// Names and quoted lines from files reach the terminal with their control
// characters shown and cut when long; --json gives them exactly.
TEST_F(CliTest, TextFromFilesReachesTheTerminalEscapedAndCut) {
    const std::string longName(500, 'n');
    const fs::path caves = work.Write(
        "odd.bd",
        "[BDCFF]\n[game]\nName=\x1b]0;owned\x07Set\nAuthor=A\x1b[2J\n[cave]\nName=" + longName +
            "\n[/cave]\n[cave]\nName=Bad\n[objects]\n\x1b[31mMaze=1\n"
            "[/objects]\n[/cave]\n");
    const std::string list = RunOk({"bdcff-list", caves.string()}).out;
    EXPECT_EQ(list,
              "Caveset \\x1b]0;owned\\x07Set by A\\x1b[2J, 2 caves; replacements at difficulty "
              "level 1\n"
              "Cave 1: " +
                  longName.substr(0, kShownNameLength) +
                  "..., 40 x 22, diamonds not given, time not given, 0 inboxes\n"
                  "Cave 2: Bad, cannot be used: Line 11: unknown object '\\x1b[31mMaze'\n");
    const std::string json = RunOk({"bdcff-list", caves.string(), "--json"}).out;
    for (const std::string& exact : {std::string("\"name\": \"\\u001b]0;owned\\u0007Set\""),
                                     "\"name\": \"" + longName + "\""}) {
        EXPECT_NE(json.find(exact), std::string::npos) << exact << " in\n" << json;
    }

    // A moves file's fault quotes an escape sequence, or a megabyte of
    // digits.
    const struct {
        std::string moves;
        std::string quoted;
    } faults[] = {
        {"r2 \x1b[2J", ": \"\\x1b\" is not a move: "},
        {"r" + std::string(1000000, '7'), " moves at \"r7777"},
    };
    for (const auto& c : faults) {
        const Outcome play = Run({"play", rom.string(), "--level", "0", "--moves-file",
                                  work.Write("moves", c.moves).string()});
        EXPECT_EQ(play.exitCode, 2);
        EXPECT_LT(play.err.size(), kShownMessageLength + 10);
        EXPECT_NE(play.err.find(c.quoted), std::string::npos) << play.err;
        EXPECT_EQ(play.err.find('\x1b'), std::string::npos);
    }

    // A level's name from the description.
    std::string description = demo::MakeDemoDescription();
    const std::size_t name = description.find("World 1-3");
    ASSERT_NE(name, std::string::npos);
    description.insert(name + 5, "\x1b[2J");
    std::vector<std::uint8_t> timeless = demoRom;
    timeless[std::size_t(DemoDescription().LevelTable[2].LevelTimeOffset)] = 0;
    const Outcome check = Run({"check", work.Write("timeless.nes", timeless).string(), "--data",
                               work.Write("odd.ini", description).string()});
    EXPECT_EQ(check.exitCode, 1) << check.err;
    EXPECT_EQ(check.out, "Level 2 (World\\x1b[2J 1-3): Loop 1 has a time of 0.\n");
}

}  // namespace
}  // namespace korvex::clitest
