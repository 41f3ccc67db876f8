// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every fuzz target, made from the demo ROM and
// its description (never a real ROM image): korvex_make_fuzz_seeds FOLDER
// gives FOLDER/<target>/<seed> for the folders kept in fuzz/corpus.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/DemoRom.h"
#include "exchange/BdcffExport.h"
#include "exchange/BdcffReader.h"
#include "exchange/IpsPatch.h"
#include "exchange/LevelFile.h"
#include "model/BoulderDashData.h"
#include "model/FileAccess.h"
#include "model/IniFile.h"
#include "model/LevelCells.h"
#include "model/RomIdentity.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A byte, then a part with its 16-bit length in front, then the rest.
Bytes Join(std::initializer_list<std::uint8_t> head, const Bytes& part, const Bytes& rest) {
    Bytes input(head);
    input.push_back(static_cast<std::uint8_t>(part.size() & 0xFF));
    input.push_back(static_cast<std::uint8_t>(part.size() >> 8));
    input.insert(input.end(), part.begin(), part.end());
    input.insert(input.end(), rest.begin(), rest.end());
    return input;
}

void Write(const fs::path& folder, const std::string& target, const std::string& name,
           const Bytes& bytes) {
    fs::create_directories(folder / target);
    korvex::ReplaceFileContents(folder / target / name, bytes);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string description = korvex::demo::MakeDemoDescription();
    const Bytes rom = korvex::demo::MakeDemoRom();
    korvex::BoulderDashData game(".");
    korvex::ReadGameDataDescription(korvex::IniFile::Parse(description), game.Description);
    game.RomImage.Replace(korvex::RomBytes(rom));

    Write(folder, "FuzzIni", "demo.ini", BytesOf(description));
    Write(folder, "FuzzIni", "options.ini",
          BytesOf("[Options]\r\nPaletteFile=1\r\nDataFile=$0\r\nGridlineColour=0x0B\r\n"
                  "EnableAni=2\r\n\r\n[General]\r\nLastROMLoaded=/roms/bd.nes\r\n"
                  "[RecentROMs]\r\nFile1=/roms/bd.nes\r\n"));
    Write(folder, "FuzzIni", "list.dat",
          BytesOf("\xEF\xBB\xBF"
                  "demo.ini:Korvex demo ROM\r\nusa.ini:Boulder Dash (USA): one\r\n"
                  "\r\nCaf\xE9.ini\r\n"));

    Write(folder, "FuzzOpenAndDraw", "demo", Join({0, 7}, BytesOf(description), rom));
    Write(
        folder, "FuzzOpenAndDraw", "short",
        Join({5, 200}, BytesOf("[GameData]\r\nTSAData=-5\r\n[LevelData5]\r\nLevelTileSet=200\r\n"),
             Bytes(rom.begin(), rom.begin() + 1024)));

    const Bytes level0 = korvex::WriteLevelFile(game, 0);
    Bytes revision3{0};
    revision3.insert(revision3.end(), level0.begin(), level0.end());
    Write(folder, "FuzzLevelFile", "revision3", revision3);
    Write(folder, "FuzzLevelFile", "revision1", Bytes(1 + 445, 3));
    Write(folder, "FuzzLevelFile", "revision2", Bytes(1 + 454, 7));

    const auto palettes = korvex::demo::MakeShippedPalettes();
    Write(folder, "FuzzPalette", "ntsc.pal",
          Bytes(palettes[0].bytes.begin(), palettes[0].bytes.end()));

    const Bytes small(rom.begin(), rom.begin() + 512);
    Bytes changed = small;
    changed[100] ^= 0xFF;
    changed.insert(changed.end(), 40, 0x55);  // a run
    Write(folder, "FuzzIps", "patch", Join({}, small, korvex::MakeIpsPatch(small, changed)));

    Write(folder, "FuzzDescribe", "demo-image", rom);

    Write(folder, "FuzzCellBlock", "block", BytesOf("\x02\x03Korvex cells 3x2\n5 6 7\n9 A B\n"));
    Write(folder, "FuzzCellBlock", "crlf", BytesOf("\xFF\x26Korvex cells 2x1\r\n\t3  E\r\n\r\n"));

    // Level 2 of the demo with its start cell, under the demo's description
    // and under one that moves its crystals and time.
    const korvex::LevelTypeStr& level2 = game.Description.LevelTable[2];
    korvex::LevelCells grid;
    grid.Unpack(game.RomImage, level2.LevelOffset);
    Bytes cells;
    for (int r = 0; r < korvex::LevelCells::kRows; ++r) {
        for (int c = 0; c < korvex::LevelCells::kColumns; ++c) {
            cells.push_back(grid.Get(r, c));
        }
    }
    const std::uint8_t x = game.RomImage.Read(level2.LevelStartXOffset);
    const std::uint8_t y = game.RomImage.Read(level2.LevelStartYOffset);
    Write(folder, "FuzzCaveChecks", "demo-level", Join({2, x, 0, y, 0}, {}, cells));
    Write(folder, "FuzzCaveChecks", "moved-header",
          Join({2, 0xFF, 0x7F, 1, 0},
               BytesOf("[LevelData2]\r\nLevelCrystalOffset=-3\r\nLevelTimeOffset=$10010\r\n"
                       "LevelTileSet=9\r\n[WorldBlocks0]\r\nBlock4=200\r\n"),
               cells));

    Write(folder, "FuzzJson", "names",
          Join({}, BytesOf("LevelName"),
               BytesOf("Caf\xE9 \"Say\" \\ \x01\x7F rom\xFF.nes \xC3\xA9")));

    Write(folder, "FuzzCatalogueLookup", "list.dat",
          BytesOf("demo.ini:Demo\r\nDEMO.INI\r\nsub/nested.INI:Nested\r\nmine.ini\r\n"
                  "vivid.pal:Vivid\r\n../Palettes/NTSC.PAL\r\nmissing.ini\r\n.\r\n"));

    Write(folder, "FuzzDialogLogic", "scroll", Bytes{10, 0, 20, 0, '0', '0', '2', '0'});
    Write(folder, "FuzzDialogLogic", "bad-hex", Bytes{0xFF, 0xFF, 5, 1, '1', '2', 'G', '4'});
    Write(folder, "FuzzDialogLogic", "password",
          Bytes{40, 1, 30, 0, '1', '2', '3', '4', '5', '6', '7'});

    // The demo's first cave: start cell, crystals, time, amoeba and magic
    // wall times, seed, the packed cells, then moves.
    const korvex::LevelTypeStr& first = game.Description.LevelTable[0];
    const auto packed = rom.begin() + first.LevelOffset;
    Write(folder, "FuzzPlay", "demo-cave",
          Join({game.RomImage.Read(first.LevelStartYOffset),
                game.RomImage.Read(first.LevelStartXOffset), 5, 20, 3, 4, 7},
               Bytes(packed, packed + korvex::kLevelBytes),
               BytesOf("r7 d2 .3 u L2 R ; a remark\nl5D")));

    // Cavesets: the level, the difficulty level, the question at which the
    // reading is stopped, then the file. The demo's first level as Korvex
    // writes it; a cave drawn by objects on the first game's random fill,
    // with an intermission; a small map-coded cave with codes of its own and
    // a visible area; as many caves as a caveset holds, with names as long
    // as it takes.
    const int firstLevel[] = {0};
    Bytes exported{0, 0, 255};
    const std::string text = korvex::ExportBdcffCaveset(game, firstLevel).Text;
    exported.insert(exported.end(), text.begin(), text.end());
    Write(folder, "FuzzBdcff", "demo-level", exported);
    Bytes objects{3, 1, 1};
    const Bytes objectsText = BytesOf(
        "[BDCFF]\nVersion=0.5\n[game]\nName=Seeds\n[cave]\nName=Objects\n"
        "DiamondsRequired=12 13 14 15 16\nCaveTime=150 140 130 120 110\nRandSeed=10 11 12 13 14\n"
        "RandomFill=BOULDER 50 DIAMOND 9 FIREFLYl 2 STEELWALLDESTRUCTABLE 1\n[objects]\n"
        "Line=1 7 30 9 WALL\nRectangle=2 2 8 6 MAGICWALL\nFillRect=10 10 14 14 WALL SPACE\n"
        "Raster=-2 3 6 3 4 5 DIAMOND\nAdd=1 0 BOULDER DIRT2\nCopyPaste=1 1 5 5 30 12 mirror flip\n"
        "<Level=2,3>\nRandomFillC64=20 2 25 6 1 2 3 4 -1 SPACE BUTTERFLYd 40 SPACE\n</Level>\n"
        "Point=3 2 INBOX\nPoint=38 16 OUTBOX\n[/objects]\n[/cave]\n[cave]\nName=Intermission\n"
        "Intermission=true\nSize=20 12\nInitialFill=SPACE\n[objects]\nPoint=2 2 INBOX\n"
        "[/objects]\n[demo]\nr7 d2 .30 u L\n[/demo]\n[/cave]\n[/game]\n[/BDCFF]\n");
    objects.insert(objects.end(), objectsText.begin(), objectsText.end());
    Write(folder, "FuzzBdcff", "objects", objects);
    Bytes map{23, 4, 0};
    const Bytes mapText = BytesOf(
        "[BDCFF]\n[mapcodes]\nLength=2\n.a=SPACE\nXx=STEELWALL\nPP=INBOX\n**=SLIME\n"
        "[/mapcodes]\n[game]\n[cave]\nName=Map\nSize=6 4 0 0 4 3\nDiamondsRequired=0\n[map]\n"
        "XxXxXxXxXxXx\nXxPP.a**.aXx\nXx.a.a.a.aXx\nXxXxXxXxXxXx\n[/map]\n[/cave]\n[/game]\n"
        "[/BDCFF]\n");
    map.insert(map.end(), mapText.begin(), mapText.end());
    Write(folder, "FuzzBdcff", "map", map);
    const std::string name(korvex::kBdcffNameLimit, 'n');
    std::string caves = "[BDCFF]\n[game]\nName=" + name + "\nAuthor=" + name + "\n";
    for (std::size_t i = 0; i < korvex::kBdcffCaveLimit; ++i) {
        caves += i == 0 ? "[cave]\nName=" + name + "\n" : "[cave]\n";
    }
    Write(folder, "FuzzBdcff", "at-the-caps", Join({5, 2, 7}, {}, BytesOf(caves)));

    Write(folder, "FuzzSettings", "options.ini",
          BytesOf("[Options]\r\nPaletteFile=1\r\nDataFile=0\r\nGridlineColour=4\r\n"
                  "TimeFrameAnimation=100\r\nEnableGridlines=1\r\nEnableAni=0\r\n"
                  "EmulatorCommand=\"/usr/games/fceux\" %f\r\n[General]\r\n"
                  "LastROMLoaded=/roms/bd.nes\r\n[RecentROMs]\r\nFile1=/roms/bd.nes\r\n"
                  "File2=/roms/Caf\xE9.nes\r\n[Releases]\r\nUSA=62DFC064\r\n"
                  "[MainWindow]\r\nZoom=3\r\nWidth=900\r\nHeight=700\r\nMaximized=0\r\n"
                  "[Custom]\r\nKept=yes\r\n"));

    // The release identification: which region to change and where in it,
    // the description, the options.ini with the learned fingerprints, the
    // image. The demo with its own description; the demo with a level's time
    // changed, and its fingerprint learned as a release's.
    Write(folder, "FuzzRomIdentity", "demo", Join({3, 9}, BytesOf(description), Join({}, {}, rom)));
    char learned[64];
    std::snprintf(learned, sizeof learned, "[Releases]\r\nEurope=%08X\r\n",
                  static_cast<unsigned>(korvex::UneditedCrc32(game.RomImage, game.Description)));
    Bytes edited = rom;
    edited[std::size_t(first.LevelTimeOffset)] ^= 1;
    Write(folder, "FuzzRomIdentity", "learned",
          Join({40, 200}, BytesOf(description), Join({}, BytesOf(learned), edited)));

    // Command lines, their words parted by NUL bytes.
    const auto words = [](std::initializer_list<std::string_view> list) {
        Bytes bytes;
        for (const std::string_view word : list) {
            bytes.insert(bytes.end(), word.begin(), word.end());
            bytes.push_back(0);
        }
        bytes.pop_back();
        return bytes;
    };
    Write(folder, "FuzzCommandLine", "render",
          words({"render", "game.nes", "--level=3", "--frame", "2", "--gridlines", "-o", "-"}));
    Write(folder, "FuzzCommandLine", "play",
          words({"play", "game.nes", "--level", "-1", "--moves", "r7 d2", "--", "--json"}));
    Write(
        folder, "FuzzCommandLine", "bdcff-import",
        words({"bdcff-import", "a.nes", "b.bd", "--cave=2", "--level", "5", "--difficulty", "9"}));
    Write(folder, "FuzzCommandLine", "help", words({"--help"}));
    Write(folder, "FuzzCommandLine", "unknown", words({"frobnicate", "--level"}));
    return 0;
}
