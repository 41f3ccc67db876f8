// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli as a user runs it: help, usage, reports on an image, the
// settings it reads and where it finds them.
#include "CliFixture.h"

namespace korvex::clitest {
namespace {

TEST_F(CliTest, HelpGoesToStdoutWithExitZero) {
    const Outcome general = RunOk({"--help"});
    EXPECT_NE(general.out.find("Usage: korvex-cli COMMAND"), std::string::npos);
    for (const std::string& command : kCommandNames) {
        EXPECT_NE(general.out.find("  " + command + " "), std::string::npos) << command;
        const Outcome own = RunOk({command, "--help"});
        EXPECT_EQ(own.out.rfind("Usage: korvex-cli " + command + " ", 0), 0u) << own.out;
    }
    EXPECT_NE(RunOk({"info", "--help"}).out.find("descriptionFits"), std::string::npos)
        << "the JSON keys are documented";
}

TEST_F(CliTest, WrongCommandLinesExitWithTwoAndAHint) {
    const std::string out = (work / "out").string();
    const std::string r = rom.string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "No command given"},
        {{"frobnicate"}, "Unknown command frobnicate"},
        {{"export", r, "--level", "24", "-o", out}, "Bad level number '24'"},
        {{"export", r, "--level", "x", "-o", out}, "Bad level number 'x'"},
        {{"export", r, "--level", "-1", "-o", out}, "Bad level number '-1'"},
        {{"export", r, "--level=3x", "-o", out}, "Bad level number '3x'"},
        {{"export", r, "-o", out}, "Missing option --level"},
        {{"export", r, "--level", "3"}, "Missing option -o"},
        {{"info", r, "--bogus"}, "Unknown option --bogus"},
        {{"info"}, "Too few arguments"},
        {{"info", r, r}, "Unexpected argument"},
        {{"make-demo", "-o"}, "Option -o needs a value"},
        {{"render", r, "--level", "0", "--frame", "4", "-o", out}, "Bad frame number '4'"},
        {{"render", r, "--title-logo", "--world-map", "-o", out}, "only one of"},
        {{"render", r, "-o", out}, "Give one of"},
        {{"render", r, "--world-map", "--gridlines", "-o", out}, "--gridlines"},
        {{"bdcff-import", r, r, "--level", "0"}, "Missing option --cave"},
        {{"bdcff-import", r, r, "--cave", "0", "--level", "0"}, "Bad cave number '0'"},
        {{"bdcff-list", r, "--difficulty", "6"}, "Bad difficulty level '6'"},
        {{"bdcff-export", r}, "Missing option -o"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        const std::string line = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(outcome.exitCode, 2) << line << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("--help"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(out)) << line;
    }
}

// The first line names the file as scripts know it; the second says why.
TEST_F(CliTest, UnreadableInputsFailWithExitOneAndTheFileNamed) {
    const std::string missing = (work / "missing").string();
    const std::string tooLong = (work / std::string(NAME_MAX + 1, 'n')).string();
    const std::string r = rom.string();
    const std::string out = (work / "out").string();
    const struct {
        std::vector<std::string> args;
        std::string file;
        int reason;
    } cases[] = {
        {{"info", missing}, missing, ENOENT},
        {{"export", missing, "--level", "0", "-o", out}, missing, ENOENT},
        {{"render", r, "--level", "0", "--data", missing, "-o", out}, missing, ENOENT},
        {{"render", r, "--title-logo", "--palette", missing, "-o", out}, missing, ENOENT},
        {{"dump-description", missing, "--json"}, missing, ENOENT},
        {{"ips", r, missing, "-o", out}, missing, ENOENT},
        {{"apply-ips", r, missing, "-o", out}, missing, ENOENT},
        {{"info", tooLong}, tooLong, ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.exitCode, 1) << c.args[0];
        EXPECT_EQ(outcome.err, "Cannot open file " + c.file + "\n" + std::strerror(c.reason) + "\n")
            << c.args[0];
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(out)) << c.args[0];
    }
}

