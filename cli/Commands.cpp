// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "cli/RomSession.h"
#include "model/FileAccess.h"
#include "model/GameDataDescription.h"
#include "model/TextEncoding.h"

namespace korvex::cli {

namespace {

constexpr KnownOption kData{"--data", true};
constexpr KnownOption kPalette{"--palette", true};
constexpr KnownOption kOutput{"-o", true};
constexpr KnownOption kLevel{"--level", true};

constexpr std::string_view kFileOptionsHelp =
    "  --data FILE      the description file to use instead of the one the\n"
    "                   settings select\n"
    "  --palette FILE   the NES palette file to use instead of the one the\n"
    "                   settings select\n";

const std::array kCommands = {
    Command{
        "info",
        "Show what an image is and whether the description fits it",
        "Usage: korvex-cli info ROM [--json] [--data FILE]\n"
        "\n"
        "Shows the file size, the iNES header (PRG and CHR banks, mapper, flags),\n"
        "the CRC32 of PRG and CHR ROM, the release they identify, the description\n"
        "used and every entry of it that does not fit the image.\n"
        "\n"
        "Options:\n"
        "  --json           one JSON object instead, with these keys:\n"
        "                     file: the ROM's path; fileSize: bytes;\n"
        "                     iNesHeader: true when the file starts with one;\n"
        "                     prgBanks (16 KiB), chrBanks (8 KiB), mapper,\n"
        "                     flags6, flags7: numbers from the header;\n"
        "                     mirroring: \"horizontal\", \"vertical\" or \"four-screen\";\n"
        "                     battery, trainer: true or false;\n"
        "                     prgSize, chrSize: bytes of each present in the file;\n"
        "                     prgCrc32, chrCrc32: 8 upper-case hex digits;\n"
        "                     release: \"Japan\", \"USA\", \"Europe\",\n"
        "                       \"Korvex demo ROM\" or \"unknown\";\n"
        "                     description: the description file's path;\n"
        "                     descriptionFits: true when every entry fits;\n"
        "                     misfits: one sentence per entry that does not fit.\n"
        "                   Without an iNES header every header key, prgCrc32\n"
        "                   and chrCrc32 are null.\n",
        {{"--json", false}, kData, kPalette},
        1,
        1,
        RunInfo,
    },
    Command{
        "describe",
        "Write a description made from an image's own tables",
        "Usage: korvex-cli describe ROM -o FILE.ini [--force]\n"
        "\n"
        "Writes the game data description of the image made from its own tables\n"
        "(cave layout records, cave headers, scroll data, TSA and palette\n"
        "pointers, passwords), in the form of the files in Data/.\n"
        "\n"
        "Options:\n"
        "  -o FILE          the description file to write\n"
        "  --force          replace FILE when it exists; without it the command\n"
        "                   refuses\n",
        {kOutput, {"--force", false}},
        1,
        1,
        RunDescribe,
    },
    Command{
        "dump-description",
        "Show every value a description file gives",
        "Usage: korvex-cli dump-description FILE.ini [--json]\n"
        "\n"
        "Shows every value the editor reads from the description file FILE,\n"
        "starting from the values it holds before any description is read (the\n"
        "USA release's offsets, empty level and world tables). A FILE that does\n"
        "not exist is an error.\n"
        "\n"
        "Without --json the values are listed as a description file, offsets in\n"
        "hexadecimal.\n"
        "\n"
        "Options:\n"
        "  --json           one JSON object instead, numbers in decimal:\n"
        "    {\"GameData\": {TSAData, PalData, BlockPalAtt, FirstAniTile,\n"
        "                  SecondAniTile, ThirdAniTile, FourthAniTile,\n"
        "                  RockfordPalette, StartingLives, Password2 .. Password6},\n"
        "     \"WorldMap\": {WorldMapStart, WorldMapPalette, WorldMapAttributes,\n"
        "                  WorldMapPatternTable},\n"
        "     \"TitleLogo\": {TitleLogoLoc, TitleLogoAtt, TitleLogoPal, TitleLogoPat},\n"
        "     \"TileEditor\": {StartOffset, EndOffset},\n"
        "     \"Levels\": [24 x {LevelName, LevelOffset, LevelCrystalOffset,\n"
        "                      LevelTimeOffset, LevelStartYOffset, LevelStartXOffset,\n"
        "                      LevelTileSet, LevelScrollDataOffset}],\n"
        "     \"WorldPalette\": [6 tile sets x [8 palette groups]],\n"
        "     \"WorldBlocks\": [6 tile sets x [16 TSA entries]]}\n",
        {{"--json", false}},
        1,
        1,
        RunDumpDescription,
    },
    Command{
        "export",
        "Write one level to a level file",
        "Usage: korvex-cli export ROM --level N -o FILE.kdf\n"
        "\n"
        "Writes level N (0..23) of the image to a level file (Korvex Data File\n"
        "Format, revision 3).\n"
        "\n"
        "Options:\n"
        "  --level N        the level, 0..23\n"
        "  -o FILE          the level file to write\n",
        {kLevel, kOutput, kData, kPalette},
        1,
        1,
        RunExport,
    },
    Command{
        "import",
        "Store a level file into one level of an image",
        "Usage: korvex-cli import ROM FILE --level N [-o OUT.nes]\n"
        "\n"
        "Stores the level file FILE (revision 1, 2 or 3) into level N of the\n"
        "image and saves the image over ROM, or to OUT.nes when given. A file\n"
        "that is not a level file, or whose header is damaged, changes nothing.\n"
        "\n"
        "Options:\n"
        "  --level N        the level, 0..23\n"
        "  -o OUT           save the result here instead of over ROM\n",
        {kLevel, kOutput, kData, kPalette},
        2,
        2,
        RunImport,
    },
    Command{
        "render",
        "Draw a level, the title logo or the world map as PNG",
        "Usage: korvex-cli render ROM --level N [--frame F] [--gridlines] -o FILE.png\n"
        "       korvex-cli render ROM --title-logo -o FILE.png\n"
        "       korvex-cli render ROM --world-map -o FILE.png\n"
        "       korvex-cli render ROM --all-levels DIR [--frame F] [--gridlines]\n"
        "\n"
        "Draws what the editor shows, in the selected NES palette, as PNG files.\n"
        "\n"
        "Options (one of the first four):\n"
        "  --level N        the whole level N (0..23), 640 x 352, start marker\n"
        "                   included\n"
        "  --title-logo     the title logo, 160 x 80\n"
        "  --world-map      the world map, 256 x 240\n"
        "  --all-levels DIR level-00.png .. level-23.png and index.html, a\n"
        "                   contact sheet of all 24, in DIR (created when missing)\n"
        "  --frame F        the animation frame of the levels, 0..3 (default 0)\n"
        "  --gridlines      lines between the level's cells, in the gridline\n"
        "                   colour of the settings\n"
        "  -o FILE          the PNG file to write\n",
        {kLevel,
         {"--title-logo", false},
         {"--world-map", false},
         {"--all-levels", true},
         {"--frame", true},
         {"--gridlines", false},
         kOutput,
         kData,
         kPalette},
        1,
        1,
        RunRender,
    },
    Command{
        "ips",
        "Make an IPS patch from two images",
        "Usage: korvex-cli ips ORIGINAL MODIFIED -o PATCH.ips\n"
        "\n"
        "Writes the IPS patch that turns ORIGINAL into MODIFIED.\n"
        "\n"
        "Options:\n"
        "  -o FILE          the patch to write\n",
        {kOutput},
        2,
        2,
        RunIps,
    },
    Command{
        "apply-ips",
        "Apply an IPS patch to an image",
        "Usage: korvex-cli apply-ips ROM PATCH.ips -o OUT.nes\n"
        "\n"
        "Writes ROM with the IPS patch applied; ROM itself is left as it is.\n"
        "\n"
        "Options:\n"
        "  -o FILE          the patched image to write\n",
        {kOutput},
        2,
        2,
        RunApplyIps,
    },
    Command{
        "check",
        "Check caves for what would make them broken to play",
        "Usage: korvex-cli check ROM [--level N] [--json]\n"
        "\n"
        "Checks every cave (or level N, 0..23) for a border that is not all steel\n"
        "wall (an exit there, which the game never opens, named on its own), no\n"
        "exit or more than one, a start cell outside the cave or on a\n"
        "wall or boulder, crystals needed beyond the diamonds present and the most\n"
        "its butterflies and amoeba can give, a time of 0, and cell codes without\n"
        "a block in the level's tile set.\n"
        "Exit status 0 when nothing is found, 1 with findings, 2 on trouble (a\n"
        "file that cannot be read or written, a wrong command line).\n"
        "\n"
        "Options:\n"
        "  --level N        only level N, 0..23\n"
        "  --json           one JSON array instead: per level {level, name,\n"
        "                   findings: [{text, cells: [[row, column], ...]}]}\n",
        {kLevel, {"--json", false}, kData, kPalette},
        1,
        1,
        RunCheck,
        true,
    },
    Command{
        "play",
        "Play a cave with a list of moves and tell the outcome",
        "Usage: korvex-cli play ROM --level N [--seed S] [--moves MOVES | --moves-file F]\n"
        "                  [--recording R] [--json]\n"
        "\n"
        "Plays level N (0..23) with the engine of the Play window, from the start\n"
        "cell, crystals and time of the image (loop 1), one move a tick, and tells\n"
        "the outcome (solved, died, time-up, or unfinished when the moves ran out\n"
        "first), the diamonds collected, the ticks played (7 a game second), the\n"
        "time left in game seconds and the score. Moves after the end are not\n"
        "played. Exit status 0 when the cave is solved, 1 otherwise, 2 on trouble\n"
        "(a file that cannot be read or written, a wrong command line).\n"
        "\n"
        "Options:\n"
        "  --level N        the level, 0..23\n"
        "  --seed S         the seed of the game's chances (pushes, amoeba),\n"
        "                   0..2147483647 (default 0): a seed and its moves play\n"
        "                   the same game every time\n"
        "  --moves MOVES    the moves in the demo notation of the Boulder Dash\n"
        "                   Common File Format: u, d, l, r, or . for no move, each\n"
        "                   with an optional count; upper case snaps (fire held):\n"
        "                   \"r7 d2 .30 u L\"; ';' starts a remark to the line's end\n"
        "  --moves-file F   the moves from file F, in the same notation; or, when F\n"
        "                   is a caveset (.bd, .bdcff), its first recorded game\n"
        "                   ([demo] or [replay]), with a warning on stderr when\n"
        "                   another program recorded it\n"
        "  --recording R    the caveset's recorded game R instead, from 1, its\n"
        "                   caves' in the order of the file\n"
        "  --json           one JSON object instead: level, seed, outcome,\n"
        "                   diamonds, diamondsNeeded, ticks, timeLeft, score,\n"
        "                   moves (those played, in the same notation) and grid,\n"
        "                   the cells at the end as 22 strings of 40 hexadecimal\n"
        "                   digits (cell codes; a closed exit shows as 3, an\n"
        "                   explosion as 1 or 9, the player who went out as E in\n"
        "                   the exit)\n",
        {kLevel,
         {"--seed", true},
         {"--moves", true},
         {"--moves-file", true},
         {"--recording", true},
         {"--json", false},
         kData,
         kPalette},
        1,
        1,
        RunPlay,
        true,
    },
    Command{
        "bdcff-list",
        "List the caves of a BDCFF caveset",
        "Usage: korvex-cli bdcff-list FILE [--difficulty D] [--json]\n"
        "\n"
        "Lists the caves of the caveset FILE (Boulder Dash Common File Format, .bd),\n"
        "numbered from 1: name, size (and the part a player sees when smaller),\n"
        "diamonds needed and cave time (one value when the five difficulty levels\n"
        "agree), and each element the game has no cell code for with the code it\n"
        "becomes and how many cells it covers. A cave that cannot be imported says\n"
        "why, naming the line of the file.\n"
        "\n"
        "Options:\n"
        "  --difficulty D   count the replacements at difficulty level D, 1..5\n"
        "                   (default 1)\n"
        "  --json           one JSON object instead: {file, name, author, version,\n"
        "                   difficulty, caves: [{cave, name, line, width, height,\n"
        "                   visibleWidth, visibleHeight, intermission,\n"
        "                   diamondsRequired, caveTime (5 values each, or null),\n"
        "                   recordings, inboxes, replacements: [{element, code,\n"
        "                   codeName, count}], problem}]}; inboxes and\n"
        "                   replacements are null and problem a text for a cave\n"
        "                   that cannot be imported\n",
        {{"--difficulty", true}, {"--json", false}},
        1,
        1,
        RunBdcffList,
    },
    Command{
        "bdcff-import",
        "Store a cave of a BDCFF caveset into one level of an image",
        "Usage: korvex-cli bdcff-import ROM FILE --cave N --level L [--difficulty D]\n"
        "                                [--keep-border] [-o OUT.nes]\n"
        "\n"
        "Draws cave N (from 1, as bdcff-list numbers them) of the caveset FILE at\n"
        "difficulty level D and stores it into level L of the image: its cells (the\n"
        "visible part at the top left, steel wall around it), the start cell (the\n"
        "first inbox), the diamonds needed as crystals and the cave time. The game\n"
        "never plays the level's border, so an exit, inbox, boulder, diamond,\n"
        "creature or amoeba there moves one cell inward and the rest of the border\n"
        "becomes steel wall. Saves the image over ROM, or to OUT.nes when given.\n"
        "Reports every element replaced, every cell of the border moved or made\n"
        "steel wall, the start cell, and every value clamped to its field or not\n"
        "given; a cave that cannot be imported changes nothing.\n"
        "\n"
        "Options:\n"
        "  --cave N         the cave, from 1\n"
        "  --level L        the level, 0..23\n"
        "  --difficulty D   the difficulty level, 1..5 (default 1)\n"
        "  --keep-border    store the border's cells as the caveset draws them\n"
        "  -o OUT           save the result here instead of over ROM\n",
        {{"--cave", true},
         kLevel,
         {"--difficulty", true},
         {"--keep-border", false},
         kOutput,
         kData,
         kPalette},
        2,
        2,
        RunBdcffImport,
    },
    Command{
        "bdcff-export",
        "Write levels as a BDCFF caveset",
        "Usage: korvex-cli bdcff-export ROM [--level N] -o FILE.bd\n"
        "\n"
        "Writes every level of the image (or level N, 0..23) as a caveset in the\n"
        "Boulder Dash Common File Format: one 40 x 22 cave per level with the\n"
        "level's name, crystals, time and cells, the inbox at its start cell.\n"
        "Reports the cell codes the format has no element for, written as the\n"
        "element they are drawn like.\n"
        "\n"
        "Options:\n"
        "  --level N        only level N, 0..23\n"
        "  -o FILE          the caveset to write\n",
        {kLevel, kOutput, kData, kPalette},
        1,
        1,
        RunBdcffExport,
    },
    Command{
        "make-demo",
        "Write the demo ROM image",
        "Usage: korvex-cli make-demo -o FILE.nes\n"
        "\n"
        "Writes the demo image that ships in Demo/: 24 levels laid out like the\n"
        "USA release, made by Korvex itself.\n"
        "\n"
        "Options:\n"
        "  -o FILE          the image to write\n",
        {kOutput},
        0,
        0,
        RunMakeDemo,
    },
};

}  // namespace

RomSession CommandContext::Session() const {
    const auto path = [this](std::string_view option) -> std::optional<std::filesystem::path> {
        const std::optional<std::string> value = Line.Value(option);
        return value ? std::optional<std::filesystem::path>(*value) : std::nullopt;
    };
    return RomSession(Files, path(kData.Name), path(kPalette.Name));
}

RomSession CommandContext::OpenRom(const std::filesystem::path& rom,
                                   const bool drawsPictures) const {
    RomSession session = Session();
    const std::vector<std::string> misfits = session.Open(rom, drawsPictures);
    if (!misfits.empty()) {
        PrintMisfits(Err, misfits);
    }
    return session;
}

bool CommandContext::OutputIsStandardOutput() const {
    const std::optional<std::string> value = Line.Value(kOutput.Name);
    return value && *value == "-";
}

void CommandContext::WriteOutput(std::span<const std::uint8_t> bytes) const {
    if (!OutputIsStandardOutput()) {
        ReplaceFileContents(Output(), bytes);
        return;
    }
    // A failure shows when RunCli checks the stream at the end.
    Out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void PrintMisfits(std::ostream& out, const std::vector<std::string>& misfits) {
    out << "Entries of the description that do not fit the image:\n";
    for (const std::string& misfit : misfits) {
        out << "  " << PrintableText(misfit, kShownMessageLength) << '\n';
    }
}

int CommandContext::Level() const {
    Line.Required(kLevel.Name);
    return *Line.IntegerInRange(kLevel.Name, 0, kLevelCount - 1, "level number");
}

std::string HelpText(const Command& command) {
    std::string text(command.Help);
    const bool readsGameData =
        std::any_of(command.Options.begin(), command.Options.end(),
                    [](const KnownOption& option) { return option.Name == kData.Name; });
    if (readsGameData) {
        text += kFileOptionsHelp;
    }
    return text;
}

std::span<const Command> AllCommands() {
    return kCommands;
}

const Command* FindCommand(std::string_view name) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(),
                     [name](const Command& command) { return command.Name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

}  // namespace korvex::cli