TEST_F(CliTest, OutputsThatCannotBeCreatedFailWithExitOne) {
    // Permissions do not stop root, so the output's folder is a plain file.
    const fs::path blocker = work.Write("blocker", "x");
    const std::string target = (blocker / "out").string();
    const std::string r = rom.string();
    const std::vector<std::string> cases[] = {
        {"make-demo", "-o", target},           {"export", r, "--level", "0", "-o", target},
        {"describe", r, "-o", target},         {"render", r, "--level", "0", "-o", target},
        {"render", r, "--all-levels", target}, {"ips", r, r, "-o", target},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 1) << args[0];
        EXPECT_EQ(outcome.err.rfind("Cannot create", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(target), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(ReadText(blocker), "x");

    // Why, in the system's words, on a second line.
    const std::string tooLong = (work / std::string(NAME_MAX + 1, 'n')).string();
    const std::pair<std::string, int> reasons[] = {
        {target, ENOTDIR}, {"/dev/full", ENOSPC}, {tooLong, ENAMETOOLONG}};
    for (const auto& [file, reason] : reasons) {
        const Outcome outcome = Run({"make-demo", "-o", file});
        EXPECT_EQ(outcome.exitCode, 1) << file;
        EXPECT_EQ(outcome.err, "Cannot create file " + file + "\n" + std::strerror(reason) + "\n");
    }
}

TEST_F(CliTest, InfoReportsTheHeaderCrcsAndWhetherTheDescriptionFits) {
    const std::span<const std::uint8_t> bytes(demoRom);
    const std::string prg = Hex8(Crc32(bytes.subspan(16, 0x8000)));
    const std::string chr = Hex8(Crc32(bytes.subspan(0x8010, 0x8000)));
    const std::string json = RunOk({"info", rom.string(), "--json"}).out;
    for (const std::string& expected :
         {std::string("\"fileSize\": 65552"), std::string("\"iNesHeader\": true"),
          std::string("\"prgBanks\": 2"), std::string("\"chrBanks\": 4"),
          std::string("\"mapper\": 1,"), std::string("\"mirroring\": \"horizontal\""),
          "\"prgCrc32\": \"" + prg + "\"", "\"chrCrc32\": \"" + chr + "\"",
          std::string("\"release\": \"Korvex demo ROM\""),
          "\"description\": \"" + (program / "Data" / "demo.ini").string() + "\"",
          std::string("\"descriptionFits\": true"), std::string("\"misfits\": []")}) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected << " in\n" << json;
    }
    const std::string text = RunOk({"info", rom.string()}).out;
    EXPECT_NE(text.find("CRC32 " + prg), std::string::npos) << text;
    EXPECT_NE(text.find("mapper 1"), std::string::npos) << text;

    // Mapper 36 takes its high nibble from flags 7.
    std::vector<std::uint8_t> mapper36 = demoRom;
    mapper36[6] = 0x41;
    mapper36[7] = 0x20;
    const std::string other = RunOk({"info", work.Write("m.nes", mapper36).string(), "--json"}).out;
    EXPECT_NE(other.find("\"mapper\": 36,"), std::string::npos) << other;
    EXPECT_NE(other.find("\"mirroring\": \"vertical\""), std::string::npos) << other;

    const std::vector<std::uint8_t> headerless(demoRom.begin() + 16, demoRom.end());
    const std::string raw = RunOk({"info", work.Write("raw", headerless).string(), "--json"}).out;
    for (const char* expected :
         {"\"iNesHeader\": false", "\"mapper\": null", "\"prgCrc32\": null"}) {
        EXPECT_NE(raw.find(expected), std::string::npos) << expected << " in\n" << raw;
    }

    // Cut short, the image no longer holds what the description points at.
    const std::vector<std::uint8_t> cut(demoRom.begin(), demoRom.begin() + 0x8010);
    const fs::path cutFile = work.Write("cut.nes", cut);
    const std::vector<std::string> misfits = DescriptionMisfits(DemoDescription(), cut.size());
    ASSERT_FALSE(misfits.empty());
    const std::string cutJson = RunOk({"info", cutFile.string(), "--json"}).out;
    EXPECT_NE(cutJson.find("\"descriptionFits\": false"), std::string::npos) << cutJson;
    const std::string cutText = RunOk({"info", cutFile.string()}).out;
    for (const std::string& misfit : misfits) {
        EXPECT_NE(cutJson.find("\"" + misfit + "\""), std::string::npos) << misfit;
        EXPECT_NE(cutText.find(misfit), std::string::npos) << misfit;
    }
}

TEST_F(CliTest, DescribeReproducesTheDemoDescriptionAndKeepsExistingFiles) {
    const fs::path made = work / "made.ini";
    RunOk({"describe", rom.string(), "-o", made.string()});
    GameDataDescription description;
    ReadGameDataDescription(made, description);
    EXPECT_EQ(description, DemoDescription());

    const fs::path existing = work.Write("existing.ini", "keep");
    const Outcome refused = Run({"describe", rom.string(), "-o", existing.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("already exists"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadText(existing), "keep");

    RunOk({"describe", rom.string(), "-o", existing.string(), "--force"});
    EXPECT_EQ(ReadText(existing), ReadText(made));
}

TEST_F(CliTest, DumpDescriptionOfAnEmptyFileGivesTheStartingValues) {
    std::string expected = R"({
  "GameData": {
    "TSAData": 29600,
    "PalData": 15410,
    "BlockPalAtt": 29776,
    "FirstAniTile": 32784,
    "SecondAniTile": 36880,
    "ThirdAniTile": 40976,
    "FourthAniTile": 45072,
    "RockfordPalette": 10099,
    "StartingLives": 23376,
    "Password2": 10553,
    "Password3": 10561,
    "Password4": 10569,
    "Password5": 10577,
    "Password6": 10585
  },
  "WorldMap": {
    "WorldMapStart": 30602,
    "WorldMapPalette": 10204,
    "WorldMapAttributes": 31562,
    "WorldMapPatternTable": 57360
  },
  "TitleLogo": {
    "TitleLogoLoc": 29792,
    "TitleLogoAtt": 30025,
    "TitleLogoPal": 23282,
    "TitleLogoPat": 53264
  },
  "TileEditor": {
    "StartOffset": 32784,
    "EndOffset": 61440
  },
  "Levels": [)";
    for (int level = 0; level < kLevelCount; ++level) {
        expected += level == 0 ? "\n" : ",\n";
        expected += R"(    {
      "LevelName": "",
      "LevelOffset": 0,
      "LevelCrystalOffset": 0,
      "LevelTimeOffset": 0,
      "LevelStartYOffset": 0,
      "LevelStartXOffset": 0,
      "LevelTileSet": 0,
      "LevelScrollDataOffset": 0
    })";
    }
    expected += "\n  ],\n  \"WorldPalette\": [";
    for (int tileSet = 0; tileSet < kTileSetCount; ++tileSet) {
        expected += tileSet == 0 ? "\n" : ",\n";
        expected += "    [0, 0, 0, 0, 0, 0, 0, 0]";
    }
    expected += "\n  ],\n  \"WorldBlocks\": [";
    for (int tileSet = 0; tileSet < kTileSetCount; ++tileSet) {
        expected += tileSet == 0 ? "\n" : ",\n";
        expected += "    [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
    }
    expected += "\n  ]\n}\n";

    EXPECT_EQ(RunOk({"dump-description", work.Write("empty.ini", "").string(), "--json"}).out,
              expected);
}

TEST_F(CliTest, DumpDescriptionCarriesEveryValueAndEscapesNames) {
    const fs::path file =
        work.Write("odd.ini",
                   "[GameData]\r\nTSAData=$1234\r\nPassword6=0x10\r\n"
                   "[TileEditor]\r\nEndOffset=77\r\n"
                   "[LevelData0]\r\nLevelName=Say \"hi\" \\ tab\there\x01 \xC3\xA9\r\n"
                   "LevelOffset=0x100\r\n"
                   "[LevelData23]\r\nLevelTileSet=5\r\nLevelScrollDataOffset=9\r\n"
                   "[WorldPalette3]\r\nPal7=47\r\n"
                   "[WorldBlocks5]\r\nBlock15=300\r\n");
    const std::string json = RunOk({"dump-description", file.string(), "--json"}).out;
    for (const char* expected : {
             "\"TSAData\": 4660,",
             "\"Password6\": 16\n",
             "\"EndOffset\": 77\n",
             "\"LevelName\": \"Say \\\"hi\\\" \\\\ tab\\u0009here\\u0001 \xC3\xA9\",\n"
             "      \"LevelOffset\": 256,",
             "\"LevelTileSet\": 5,\n      \"LevelScrollDataOffset\": 9\n    }\n  ]",
             "    [0, 0, 0, 0, 0, 0, 0, 47]",
             // A world table value keeps its low 8 bits: 300 is 44.
             "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 44]\n  ]\n}",
         }) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected << " in\n" << json;
    }
    const std::string listing = RunOk({"dump-description", file.string()}).out;
    EXPECT_NE(listing.find("TSAData=0x1234\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Block15=44\n"), std::string::npos) << listing;
}

TEST_F(CliTest, SettingsChooseTheDescriptionPaletteAndGridlineColour) {
    BoulderDashData plain = EditorData(program.path(), rom);
    const Bitmap32 plainLevel = EditorLevel(plain, 0, 0, true);

    // A second description whose first level is the demo's tenth.
    GameDataDescription moved = DemoDescription();
    moved.LevelTable[0] = moved.LevelTable[9];
    program.Write("Data/moved.ini", DescriptionText(moved, "Level 9 first"));
    program.Write("Data/list.dat", "demo.ini:Korvex demo ROM\nmoved.ini:Moved\n");
    program.Write("options.ini",
                  "[Options]\r\nDataFile=1\r\nPaletteFile=1\r\nGridlineColour=11\r\n");

    BoulderDashData chosen = EditorData(program.path(), rom);
    const Bitmap32 chosenLevel = EditorLevel(chosen, 0, 0, true);
    ASSERT_FALSE(SamePicture(chosenLevel, plainLevel));
    const fs::path png = work / "chosen.png";
    RunOk({"render", rom.string(), "--level", "0", "--gridlines", "-o", png.string()});
    EXPECT_TRUE(SamePicture(ReadPng(png), chosenLevel));
    EXPECT_NE(
        RunOk({"info", rom.string()}).out.find(fs::path(program / "Data" / "moved.ini").string()),
        std::string::npos);

    // A command that draws nothing needs no palette catalogue.
    fs::remove(program / "Palettes" / "pal.dat");
    RunOk({"check", rom.string()});
    EXPECT_EQ(Run({"render", rom.string(), "--level", "0", "-o", png.string()}).exitCode, 1);

    // Files named on the command line win, and need no catalogue; the
    // gridline colour still comes from options.ini.
    fs::remove(program / "Data" / "list.dat");
    EXPECT_EQ(Run({"info", rom.string()}).exitCode, 1);
    chosen.Settings.DataFilePath = program / "Data" / "demo.ini";
    chosen.Settings.PaletteFilePath = program / "Palettes" / "ntsc.pal";
    chosen.OpenRom(rom);
    chosen.LoadNesPalette();
    const fs::path named = work / "named.png";
    RunOk({"render", rom.string(), "--level", "0", "--gridlines", "-o", named.string(), "--data",
           chosen.Settings.DataFilePath.string(), "--palette",
           chosen.Settings.PaletteFilePath.string()});
    EXPECT_TRUE(SamePicture(ReadPng(named), EditorLevel(chosen, 0, 0, true)));
}

// Whatever a command writes on standard output must arrive: a full disk or
// a closed stream fails the command, with the reason on stderr.
TEST_F(CliTest, EveryCommandChecksItsStandardOutput) {
    const std::string r = rom.string();
    const std::string ini = work.Write("demo.ini", demo::MakeDemoDescription()).string();
    const std::vector<std::string> commands[] = {
        {"--help"},
        {"--version"},
        {"info", "--help"},
        {"info", r},
        {"info", r, "--json"},
        {"check", r},
        {"check", r, "--json"},
        {"play", r, "--level", "0"},
        {"dump-description", ini},
        {"dump-description", ini, "--json"},
        {"export", r, "--level", "0", "-o", "-"},
    };
    for (const Stdout where : {Stdout::FullDevice, Stdout::Closed}) {
        for (const std::vector<std::string>& args : commands) {
            SCOPED_TRACE((where == Stdout::Closed ? "closed: " : "full: ") + args[0] + " " +
                         (args.size() > 1 ? args.back() : ""));
            const Outcome outcome = Run(args, {}, where);
            // An answer in the exit status that did not reach its reader is
            // trouble.
            const bool answers = args[0] == "check" || args[0] == "play";
            EXPECT_EQ(outcome.exitCode, answers ? 2 : 1);
            EXPECT_TRUE(outcome.err.ends_with("Cannot write to standard output\n")) << outcome.err;
        }
    }
}

// Both programs in the usual form; the editor answers before it needs a
// display, and leaves Qt's own options to Qt.
TEST_F(CliTest, HelpAndVersionOfBothProgramsInTheUsualForm) {
    const std::string version = kProgramVersion;
    const std::vector<std::string> noDisplay = {
        "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    struct Answer {
        fs::path program;
        std::vector<std::string> args;
        std::string out;  // the output's first line
        // Further texts the output holds: the licence, and the Qt version
        // for the editor alone.
        std::vector<std::string> holds;
    };
    const std::string licence = "License GPLv3+: GNU GPL version 3 or later";
    std::vector<Answer> answers = {
        {Executable(), {"--version"}, "korvex-cli " + version, {licence, "uses no Qt"}},
        {Executable(), {"--help"}, "Usage: korvex-cli COMMAND [options]", {"--version"}},
    };
#ifdef KORVEX_EDITOR  // built with the editor
    const fs::path editor = KORVEX_EDITOR;
    answers.insert(answers.end(),
                   {
                       {editor, {"--version"}, "korvex " + version,
                        {licence, "Built with Qt " KORVEX_QT_VERSION, "LGPL-3.0"}},
                       {editor, {"--help"}, "Usage: korvex [OPTION]... [FILE]", {"--version"}},
                       {editor, {"-h"}, "Usage: korvex [OPTION]... [FILE]", {"--version"}},
                       {editor, {"some.nes", "--version"}, "korvex " + version, {licence}},
                   });
#endif
    for (const auto& answer : answers) {
        const std::string line = answer.program.filename().string() + " " + answer.args[0];
        const Outcome outcome = RunProgram(answer.program, answer.args, noDisplay);
        EXPECT_EQ(outcome.exitCode, 0) << line << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "") << line;
        EXPECT_EQ(outcome.out.rfind(answer.out + "\n", 0), 0u) << line << ":\n" << outcome.out;
        for (const std::string& part : answer.holds) {
            EXPECT_NE(outcome.out.find(part), std::string::npos) << line << ": " << part;
        }
        if (answer.program == Executable()) {
            EXPECT_EQ(outcome.out.find("Qt "), std::string::npos) << line;
        }
    }

#ifdef KORVEX_EDITOR
    const std::vector<std::string> offscreen = {"env", "QT_QPA_PLATFORM=offscreen"};
    const Outcome unknown = RunProgram(editor, {"-platform", "offscreen", "--bogus"}, offscreen);
    EXPECT_EQ(unknown.exitCode, 2);
    // Qt may have its own remarks on stderr before it.
    EXPECT_TRUE(unknown.err.ends_with(
        "korvex: unrecognized option '--bogus'\nTry 'korvex --help' for more information.\n"))
        << unknown.err;
    const Outcome two = RunProgram(editor, {"a.nes", "b.nes"}, offscreen);
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_NE(two.err.find("only one file"), std::string::npos) << two.err;
#endif
}

// Installed where the user may not write, the program reads the settings,
// catalogue and files of the user's folder first, as the editor does. Root
// may write anywhere, so as root the program runs as another user.
TEST_F(CliTest, AProgramFolderTheUserMayNotWriteLeavesTheSettingsToTheUsersFolder) {
    TempFolder config;
    const fs::path user = config / "korvex";
    config.Write("korvex/Data/list.dat", "mine.ini:Mine\r\ndemo.ini:Installed\r\n");
    config.Write("korvex/Data/mine.ini", demo::MakeDemoDescription());
    std::vector<std::string> prefix;
    if (::geteuid() == 0) {
        prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        for (const fs::path& folder :
             {program.path(), work.path(), streams.path(), config.path()}) {
            testing::LetOthersIn(folder);
        }
    } else {
        fs::permissions(program.path(), fs::perms(0555));
    }
    prefix.insert(prefix.end(), {"env", "XDG_CONFIG_HOME=" + config.path().string()});

    const struct {
        int dataFile;
        fs::path description;
    } cases[] = {
        {0, user / "Data" / "mine.ini"},
        // Named by the user's catalogue, found only in the installed folder.
        {1, program / "Data" / "demo.ini"},
    };
    for (const auto& c : cases) {
        config.Write("korvex/options.ini",
                     "[Options]\r\nDataFile=" + std::to_string(c.dataFile) + "\r\n");
        const Outcome outcome = Run({"info", rom.string(), "--json"}, prefix);
        if (outcome.exitCode == 127 || outcome.err.find("setpriv") != std::string::npos) {
            GTEST_SKIP() << "setpriv cannot run the program as another user here: " << outcome.err;
        }
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("\"description\": \"" + c.description.string() + "\""),
                  std::string::npos)
            << outcome.out;
    }
    fs::permissions(program.path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_FALSE(fs::exists(program / "options.ini"));
}

// Names from Windows files and paths of any bytes: the JSON is always UTF-8.
TEST_F(CliTest, JsonIsValidUtf8WhateverTheFilesHold) {
    const fs::path description = work.Write("cafe.ini", "[LevelData0]\r\nLevelName=Caf\xE9\r\n");
    const std::string names = RunOk({"dump-description", description.string(), "--json"}).out;
    EXPECT_TRUE(IsValidUtf8(names));
    EXPECT_NE(names.find("\"LevelName\": \"Caf\xC3\xA9\""), std::string::npos) << names;

    const fs::path odd = work.Write("rom\xFF.nes", demoRom);
    const std::string info = RunOk({"info", odd.string(), "--json"}).out;
    EXPECT_TRUE(IsValidUtf8(info));
    EXPECT_NE(info.find("rom\\udcff.nes"), std::string::npos) << info;
}

}  // namespace
}  // namespace korvex::clitest
